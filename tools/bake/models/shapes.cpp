/*
 * Builds part shapes from recipes as stacks of point loops. Unpainted picks the builder whose key
 * the part holds, roughens its loops if asked, and hands them to Skin, which joins neighbouring
 * loops, caps the ends and turns the faces outward; BuildShape then colours the result and lays it
 * along its axis. Loops passed to Skin need equal numbers of points, since point i of one is
 * joined to point i of the next. Builders need not care which way their loops run. A quad is the
 * exception, made directly as two triangles.
 */
#include "bake/models/shapes.h"

#include "bake/models/polygon.h"
#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

using Loop = std::vector<Vec3>;
using Loops = std::vector<Loop>;

Loop Level(const Outline& outline, float y, Vec2 scale = Vec2(1), Vec2 shift = {}) {
  Loop loop;
  for (const Vec2 point : outline) loop.emplace_back(point.x * scale.x + shift.x, y, point.y * scale.y + shift.y);
  return loop;
}

Outline Rectangle(Vec2 half, float bevel = 0) {
  const auto [x, y] = std::pair(half.x, half.y);
  if (bevel <= 0) return {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
  return {{-x, bevel - y}, {bevel - x, -y}, {x - bevel, -y}, {x, bevel - y},
          {x, y - bevel},  {x - bevel, y},  {bevel - x, y},  {-x, y - bevel}};
}

// The cross products add up to the loop's normal even when it is concave. The loop is then
// flattened onto u and v, chosen so that it runs anticlockwise there, which keeps the triangles
// facing along that normal.
void AddCap(Surface& surface, const Loop& loop) {
  Vec3 normal;
  for (std::size_t i = 0; i < loop.size(); ++i)
    normal += Cross(loop[i] - loop[0], loop[(i + 1) % loop.size()] - loop[0]);
  // Loops without area, such as a roof's ridge or a cone's tip, need no cap.
  if (Normalized(normal) == kZero) return;
  const Vec3 u = AnyPerpendicular(normal), v = Cross(Normalized(normal), u);
  Outline outline;
  for (const Vec3 point : loop) outline.emplace_back(Dot(point, u), Dot(point, v));
  for (const auto [a, b, c] : Triangulate(outline)) AddTriangle(surface, loop[a], loop[b], loop[c]);
}

/// Rows of up to four numbers, with "steps" - 1 more between each two, on a curve that never overshoots them.
std::vector<Vec4> ReadSections(const Recipe& part, const Recipe& list, std::size_t least, std::size_t most) {
  std::vector<Vec4> given;
  for (const Recipe& row : list.Items()) {
    std::vector<float> numbers = row.Numbers(least, most);
    numbers.resize(4);
    given.emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
  }
  if (given.size() < 2) list.Fail("needs at least two sections");
  // The slope at a row is the harmonic mean of the steps on either side, and 0 where they change
  // sign: steps of 1 and 3 give 1.5. An end row uses its one step for both.
  const auto tangent = [&](std::size_t i) {
    const Vec4 before = i > 0 ? given[i] - given[i - 1] : given[1] - given[0];
    const Vec4 after = i + 1 < given.size() ? given[i + 1] - given[i] : before;
    Vec4 slope;
    for (int k = 0; k < 4; ++k)
      slope[k] = before[k] * after[k] > 0 ? 2 * before[k] * after[k] / (before[k] + after[k]) : 0;
    return slope;
  };
  const int steps = part["steps"].Count(1, 1, 16);
  std::vector<Vec4> sections;
  for (std::size_t i = 0; i + 1 < given.size(); ++i) {
    for (int step = 0; step < steps; ++step) {
      const float t = float(step) / steps;
      // A cubic Hermite curve, which passes through the given rows with the slopes found above.
      // Three rows and 4 steps give 9 sections.
      sections.push_back(Lerp(given[i], given[i + 1], SmoothStep(t)) +
                         (tangent(i) * (1 - t) - tangent(i + 1) * t) * t * (1 - t));
    }
  }
  sections.push_back(given.back());
  return sections;
}

/// `outline(inset)` raised to a height, with the part's taper, shift and bevel.
Loops Extrude(const Recipe& part, float height, float bevel, const std::function<Outline(float)>& outline) {
  const Vec2 taper = part["taper"].Vector2(Vec2(1)), shift = part["shift"].Vector2({});
  const auto level = [&](float y, float inset) {
    return Level(outline(inset), y, Lerp(Vec2(1), taper, y / height), shift * (y / height));
  };
  if (bevel <= 0) return {level(0, 0), level(height, 0)};
  return {level(0, 0), level(height - bevel, 0), level(height, bevel)};
}

Loops Box(const Recipe& part, const Recipe& value) {
  const Vec3 size = value.Vector3();
  // Limited to 0.3 of each side, so that opposite corners cannot meet, and to the height, since
  // the bevel takes up the top of it.
  const float bevel = std::min({part["bevel"].Number(0), size.x * 0.3f, size.z * 0.3f, size.y});
  // The corner cut shrinks by only 0.6 of the inset, so 0.4 of the bevel is left at the top.
  // Reaching 0 there would make Rectangle return four points against eight below.
  return Extrude(part, size.y, bevel,
                 [&](float inset) { return Rectangle(Vec2(size.x, size.z) / 2.f - inset, bevel - inset * 0.6f); });
}

Loops Prism(const Recipe& part, const Recipe& value) {
  return Extrude(part, part["height"].Positive(), 0, [&](float) { return value.Points(3); });
}

Loops Roof(const Recipe& part, const Recipe& value) {
  const Vec3 size = value.Vector3();
  const float hip = part["hip"].Number(0), curve = part["curve"].Number(0);
  const int steps = curve == 0 ? 1 : 3;
  Loops loops;
  for (int step = 0; step <= steps; ++step) {
    const float t = float(step) / steps;
    // A hip of 1 draws the ends in as fast as the sides: 10 by 4 gives a ridge of 6. A hip of 0
    // keeps all 10, with upright gables.
    const Vec2 half(std::max(0.f, size.x - size.z * hip * t) / 2, size.z * (1 - t) / 2);
    // The curve sags between eaves and ridge: a third of the way up, 0.5 lowers 0.33 to 0.22.
    loops.push_back(Level(Rectangle(half), size.y * (t - curve * t * (1 - t))));
  }
  return loops;
}

/// `profile` holds radius and height.
Loops Revolve(const Recipe& part, const Outline& profile, Vec2 scale = Vec2(1)) {
  const Outline circle = Circle(part["sides"].Count(10, 3, 64));
  Loops loops;
  for (const Vec2 point : profile) loops.push_back(Level(circle, point.y, scale * point.x));
  return loops;
}

Loops Lathe(const Recipe& part, const Recipe& value) {
  const std::vector<Vec4> sections = ReadSections(part, value, 2, 2);
  return Revolve(part, Outline(sections.begin(), sections.end()));
}

Loops Cylinder(const Recipe& part, const Recipe& value) {
  const std::vector<float> size = value.Numbers(2, 3);
  return Revolve(part, {{size[0], 0}, {size[size.size() == 3 ? 2 : 0], size[1]}});
}

Loops Cone(const Recipe& part, const Recipe& value) {
  const Vec2 size = value.Vector2();
  return Revolve(part, {{size.x, 0}, {0, size.y}});
}

/// From a latitude up to the pole.
Loops Globe(const Recipe& part, Vec3 radii, float from_degrees) {
  // Bands are about as tall as the sides are wide: with 10 sides, a sphere gets 5 and a dome 3.
  const int bands = std::max(2, CeilToInt(part["sides"].Count(10, 3, 64) * (90 - from_degrees) / 360));
  Outline profile;
  for (int i = 0; i <= bands; ++i)
    profile.push_back(Turned({1, 0}, Lerp(from_degrees, 90, float(i) / bands)) * Vec2(1, radii.y));
  return Revolve(part, profile, {radii.x, radii.z});
}

Loops Sphere(const Recipe& part, const Recipe& value) { return Globe(part, value.Vector3(), -90); }

Loops Dome(const Recipe& part, const Recipe& value) { return Globe(part, value.Vector3(), 0); }

Loops Loft(const Recipe& part, const Recipe& value) {
  const float exponent = 1 - 0.9f * Clamp01(part["square"].Number(0));
  const float top = part["top"].Number(1), bottom = part["bottom"].Number(1);
  Outline outline = Circle(part["sides"].Count(10, 3, 64));
  Vec2 reach;
  for (Vec2& point : outline) {
    // The exponent runs from 1, a circle, down to 0.1, almost a rectangle. Rounding errors must
    // become 0 first, because 1e-7 to the power of 0.1 is already 0.2.
    point = glm::sign(point) * glm::pow(glm::max(glm::abs(point) - 1e-5f, 0.f), Vec2(exponent));
    reach = glm::max(reach, glm::abs(point));
  }
  Loops loops;
  for (const Vec4 section : ReadSections(part, value, 3, 4)) {
    Loop& loop = loops.emplace_back();
    for (const Vec2 point : outline) {
      // Dividing by the reach lets a section's width be met exactly, although the polygon's
      // corners may stop short of 1.
      const Vec2 offset = point / reach * Vec2(section.y, section.z * (point.y > 0 ? top : bottom)) / 2.f;
      loop.emplace_back(offset.x, section.w + offset.y, section.x);
    }
  }
  return loops;
}

/// Sections along x. The profile runs from the leading edge (0) to the trailing edge (1).
Loops Aerofoil(const Recipe& part, const Recipe& value, const Outline& profile) {
  const float thickness = part["thickness"].Positive(0.13f);
  Loops loops;
  for (const Vec4 section : ReadSections(part, value, 3, 4)) {
    Loop& loop = loops.emplace_back();
    for (const Vec2 point : profile) {
      // The leading edge sits at section.y, and the chord, section.z, runs back towards -z.
      // Thickness is a share of the chord.
      loop.emplace_back(section.x, section.w + point.y * thickness * section.z, section.y - point.x * section.z);
    }
  }
  return loops;
}

Loops Wing(const Recipe& part, const Recipe& value) {
  return Aerofoil(part, value, {{0, 0}, {0.1f, 0.45f}, {0.38f, 0.62f}, {1, 0}, {0.25f, -0.38f}});
}

Loops Fin(const Recipe& part, const Recipe& value) {
  Loops loops = Aerofoil(part, value, {{0, 0}, {0.3f, 0.5f}, {1, 0}, {0.3f, -0.5f}});
  for (Loop& loop : loops) {
    // Swapping x and y stands the sections upright. It also mirrors the loops, which Skin puts
    // right.
    for (Vec3& point : loop) std::swap(point.x, point.y);
  }
  return loops;
}

Loops Tube(const Recipe& part, const Recipe& value) {
  const std::vector<Vec4> path = ReadSections(part, value, 3, 4);
  const Outline circle = Circle(part["sides"].Count(6, 3, 64));
  const float radius = part["radius"].Positive(0.2f);
  const auto leg = [&](std::size_t i) { return Normalized(Vec3(path[i + 1] - path[i])); };
  Quat frame = LookRotation(leg(0));
  Loops loops;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Turns the previous frame by the least that points it along the mean of the two legs, so the
    // circle does not twist along the path. At the ends both legs are the same.
    frame = FromToRotation(frame * kForward, leg(i ? i - 1 : 0) + leg(std::min(i, path.size() - 2))) * frame;
    Loop& loop = loops.emplace_back();
    for (const Vec2 point : circle)
      loop.push_back(Vec3(path[i]) + frame * Vec3(point * (path[i].w > 0 ? path[i].w : radius), 0));
  }
  return loops;
}

struct ShapeKind {
  std::string_view name;
  Loops (*build)(const Recipe& part, const Recipe& value);
  float smooth;  ///< The default for the sharpest bend that is shaded round, in degrees.
};

// Cylinder's 62 still rounds one with six sides, which bend by 60 degrees, and leaves its
// 90-degree rims sharp.
constexpr ShapeKind kShapeKinds[] = {{"box", Box, 0},        {"prism", Prism, 0},        {"roof", Roof, 0},
                                     {"lathe", Lathe, 50},   {"cylinder", Cylinder, 62}, {"cone", Cone, 50},
                                     {"sphere", Sphere, 75}, {"dome", Dome, 65},         {"loft", Loft, 50},
                                     {"wing", Wing, 55},     {"fin", Fin, 50},           {"tube", Tube, 75}};

void Roughen(Loops& loops, float distance, std::uint32_t seed) {
  for (Loop& loop : loops) {
    for (Vec3& point : loop) {
      const auto [x, y, z] = GridKey(point);
      // The push depends only on the grid key and the seed, so points that coincide move together.
      // In the grid's layer 0 the height's 0.5 cancels out below, which keeps a base flat.
      const Vec3 push(Hash(x, z, seed + y), y == 0 ? 0.5f : Hash(z, y, seed + x), Hash(y, x, seed + z));
      point += (push - 0.5f) * 2.f * distance;
    }
  }
}

/// Facing up, with the picture's top towards +z.
Surface Quad(Vec2 size) {
  const Loop loop = Level(Rectangle(size / 2.f), 0);
  Surface surface;
  AddTriangle(surface, loop[0], loop[2], loop[1]);
  AddTriangle(surface, loop[0], loop[3], loop[2]);
  for (Triangle& triangle : surface) {
    for (Corner& corner : triangle.corners) corner.uv = Vec2(corner.position.x, corner.position.z) / size + 0.5f;
  }
  return surface;
}

std::optional<Surface> Unpainted(const Recipe& part) {
  for (const ShapeKind& kind : kShapeKinds) {
    const Recipe value = part[kind.name];
    if (!value) continue;
    Loops loops = kind.build(part, value);
    if (const Recipe rough = part["rough"]) Roughen(loops, rough.Number(), rough.Seed());
    Surface surface = Skin(loops);
    SmoothNormals(surface, part["smooth"].Number(kind.smooth));
    return surface;
  }
  return part["quad"] ? std::optional(Quad(part["quad"].Vector2())) : std::nullopt;
}

}  // namespace

std::optional<Surface> BuildShape(const Recipe& part, Color color) {
  std::optional<Surface> upright = Unpainted(part);
  if (!upright) return std::nullopt;
  const Color gable = part["roof"] ? part["gable"].Colour(color) : color;
  // Painted before the turn, while level normals still mark upright faces. Only a roof can get a
  // second colour here.
  for (Triangle& triangle : *upright) triangle.SetColor(std::abs(triangle.corners[0].normal.y) < 0.05f ? gable : color);

  // Lying down, an outline's two numbers are (z, y) about the x axis and (x, y) about the z axis.
  const Vec4 x(kRight, 0), y(kUp, 0), z(kForward, 0), origin(kZero, 1);
  // The second column is where the shape's height goes: x, y or z.
  const Mat4 axes[] = {{z, x, y, origin}, {x, y, z, origin}, {x, z, y, origin}};
  Surface surface;
  Append(surface, *upright, axes[part["axis"].Choice({"x", "y", "z"}, 1)]);
  return surface;
}

Surface Skin(const Loops& loops) {
  Surface surface;
  for (std::size_t ring = 0; ring + 1 < loops.size(); ++ring) {
    const Loop &from = loops[ring], &to = loops[ring + 1];
    for (std::size_t i = 0; i < from.size(); ++i) {
      const std::size_t next = (i + 1) % from.size();
      AddTriangle(surface, from[i], from[next], to[next]);
      AddTriangle(surface, from[i], to[next], to[i]);
    }
  }
  // A first loop equal to the last means the shape closes on itself and has no ends to cap.
  if (loops.front() != loops.back()) {
    AddCap(surface, Loop(loops.front().rbegin(), loops.front().rend()));
    AddCap(surface, loops.back());
  }
  // The sum is positive when the faces point outward. When it is negative the loops ran the other
  // way, and every triangle is reversed.
  float volume = 0;
  for (const Triangle& triangle : surface) volume += Dot(triangle.Center() - loops[0][0], triangle.Facing());
  if (volume < 0) {
    for (Triangle& triangle : surface) triangle = triangle.Reversed();
  }
  return surface;
}

Surface Block(Vec3 low, Vec3 high, Color color) {
  const Outline outline = {{low.x, low.z}, {high.x, low.z}, {high.x, high.z}, {low.x, high.z}};
  Surface surface = Skin({Level(outline, low.y), Level(outline, high.y)});
  for (Triangle& triangle : surface) triangle.SetColor(color);
  return surface;
}

}  // namespace vantora::bake

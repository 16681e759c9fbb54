/*
 * Carries out one coat of a recipe on a surface. Fills, stripes and camouflage cut the triangles
 * along a region's edges and recolour what is inside, a fade only blends the colours of corners,
 * and markings and windows add decal triangles that float above the surface. A region is a list of
 * boundaries, functions of a corner that are at most 0 on the inner side, and a point must be
 * inside all of them. Later fills leave decals in their own colour, so a marking survives a coat
 * that comes after it.
 */
#include "bake/models/paint.h"

#include "bake/models/polygon.h"
#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

/// How far each marking floats above the last, for a depth buffer to tell them apart from across the level.
constexpr float kMarkingLift = 0.025f;
constexpr float kWindowLift = 0.08f;

// The place of a name in this list is also the index of that component in a vector.
const std::vector<std::string_view> kAxes = {"x", "y", "z"};

using Region = std::vector<Boundary>;

// Takes the range in either order. For 1 to 3, a corner at 2 gives -1 and -1 and is inside, and
// one at 4 gives -3 and 1 and is outside.
void AddSlab(Region& region, int axis, Vec2 range) {
  region.push_back([=](const Corner& corner) { return std::min(range.x, range.y) - corner.position[axis]; });
  region.push_back([=](const Corner& corner) { return corner.position[axis] - std::max(range.x, range.y); });
}

Boundary ReadFacing(const Recipe& facing) {
  const int way = facing.Choice({"up", "down", "walls", "sides", "front", "back"}, 0);
  return [way](const Corner& corner) {
    const Vec3 n = corner.normal;
    // In the order of the names above. For "up", a normal with y = 0.8 gives -0.5 and is inside,
    // and a wall with y = 0 gives 0.3 and is not.
    return std::array{0.3f - n.y, 0.2f + n.y, std::abs(n.y) - 0.3f, 0.6f - std::abs(n.x), 0.6f - n.z, 0.6f + n.z}[way];
  };
}

// A coat without any of these keys gets an empty region, which covers the whole surface.
Region ReadRegion(const Recipe& coat) {
  Region region;
  for (int axis = 0; axis < 3; ++axis) {
    if (const Recipe range = coat[kAxes[axis]]) AddSlab(region, axis, range.Vector2());
  }
  if (const Recipe facing = coat["facing"]) region.push_back(ReadFacing(facing));
  return region;
}

Boundary Mirrored(Boundary boundary) {
  return [boundary](Corner corner) {
    // The normal can stay as it is, because no boundary here depends on the sign of its x.
    corner.position.x = -corner.position.x;
    return boundary(corner);
  };
}

/// The region, and its mirror image if the coat asks for that.
std::vector<Region> BothSides(const Recipe& coat, Region region) {
  std::vector<Region> regions = {region};
  if (coat["mirror"].Flag()) {
    for (Boundary& boundary : region) boundary = Mirrored(boundary);
    regions.push_back(region);
  }
  return regions;
}

void Fill(Surface& surface, const Recipe& coat, const Region& one_side, Color color) {
  for (const Region& region : BothSides(coat, one_side)) {
    Surface inside, outside;
    // Both halves are kept, so the surface stays closed and only its triangles get smaller. The
    // mirrored region then cuts what the first one left.
    for (const Triangle& triangle : surface) Cut(triangle, region, inside, &outside);
    for (Triangle& triangle : inside) {
      if (!triangle.decal) triangle.SetColor(color);
      outside.push_back(triangle);
    }
    surface = std::move(outside);
  }
}

void PaintStripes(Surface& surface, const Recipe& coat, Color color) {
  const int axis = coat["stripes"].Choice(kAxes, 0);
  const Bounds bounds = BoundsOf(surface);
  const Vec2 range = coat[kAxes[axis]].Vector2({bounds.Min()[axis], bounds.Max()[axis]});
  const float every = coat["every"].Positive();
  const float width = coat["width"].Positive(every / 2);
  // A range of 0 to 10 with "every" 4 and the default width of 2 gives stripes at 0, 4 and 8. The
  // spacing must be positive for the loop to end.
  for (float start = std::min(range.x, range.y); start < std::max(range.x, range.y); start += every) {
    // Holds the coat's own range on this axis too, which cuts off a last stripe that would reach
    // beyond it.
    Region region = ReadRegion(coat);
    AddSlab(region, axis, {start, start + width});
    Fill(surface, coat, region, color);
  }
}

void PaintCamouflage(Surface& surface, const Recipe& coat, Color color) {
  const float size = coat["camo"].Positive();
  // Noise below this is painted, so more cover raises it: the default of 0.45 gives 0.47, and 1
  // gives 0.8.
  const float threshold = 0.5f + (coat["cover"].Number(0.45f) - 0.5f) * 0.6f;
  const std::uint32_t seed = coat.Seed();
  // Boundaries are evaluated at corners, so a triangle larger than the patches would miss those in
  // its middle.
  Subdivide(surface, size * 0.6f);
  Region region = ReadRegion(coat);
  region.push_back([=](const Corner& corner) {
    // Height is mixed into both coordinates, or upright faces would show streaks instead of
    // patches.
    const Vec3 p = corner.position / size;
    return Noise({p.x * 0.8f + p.z * 0.5f + p.y * 0.3f, p.z - p.x * 0.4f + p.y * 0.6f}, seed) - threshold;
  });
  Fill(surface, coat, region, color);
}

void PaintFade(Surface& surface, const Recipe& coat, Color color) {
  const int axis = coat["fade"].Choice(kAxes, 0);
  const Vec2 range = coat[kAxes[axis]].Vector2();
  for (Triangle& triangle : surface) {
    for (Corner& corner : triangle.corners) {
      // Nothing is cut, so the blend is only as fine as the corners. With a range of 2 to 6, a
      // corner at 5 takes three quarters of the new colour.
      corner.color = Lerp(corner.color, color, InverseLerp(range.x, range.y, corner.position[axis]));
    }
  }
}

/// Convex, anticlockwise pieces of a marking about its own centre; none if the coat is no marking.
std::vector<Outline> ReadMarking(const Recipe& coat) {
  Outline outline;
  if (const Recipe disc = coat["disc"]) {
    for (const Vec2 point : Circle(coat["sides"].Count(14, 3, 64))) outline.push_back(point * disc.Vector2());
    return {outline};
  }
  if (const Recipe rect = coat["rect"]) {
    const Vec2 half = rect.Vector2() / 2.f;
    return {{-half, {half.x, -half.y}, half, {-half.x, half.y}}};
  }
  // Stars and polygons can be concave, but a region is an intersection of half planes and so
  // convex. They are therefore split into triangles, while a disc or rectangle stays in one piece.
  if (const Recipe star = coat["star"]) {
    const int corners = 2 * coat["points"].Count(5, 3, 32);
    for (int i = 0; i < corners; ++i)
      outline.push_back(Turned({0, star.Number() * (i % 2 ? 0.4f : 1)}, i * 360.f / corners));
  } else if (const Recipe polygon = coat["polygon"]) {
    outline = polygon.Points(3);
    // The edge tests of `ProjectMarking` need the inside on the left of each edge.
    if (SignedArea(outline) < 0) std::ranges::reverse(outline);
  }
  std::vector<Outline> pieces;
  for (const auto [a, b, c] : Triangulate(outline)) pieces.push_back({outline[a], outline[b], outline[c]});
  return pieces;
}

/// Where the pieces, scaled about their centre, fall on the surfaces that the coat is aimed at.
std::vector<Region> ProjectMarking(const Recipe& coat, const std::vector<Outline>& pieces, float scale) {
  enum Side { kTop, kSides, kFront, kBack };
  const int side = coat["on"].Choice({"top", "sides", "front", "back"}, kTop);
  // Leaves out faces that are turned away or seen almost edge-on, where the marking would smear.
  // "sides" takes the size of x and so marks both flanks.
  const Boundary aim = [side](const Corner& corner) {
    return 0.1f - std::array{corner.normal.y, std::abs(corner.normal.x), corner.normal.z, -corner.normal.z}[side];
  };
  const auto flatten = [side](Vec3 p) { return side == kTop ? Vec2(p.x, p.z) : Vec2(side == kSides ? p.z : p.x, p.y); };
  const float turn = coat["turn"].Number(0);
  std::vector<Region> regions;
  for (int copy = 0, count = coat["repeat"].Count(1, 1, 200); copy < count; ++copy) {
    const Vec2 at = coat["at"].Vector2({}) + coat["step"].Vector2({}) * float(copy);
    for (const Outline& piece : pieces) {
      Region region = ReadRegion(coat);
      for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vec2 from = at + Turned(piece[i], -turn) * scale,
                   to = at + Turned(piece[(i + 1) % piece.size()], -turn) * scale;
        // Negative to the left of the edge: from (0, 0) to (2, 0), the point (1, 1) gives -2.
        region.push_back([=](const Corner& corner) { return Cross2(flatten(corner.position) - from, to - from); });
      }
      region.push_back(aim);
      std::ranges::move(BothSides(coat, region), std::back_inserter(regions));
    }
  }
  return regions;
}

void Stamp(Surface& surface, const std::vector<Region>& regions, Color color) {
  Surface marking;
  // Points into `surface`, so nothing may be added there until the coats are counted.
  std::vector<Triangle*> covered;
  int coats = 0;
  for (Triangle& triangle : surface) {
    if (triangle.decal) continue;
    const std::size_t before = marking.size();
    // The part outside is dropped, because the surface itself stays whole beneath the marking.
    for (const Region& region : regions) Cut(triangle, region, marking, nullptr);
    if (marking.size() == before) continue;
    covered.push_back(&triangle);
    // The whole marking floats at one height above the highest coat it touches. If one covered
    // triangle has 2 coats and the others none, it gets 3 and floats at 0.075, and all covered
    // triangles then count 3.
    coats = std::max(coats, triangle.coats + 1);
  }
  for (Triangle* triangle : covered) triangle->coats = coats;
  for (Triangle& triangle : marking) {
    triangle.decal = true;
    triangle.SetColor(color);
    for (Corner& corner : triangle.corners) corner.position += corner.normal * (kMarkingLift * coats);
    surface.push_back(triangle);
  }
}

void PaintMarking(Surface& surface, const Recipe& coat, const std::vector<Outline>& pieces) {
  const std::vector<Color> rings = coat["rings"] ? coat["rings"].Colours() : std::vector{ReadPaint(coat, kWhite)};
  for (std::size_t i = 0; i < rings.size(); ++i) {
    // The largest ring comes first, and each smaller one is laid over it. Three rings have the
    // scales 1, 2/3 and 1/3.
    Stamp(surface, ProjectMarking(coat, pieces, 1 - float(i) / rings.size()), rings[i]);
  }
}

/// The upright triangles of one plane, as (along, y).
struct Wall {
  bool Holds(Vec2 point) const {
    return std::ranges::any_of(triangles, [&](const Outline& triangle) { return Encloses(triangle, point); });
  }
  Vec3 Along() const { return Normalized(Cross(normal, kUp)); }
  Vec3 Point(Vec2 at, float lift) const {
    const Vec3 level = WithY(normal, 0);
    // Moves horizontally until the point is on the plane, so that leaning walls work too. A wall
    // facing +z at offset 5 turns (2, 3) into (-2, 3, 5) before the lift. The normal must not be
    // vertical.
    return Along() * at.x + kUp * at.y + level * ((offset - normal.y * at.y) / LengthSq(level)) + normal * lift;
  }

  Vec3 normal;
  float offset = 0;
  std::vector<Outline> triangles;
  Vec2 low{kInfinity, kInfinity};
  Vec2 high{-kInfinity, -kInfinity};
};

std::vector<Wall> FindWalls(const Surface& surface, const Recipe& facing) {
  const Boundary aim = facing ? ReadFacing(facing) : [](const Corner&) { return 0.f; };
  std::vector<Wall> walls;
  for (const Triangle& triangle : surface) {
    const Vec3 normal = glm::normalize(triangle.Facing());
    // Walls may lean by up to about 27 degrees. The aim is tested with the flat normal, not with
    // the smoothed ones of the corners.
    if (triangle.decal || std::abs(normal.y) > 0.45f || aim({.normal = normal}) > 0) continue;
    const float offset = Dot(normal, triangle.Center());
    // Separate triangles in nearly the same plane count as one wall, even with a gap between them,
    // which `Holds` finds later.
    auto wall = std::ranges::find_if(walls, [&](const Wall& known) {
      return Dot(known.normal, normal) > 0.999f && std::abs(known.offset - offset) < 0.02f;
    });
    if (wall == walls.end()) wall = walls.insert(wall, {normal, offset});
    Outline& flat = wall->triangles.emplace_back();
    for (const Corner& corner : triangle.corners) {
      flat.emplace_back(Dot(corner.position, wall->Along()), corner.position.y);
      wall->low = glm::min(wall->low, flat.back());
      wall->high = glm::max(wall->high, flat.back());
    }
  }
  return walls;
}

void AddPane(Surface& surface, const Wall& wall, Vec2 center, Vec2 half, float lift, Color color) {
  const auto corner = [&](float x, float y) { return wall.Point(center + half * Vec2(x, y), lift); };
  Surface pane;
  AddTriangle(pane, corner(-1, -1), corner(-1, 1), corner(1, 1), color);
  AddTriangle(pane, corner(-1, -1), corner(1, 1), corner(1, -1), color);
  // Keeps later fills from recolouring the pane, and later windows from taking it for a wall.
  for (Triangle& triangle : pane) triangle.decal = true;
  Append(surface, pane);
}

void PaintWindows(Surface& surface, const Recipe& coat) {
  // Alpha is 1 minus the glow, so lamplight with 0 glows fully.
  constexpr Color kGlass{0.16f, 0.22f, 0.3f}, kLamplight{1, 0.8f, 0.42f, 0};
  const Vec2 size = coat["windows"].Vector2();
  // The lower limit keeps the division below from running into zero or endless windows.
  const Vec2 every = glm::max(coat["every"].Vector2(size * Vec2(2.2f, 1.9f)), 0.1f);
  const Color glass = ReadPaint(coat, kGlass);
  const float lit = coat["lit"].Number(0);
  const Recipe frame = coat["frame"], heights = coat["y"];
  RandomSource random(coat.Seed());
  for (Wall& wall : FindWalls(surface, coat["facing"])) {
    const Vec2 band = heights.Vector2({wall.low.y, wall.high.y});
    wall.low.y = band.x, wall.high.y = band.y;
    // The last window may lack a fifth of its spacing: 10 units at every 3.5 give 2.86, which
    // still makes 3.
    const Vec2 counts = glm::floor((wall.high - wall.low) / every + 0.2f);
    for (int i = 0; i < counts.x * counts.y; ++i) {
      const Vec2 place(i % int(counts.x), i / int(counts.x));
      // Centres the grid on the wall, so three columns sit at -1, 0 and 1 times the spacing.
      const Vec2 center = (wall.low + wall.high) / 2.f + (place - (counts - 1.f) / 2.f) * every;
      const auto fits = [&](Vec2 corner) { return wall.Holds(center + corner * size * 0.75f); };
      // Points a little outside the pane must lie on the wall as well, which keeps windows off
      // gable slopes and out of gaps.
      if (!std::ranges::all_of(Circle(4), fits)) continue;
      if (frame) AddPane(surface, wall, center, size / 2.f + 0.2f * size.x, kWindowLift, frame.Colour());
      // Twice the lift of the frame, so that the pane is drawn in front of it.
      AddPane(surface, wall, center, size / 2.f, 2 * kWindowLift, random.Value() < lit ? kLamplight : glass);
    }
  }
}

}  // namespace

Color ReadPaint(const Recipe& recipe, Color inherited) {
  const Color color = recipe["color"].Colour(inherited);
  // Without a "glow" the smaller alpha wins, so a part in a new opaque colour still glows like
  // what it inherits from. A glow of 0.3 is stored as 0.7.
  return color.WithAlpha(1 - Clamp01(recipe["glow"].Number(1 - std::min(color.a, inherited.a))));
}

void Paint(Surface& surface, const Recipe& coat) {
  // The first kind that matches decides, so a coat with "windows" is never read as a marking, nor
  // a marking as stripes.
  if (coat["windows"]) return PaintWindows(surface, coat);
  if (const std::vector<Outline> pieces = ReadMarking(coat); !pieces.empty())
    return PaintMarking(surface, coat, pieces);
  const Color color = ReadPaint(coat, coat["color"].Colour());
  if (coat["stripes"]) return PaintStripes(surface, coat, color);
  if (coat["camo"]) return PaintCamouflage(surface, coat, color);
  if (coat["fade"]) return PaintFade(surface, coat, color);
  Fill(surface, coat, ReadRegion(coat), color);
}

}  // namespace vantora::bake

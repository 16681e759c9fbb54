/*
 * Builds a level's ground as one field of heights and turns that into meshes. The constructor
 * applies the relief, grades the roads into it, digs the waters, breaks up steep slopes and then
 * builds the visible mesh. Each step before the mesh edits `m_heights` in place and reads what
 * earlier steps left there, so changing their order changes the ground. Roads and waters are also
 * named in `m_layout` along the way.
 */
#include "bake/levels/terrain.h"

#include "bake/levels/height_mesh.h"
#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

/// The upright camera sees this far beyond its own z, and the wide one about 480 to each side on the widest screens.
constexpr float kSeenAhead = 660;
constexpr float kDefaultWidth = 1024;
constexpr float kDefaultBehind = 128;

// Both sides round up to whole chunks: a length of 2000 with the default 128 behind needs 2788,
// which becomes 11 chunks, or 2816. The grid is centred on x = 0 and starts at z = `-behind`.
Grid ReadGrid(const Description& description) {
  const auto cells = [](float length) {
    return CeilToInt(length / Terrain::kChunk) * ToInt(Terrain::kChunk / Grid::kCell);
  };
  const float behind = description.Setting("behind").Positive(kDefaultBehind);
  const int columns = cells(description.Setting("width").Positive(kDefaultWidth));
  return {{-columns * Grid::kCell / 2, -behind},
          columns,
          cells(behind + description.Setting("length").Positive() + kSeenAhead)};
}

/// What an entry of "relief" makes of a point's height.
std::function<float(Vec2, float)> ReadLandform(const Recipe& relief) {
  const std::uint32_t seed = relief.Seed();
  if (const Recipe hills = relief["hills"]) {
    return [=, top = hills.Number(), size = relief["size"].Positive(260)](Vec2 p, float height) {
      return height + top * SmoothStep(InverseLerp(0.15f, 0.9f, FractalNoise(p / size, seed, 2)));
    };
  }
  if (const Recipe peaks = relief["peaks"]) {
    return [=, top = peaks.Number(), size = relief["size"].Positive(300)](Vec2 p, float height) {
      const auto crest = [&](float scale) {
        // A ridge runs where the noise passes 0.5 and fades out about 0.38 to either side of that.
        return Square(Clamp01(1 - 2.6f * std::abs(Noise(p * scale / size, seed + scale) - 0.5f)));
      };
      // The weights 0.65, 0.22 and 0.13 add up to 1, so `top` is reached only where all three
      // crests peak.
      return height + top * (crest(1) * (0.65f + 0.22f * crest(2.3f)) + 0.13f * crest(4.7f));
    };
  }
  if (const Recipe terraces = relief["terraces"]) {
    return [step = terraces.Positive()](Vec2, float height) {
      // The lower third of each step is flat, the middle third climbs, and the upper third is
      // already at the next level. With a step of 30, a height of 40 becomes 30, 45 stays 45, and
      // 50 becomes 60.
      return step * (std::floor(height / step) + SmoothStep(Repeat(height / step, 1) * 3 - 1));
    };
  }
  if (const Recipe raise = relief["raise"]) return [by = raise.Number()](Vec2, float height) { return height + by; };
  if (const Recipe level = relief["level"]) return [to = level.Number()](Vec2, float) { return to; };
  relief.Fail("needs \"hills\", \"peaks\", \"terraces\", \"raise\" or \"level\"");
}

}  // namespace

Terrain::Terrain(const Description& description)
    : m_heights(ReadGrid(description), 0),
      m_layout(description, m_heights),
      m_water_level(description.Setting("water")["level"].Number(-4)) {
  for (const Recipe& relief : description.List("relief")) Shape(relief);
  for (const Recipe& road : description.List("roads")) m_roads.push_back(ReadRoad(road));

  Field waters(GetGrid(), kChunk);
  for (const Recipe& water : description.List("waters")) {
    // `Dig` runs once, as the capture is made, not for each point. The minimum joins all waters
    // into one area.
    waters.Update([dug = Dig(water)](Vec2 point, float distance) { return std::min(distance, dug.At(point)); });
  }
  m_layout.Name("water", std::move(waters));
  Erode(description.Setting("crags").Number(7));
  BuildMesh(description.Setting("tolerance").Positive(0.6f));
}

void Terrain::Shape(const Recipe& relief) {
  const auto landform = ReadLandform(relief);
  const Field area = m_layout.Area(relief["in"]);
  const float edge = relief["edge"].Positive(60);
  m_heights.Update([&](Vec2 point, float height) {
    // Full weight inside the area, fading to none at `edge` outside it; with an edge of 60, a
    // point 30 away gets half.
    const float weight = SmoothStep(1 - area.At(point) / edge);
    return weight > 0 ? Lerp(height, landform(point, height), weight) : height;
  });
}

Road Terrain::ReadRoad(const Recipe& recipe) {
  // Both tables are indexed by `Road::Kind`, so they and the choices below must keep the order of
  // that enum.
  constexpr float kWidths[] = {13, 12, 7, 10};
  constexpr Color kColors[] = {
      {0.5f, 0.48f, 0.45f}, {0.45f, 0.44f, 0.44f}, {0.66f, 0.56f, 0.4f}, {0.45f, 0.41f, 0.37f}};
  const Recipe grid = recipe["grid"];
  const auto kind =
      Road::Kind(recipe["kind"].Choice({"road", "street", "track", "rail"}, grid ? Road::kStreet : Road::kRoad));
  Road road{recipe, kind, recipe["color"].Colour(kColors[kind])};
  if (grid) {
    for (const auto& [from, to] : Lattice(recipe, grid.Vector2(), 0.15f, m_layout.Area(recipe["in"])).borders) {
      road.paths.push_back(Path::Straight(from, to, recipe["width"].Positive(kWidths[kind])));
    }
  } else {
    road.paths = {Path::Read(recipe, kWidths[kind])};
  }
  // Streets of a grid take their heights from the ground but leave it as it is.
  for (Path& path : road.paths) Grade(path, /*flatten=*/!grid);
  m_layout.Name(recipe, road.paths);
  return road;
}

void Terrain::Grade(Path& path, bool flatten) {
  constexpr float kShoulder = 16;
  constexpr int kSmoothings = 20;
  std::vector<Path::Point>& points = path.points;
  for (Path::Point& point : points) point.height = m_heights.At(point.at);
  if (!flatten) return;
  // Smooths the heights along the path. The two end points are never changed, so the road still
  // meets the ground there.
  for (int pass = 0; pass < kSmoothings; ++pass) {
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      points[i].height = (points[i - 1].height + points[i].height + points[i + 1].height) / 3;
    }
  }
  // Starting at the full shoulder width leaves ground that no segment reaches unchanged in the
  // final blend.
  Field nearest(GetGrid(), kShoulder), level(GetGrid(), 0);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Path::Point &a = points[i - 1], &b = points[i];
    const float reach = b.half_width + kShoulder + Distance(a.at, b.at);
    const auto distance = [&](Vec2 point) { return DistanceToSegment(point, a.at, b.at) - b.half_width; };
    // `level` must be updated before `nearest`, because it compares with the distance to the
    // earlier segments only. Each point thus takes its height from the segment whose edge is
    // closest.
    level.Update(b.at - reach, b.at + reach, [&](Vec2 point, float height) {
      return distance(point) < nearest.At(point)
                 ? Lerp(a.height, b.height, Dot(point - a.at, b.at - a.at) / LengthSq(b.at - a.at))
                 : height;
    });
    nearest.Update(b.at - reach, b.at + reach,
                   [&](Vec2 point, float known) { return std::min(known, distance(point)); });
  }
  // Distances are negative on the roadway, which gets the road's level; 8 units outside its edge
  // the ground is halfway back to its old height.
  m_heights.Update(
      [&](Vec2 point, float height) { return SmoothStep(level.At(point), height, nearest.At(point) / kShoulder); });
}

Field Terrain::Dig(const Recipe& water) {
  constexpr float kBedSlope = 0.25f;
  Field area;
  if (water["path"]) {
    const std::vector<Path> river = {Path::Read(water, 50)};
    m_layout.Name(water, river);
    area = m_layout.AreaOf(river);
  } else {
    if (!water["in"]) water.Fail("needs a \"path\" or an area \"in\"");
    area = m_layout.Area(water["in"]);
  }
  m_layout.Name(water, area);
  const float bank = water["bank"].Positive(28), depth = water["depth"].Positive(14);
  m_heights.Update([&](Vec2 point, float height) {
    const float distance = area.At(point);
    // The bed drops 1 for every 4 units from the shore, so a depth of 14 is reached 56 units in.
    // On a bank of 28, a point 14 away moves a quarter of the way to the water level: from 20 to
    // 14 when that is -4.
    const float dug = distance < 0 ? m_water_level + std::max(distance * kBedSlope, -depth)
                                   : Lerp(height, m_water_level, Square(Clamp01(1 - distance / bank)));
    // Digging never raises ground that is already lower.
    return std::min(height, dug);
  });
  return area;
}

/// Pushes steep ground in and out, so that it breaks into buttresses and gullies.
void Terrain::Erode(float depth) {
  constexpr float kSize = 24;
  // Samples come from a copy, since the update overwrites the heights that neighbouring points
  // still need.
  m_heights.Update([depth, smooth = m_heights](Vec2 point, float height) {
    const Vec2 slope = smooth.Gradient(point, 2 * Grid::kCell);
    const float steepness = InverseLerp(0.65f, 1.2f, Length(slope));
    if (steepness == 0) return height;
    // Positive near noise 0.5, where height is taken from uphill and the slope bulges out; beyond
    // 0.12 either side it turns negative and cuts a gully.
    const float push = 0.6f - 5 * std::abs(FractalNoise(point / kSize, 1, 2) - 0.5f);
    return smooth.At(point + Normalized(slope) * (push * depth * steepness));
  });
}

void Terrain::BuildMesh(float tolerance) {
  m_surface = m_heights;
  m_surface.Update([&](Vec2, float height) { return std::max(height, m_water_level); });
  // Copied before meshing, so the normals below follow the full heights whatever the mesher does
  // to `m_surface`.
  const Field exact = m_surface;
  Append(m_mesh, MeshOfHeights(m_surface, tolerance), PoseMatrix({0, kGroundY, 0}, kNoRotation));
  // Steep ground is shaded partly by its facets, which reads as rock.
  for (Triangle& triangle : m_mesh) {
    for (Corner& corner : triangle.corners) {
      const Vec2 slope = exact.Gradient(OnMap(corner.position), 1.5f * Grid::kCell);
      // 0 up to a tilt of about 31 degrees, where the smooth normal is used alone, and 1 from
      // about 44, where the mesh's own normal stays.
      const float steepness = InverseLerp(0.86f, 0.72f, corner.normal.y);
      corner.normal = Normalized(Lerp(Normalized(Vec3(-slope.x, 1, -slope.y)), corner.normal, steepness));
    }
  }
}

Surface Terrain::CollisionMesh() const {
  constexpr float kTolerance = 2;
  Field heights = m_heights;
  Surface mesh;
  Append(mesh, MeshOfHeights(heights, kTolerance), PoseMatrix({0, kGroundY, 0}, kNoRotation));
  for (Triangle& triangle : mesh) {
    for (Corner& corner : triangle.corners) corner.normal = kUp;  // Lets the file share every vertex.
  }
  return mesh;
}

}  // namespace vantora::bake

/*
 * Turns stretches of road or rail that run above the ground and over water into bridge meshes.
 * `BuildBridges` walks the paths for such stretches and takes the grounded points around each as
 * the ends of a `Span`. `Build` then places the parts by bay and offset, which `Span::Point` maps
 * onto the path's curve, height and hump.
 */
#include "bake/levels/bridges.h"

#include "bake/models/shapes.h"

namespace vantora::bake {
namespace {

constexpr float kBay = 16;

/// The stretch of a path between two distances.
class Span {
 public:
  Span(const Path& path, float from, float to, float hump) : m_path(path), m_from(from), m_to(to), m_hump(hump) {}

  // At least 2, so that there is an inner joint for a crosspiece and the top girder has some
  // length. A stretch of 100 gives 6 bays of about 16.7; one of 20 gives 2 bays of 10.
  int Bays() const { return std::max(2, RoundToInt((m_to - m_from) / kBay)); }

  /// `bay` counts from the start; `offset` is to the right, in half widths, and up from the deck, in units.
  Vec3 Point(float bay, Vec2 offset) const {
    const float t = bay / Bays();
    const Path::Point point = m_path.At(Lerp(m_from, m_to, t));
    const Vec2 way = Normalized(m_path.At(point.distance + 2).at - m_path.At(point.distance - 2).at);
    const Vec2 at = point.at + Vec2(way.y, -way.x) * (offset.x * point.half_width);
    // The hump adds nothing at either end and its full height in the middle: with a hump of 2.5, a
    // quarter of the way along adds 1.875.
    return {at.x, kGroundY + point.height + 0.4f + m_hump * 4 * t * (1 - t) + offset.y, at.y};
  }

  /// A beam along the deck, with the cross-section between two offsets.
  Surface Beam(float from_bay, float to_bay, Vec2 low, Vec2 high, Color color) const {
    std::vector<std::vector<Vec3>> loops;
    // The full length of 6 bays gets 7 loops, and a piece 0.24 bays long gets 2. `to_bay` must be
    // greater than `from_bay`, as `steps` is a divisor.
    for (int i = 0, steps = CeilToInt(to_bay - from_bay); i <= steps; ++i) {
      const float bay = Lerp(from_bay, to_bay, float(i) / steps);
      loops.push_back({Point(bay, low), Point(bay, {high.x, low.y}), Point(bay, high), Point(bay, {low.x, high.y})});
    }
    return Painted(Skin(loops), color);
  }

  /// A girder from one place on the deck's edge to another.
  Surface Strut(float side, Vec2 from, Vec2 to, Color color) const {
    const auto loop = [&](Vec2 end) {
      return std::vector{Point(end.x, {side * 1.05f, end.y}), Point(end.x, {side * 1.25f, end.y}),
                         Point(end.x, {side * 1.15f, end.y + 1.4f})};
    };
    return Painted(Skin({loop(from), loop(to)}), color);
  }

 private:
  static Surface Painted(Surface surface, Color color) {
    for (Triangle& triangle : surface) triangle.SetColor(color);
    return surface;
  }

  // Held by reference, so the path must outlive the span.
  const Path& m_path;
  float m_from, m_to, m_hump;
};

Surface Build(const Road& road, const Span& span, Color color, float drop) {
  constexpr float kTrussHeight = 8;
  const float bays = span.Bays();
  Surface bridge = span.Beam(0, bays, {-1.05f, -1}, {1.05f, 0}, road.color);
  for (const float side : {-1.f, 1.f}) {
    Append(bridge, span.Beam(0, bays, {side * 1.05f, -1.8f}, {side * 1.3f, 1.3f}, color));
    if (road.kind != Road::kRail) continue;
    Append(bridge, span.Beam(0, bays, {side * 0.36f, 0}, {side * 0.48f, 0.3f}, {0.74f, 0.75f, 0.78f}));
    Append(bridge, span.Strut(side, {0.5f, kTrussHeight}, {bays - 0.5f, kTrussHeight}, color));
    // Two legs rise from neighbouring joints to each top point, making a row of triangles: the
    // first pair starts at 0 and 1 and meets at 0.5.
    for (float bay = 0.5f; bay < bays; ++bay) {
      for (const float foot : {bay - 0.5f, bay + 0.5f})
        Append(bridge, span.Strut(side, {foot, 0}, {bay, kTrussHeight}, color));
    }
  }
  // Inner joints only. The top at -0.1 sits inside the deck slab, below its surface, and `drop`
  // sets how far down the foot reaches.
  for (float bay = 1; bay < bays; ++bay) {
    Append(bridge, span.Beam(bay - 0.12f, bay + 0.12f, {-1.55f, -drop}, {1.55f, -0.1f}, Shaded(color, 0.8f)));
  }
  return bridge;
}

}  // namespace

std::vector<Prop> BuildBridges(const Terrain& terrain) {
  constexpr float kLanded = 0.6f;
  std::vector<Prop> bridges;
  for (const Road& road : terrain.Roads()) {
    const Recipe setting = road.recipe["bridge"];
    if (!setting.IsText() && !setting.Flag(true)) continue;
    const bool rail = road.kind == Road::kRail;
    const Color color = setting.IsText() ? setting.Colour()
                        : rail           ? Color{0.42f, 0.25f, 0.2f}
                                         : Color{0.72f, 0.67f, 0.58f};
    for (const Path& path : road.paths) {
      const auto& points = path.points;
      const auto aloft = [&](const Path::Point& point) {
        return point.height - terrain.Heights().At(point.at) > kLanded;
      };
      const auto wet = [&](const Path::Point& point) { return terrain.IsWater(point.at); };
      for (auto start = points.begin(); (start = std::find_if(start, points.end(), aloft)) != points.end();) {
        const auto end = std::find_if_not(start, points.end(), aloft);
        // There must be a grounded point on both sides, as `start[-1]` and `*end` are read below;
        // a stretch that touches either end of the path gets no bridge.
        if (start != points.begin() && end != points.end() && std::any_of(start, end, wet)) {
          const Span span(path, start[-1].distance, end->distance, rail ? 0 : 2.5f);
          // Taken from the higher of the two points to 4 below the water: heights of 10 and 12
          // over water at 3 give 13.
          const float drop = std::max(start->height, end->height) - terrain.WaterLevel() + 4;
          const Vec3 middle = span.Point(span.Bays() / 2.f, {});
          bridges.push_back({.surface = std::make_shared<Surface>(Build(road, span, color, drop)), .position = middle});
        }
        start = end;
      }
    }
  }
  return bridges;
}

}  // namespace vantora::bake

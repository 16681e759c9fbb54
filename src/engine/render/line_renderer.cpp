/*
 * Turns rows of points into triangles: flat ribbons turned to the camera, and round tubes. A
 * ribbon's subclass supplies the points through `WorldPoints`, and the base class works out bounds
 * and shape from them; a tube holds its own vertices. Both shapes grow ring by ring, each new ring
 * of vertices being joined to the one before. Lines in local space and trails fill one shared
 * buffer, so a span from one must be used up before another is asked for.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

// Cleared and refilled rather than made anew, so it allocates only while it still grows.
std::vector<Vec3> s_world_points;

/// Joins the last ring of `count` vertices to the one before it.
void JoinRings(Mesh& shape, std::uint32_t count) {
  // A ring of `count` vertices gives `count` - 1 quads and is not closed here. With two rings of
  // 2, `ring` is 2 and the triangles are 0, 1, 3 and 0, 3, 2.
  const auto ring = static_cast<std::uint32_t>(shape.vertices.size()) - count;
  for (std::uint32_t i = ring; i + 1 < ring + count; ++i) {
    shape.indices.insert(shape.indices.end(), {i - count, i - count + 1, i + 1, i - count, i + 1, i});
  }
}

}  // namespace

VANTORA_COMPONENT(RibbonRenderer);
VANTORA_COMPONENT(LineRenderer);
VANTORA_COMPONENT(TrailRenderer);
VANTORA_COMPONENT(TubeRenderer);

void RibbonRenderer::Describe(Type<RibbonRenderer>& type) {
  type.Base<Renderer>()
      .Field("start_width", &RibbonRenderer::start_width)
      .Field("end_width", &RibbonRenderer::end_width)
      .Field("start_color", &RibbonRenderer::start_color)
      .Field("end_color", &RibbonRenderer::end_color);
}

Bounds RibbonRenderer::WorldBounds() const {
  // Must come first: `points[0]` below, and a trail's `WorldPoints`, need at least one point.
  if (!HasShape()) return {GetObject().Position(), kZero};
  const std::span<const Vec3> points = WorldPoints();
  Bounds bounds{points[0], kZero};
  for (const Vec3 point : points) bounds.Enclose(point);
  // The ribbon turns with the camera, so half of its wider end is allowed for along every axis.
  bounds.extents += Vec3(std::max(start_width, end_width) / 2);
  return bounds;
}

void RibbonRenderer::BuildShape(const Viewpoint& viewpoint, Mesh& shape) const {
  const std::span<const Vec3> points = WorldPoints();
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  // Points that all coincide have no length to share out, and `share` would divide by zero.
  if (length <= 0) return;

  float come = 0;
  Vec3 across;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 before = points[i > 0 ? i - 1 : 0];
    const Vec3 after = points[std::min(i + 1, points.size() - 1)];
    come += Distance(before, points[i]);
    // Width, colour and u go by the distance covered, not by the index. With points at 0, 2 and 8
    // along a line and widths from 1 to 3, the second has a share of 0.25, a width of 1.5 and so
    // 0.75 to either side.
    const float share = come / length;
    const Vec3 side = Normalized(Cross(points[i] - viewpoint.position, after - before));
    // There is no sideways direction where the line runs straight at the camera or the neighbours
    // coincide; the last one found carries on, so that the ribbon does not pinch to nothing there.
    if (side != kZero) across = side;
    const Vec3 half = across * (Lerp(start_width, end_width, share) / 2);
    const Color32 color = Lerp(start_color, end_color, share);
    shape.vertices.push_back({points[i] - half, -viewpoint.forward, {share, 0}, color});
    shape.vertices.push_back({points[i] + half, -viewpoint.forward, {share, 1}, color});
    if (i > 0) JoinRings(shape, 2);
  }
}

void LineRenderer::Describe(Type<LineRenderer>& type) {
  type.Base<RibbonRenderer>().Field("points", &LineRenderer::points).Field("world_space", &LineRenderer::world_space);
}

void LineRenderer::SetPointCount(int count) { points.resize(std::max(0, count)); }

void LineRenderer::SetPoint(int index, Vec3 point) {
  if (index >= 0 && index < PointCount()) points[index] = point;
}

std::span<const Vec3> LineRenderer::WorldPoints() const {
  // This span looks straight into `points` and leaves the shared buffer alone; resizing `points`
  // can invalidate it.
  if (world_space) return points;
  s_world_points.clear();
  for (const Vec3 point : points) s_world_points.push_back(GetObject().PointToWorld(point));
  return s_world_points;
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
  type.Base<RibbonRenderer>()
      .Field("time", &TrailRenderer::time)
      .Field("min_distance", &TrailRenderer::min_distance)
      .Field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::OnLateFrame() {
  const double now = Clock::PreciseNow();
  std::erase_if(m_marks, [&](const Mark& mark) { return now - mark.made_at > time; });
  const Vec3 position = GetObject().Position();
  // Runs after the old marks are gone, so an emitting trail ends each call with at least one mark,
  // even when its object has stood still for longer than `time`.
  if (emitting && (m_marks.empty() || Distance(position, m_marks.back().position) > min_distance)) {
    m_marks.push_back({position, now});
  }
}

std::span<const Vec3> TrailRenderer::WorldPoints() const {
  s_world_points.clear();
  const Vec3 position = GetObject().Position();
  // `back` needs a mark, which `HasShape` vouches for. The object's own position closes the gap
  // since the newest mark; once emitting stops, the trail starts at that mark instead and stays
  // behind.
  if (emitting && position != m_marks.back().position) s_world_points.push_back(position);
  for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) s_world_points.push_back(mark->position);
  return s_world_points;
}

void TubeRenderer::Describe(Type<TubeRenderer>& type) {
  type.Base<Renderer>()
      .Field("cross_segments", &TubeRenderer::cross_segments)
      .Field("use_mesh_collision", &TubeRenderer::use_mesh_collision);
}

void TubeRenderer::SetPoints(std::span<const Vec3> points, float radius, Color color) {
  vertices.clear();
  for (const Vec3 point : points) vertices.push_back({point, radius, color});
  if (use_mesh_collision) FitColliders();
}

// Keeps one child object for each pair of neighbouring vertices, so 4 points have 3 stretches, and
// reuses those it has. Only `SetPoints` calls this, so writing to `vertices` directly moves no
// collider.
void TubeRenderer::FitColliders() {
  const std::size_t count = vertices.empty() ? 0 : vertices.size() - 1;
  for (; m_stretches.size() > count; m_stretches.pop_back()) Destroy(m_stretches.back());
  while (m_stretches.size() < count) m_stretches.push_back(Object::Create("Stretch", &GetObject()));
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3 span = vertices[i + 1].point - vertices[i].point;
    Object& stretch = *m_stretches[i];
    stretch.SetLayer(GetObject().Layer());
    stretch.SetPosition(vertices[i].point + span / 2.f);
    stretch.SetRotation(FromToRotation(kUp, span));
    CapsuleCollider& capsule = *stretch.GetOrAdd<CapsuleCollider>();
    // Making a shape is dear, and a swinging rope hardly changes its length.
    const float height = Length(span) + 2 * vertices[i].radius;
    // The height is compared with the one last applied, so small changes cannot add up unnoticed.
    // A stretch 3 long with radius 0.5 wants a height of 4, and is made again once that is off by
    // 0.5 or more. Its position and rotation are already up to date by here.
    if (capsule.radius == vertices[i].radius && std::abs(capsule.height - height) < capsule.radius) continue;
    capsule.radius = vertices[i].radius;
    capsule.height = height;
    capsule.OnFieldsChanged();
  }
}

Bounds TubeRenderer::WorldBounds() const {
  Bounds bounds{vertices.empty() ? GetObject().Position() : vertices[0].point, kZero};
  for (const TubeVertex& vertex : vertices) bounds.Enclose(Bounds{vertex.point, Vec3(vertex.radius)});
  return bounds;
}

Ref<Material> TubeRenderer::DefaultMaterial() const { return Resources::Load<Material>("lit"); }

void TubeRenderer::BuildShape(const Viewpoint& viewpoint, Mesh& shape) const {
  // Counts on `HasShape`: without vertices this would wrap round, and `uv` below divides by both
  // `last` and `cross_segments`.
  const std::size_t last = vertices.size() - 1;
  Vec3 side;
  for (std::size_t i = 0; i <= last; ++i) {
    const Vec3 along = Normalized(vertices[std::min(i + 1, last)].point - vertices[i > 0 ? i - 1 : 0].point);
    // Carrying the side on from ring to ring keeps the tube from twisting.
    side = Normalized(side - Project(side, along));
    // Nothing is left of the carried side where the tube turns to run along it, so a new one is
    // picked.
    if (side == kZero) side = AnyPerpendicular(along);
    // The first vertex of a ring is repeated at its end, with u at 1 instead of 0, so the texture
    // closes without running backwards. With 3 segments the four vertices stand at 0, 120, 240 and
    // 360 degrees.
    for (int k = 0; k <= cross_segments; ++k) {
      const Vec2 uv = Vec2(k, i) / Vec2(cross_segments, last);
      const Vec3 normal = AngleAxis(360 * uv.x, along) * side;
      shape.vertices.push_back({vertices[i].point + normal * vertices[i].radius, normal, uv, vertices[i].color});
    }
    if (i > 0) JoinRings(shape, cross_segments + 1);
  }
}

}  // namespace vantora

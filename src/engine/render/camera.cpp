/*
 * Keeps the list of running cameras and turns points between world, viewport and screen. Two
 * questions feed every conversion: which pixels the camera covers, and which view and projection
 * matrices hold, where a value set by hand wins over one worked out from the fields and the pose.
 * The list follows OnEnable and OnDisable, and both Main and the drawing of a frame read it.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

std::vector<Camera*> s_cameras;

}  // namespace

VANTORA_COMPONENT(Camera);

void Camera::Describe(Type<Camera>& type) {
  type.Field("field_of_view", &Camera::field_of_view)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographic_size", &Camera::orthographic_size)
      .Field("near_clip", &Camera::near_clip)
      .Field("far_clip", &Camera::far_clip)
      .Field("depth", &Camera::depth)
      .Field("culling_mask", &Camera::culling_mask)
      .Field("clear", &Camera::clear)
      .Field("background", &Camera::background)
      .Field("viewport", &Camera::viewport);
}

// Searches in the order of enabling at each call, so of two tagged cameras the one enabled earlier
// wins. Null if none is tagged.
Ref<Camera> Camera::Main() {
  const auto found =
      std::ranges::find_if(s_cameras, [](Camera* camera) { return camera->GetObject().Tag() == "MainCamera"; });
  return found == s_cameras.end() ? nullptr : *found;
}

// This is the live list: enabling or disabling a camera while walking it invalidates the
// iterators.
const std::vector<Camera*>& Camera::All() { return s_cameras; }
void Camera::OnEnable() { s_cameras.push_back(this); }
void Camera::OnDisable() { std::erase(s_cameras, this); }

float Camera::Aspect() const {
  if (m_aspect) return *m_aspect;
  const Rect pixels = PixelRect();
  return pixels.width / pixels.height;
}

// Rounds the two edges rather than the size, so that neighbouring viewports meet without a gap. On
// a target 101 wide, 0 to 0.3 gives pixels 0 to 30, and 0.3 to 1 gives 30 to 101. At least one
// pixel remains each way, which keeps the divisions in Aspect and ScreenToViewport finite.
Rect Camera::PixelRect() const {
  const Vec2 size = target ? Vec2(target->Width(), target->Height()) : Screen::Size();
  const Vec2 corner(viewport.x, viewport.y);
  const Vec2 low = glm::round(glm::clamp(corner, 0.f, 1.f) * size);
  const Vec2 high = glm::round(glm::clamp(corner + Vec2(viewport.width, viewport.height), 0.f, 1.f) * size);
  return {low.x, low.y, std::max(1.f, high.x - low.x), std::max(1.f, high.y - low.y)};
}

Mat4 Camera::WorldToCamera() const {
  return m_world_to_camera ? *m_world_to_camera : ViewMatrix(GetObject().Position(), GetObject().Rotation());
}

Mat4 Camera::Projection() const {
  if (m_projection) return *m_projection;
  return orthographic ? OrthographicMatrix(orthographic_size, Aspect(), near_clip, far_clip)
                      : PerspectiveMatrix(field_of_view, Aspect(), near_clip, far_clip);
}

void Camera::ResetMatrices() {
  m_world_to_camera.reset();
  m_projection.reset();
}

// View space looks along -z, so the sign is turned to make depth positive ahead. Behind the camera
// it is negative, while x and y may still fall within 0 to 1.
Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec4 seen = WorldToCamera() * Vec4(point, 1);
  const Vec4 clip = Projection() * seen;
  const Vec2 share = clip.w == 0 ? Vec2() : Vec2(clip) / clip.w * 0.5f + 0.5f;
  return {share, -seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  // Solved by hand: through the inverse projection, the far plane's rounding would spoil near points.
  const Mat4 projection = Projection();
  // Gives the w at this depth and how far the projection shifts the centre. With 90 degrees and a
  // square picture, (0.75, 0.5, 10) has w 10, clip (5, 0) and so the view point (5, 0, -10).
  const Vec4 on_axis = projection * Vec4(0, 0, -point.z, 1);
  const Vec2 clip = (Vec2(point) * 2.f - 1.f) * on_axis.w;
  const Vec3 seen((clip - Vec2(on_axis)) / Vec2(projection[0].x, projection[1].y), -point.z);
  if (m_world_to_camera) return TransformPoint(glm::inverse(*m_world_to_camera), seen);
  // The object looks along its own +z, unlike view space, hence the positive depth.
  return GetObject().Position() + GetObject().DirectionToWorld(WithZ(seen, point.z));
}

Vec3 Camera::ViewportToScreen(Vec3 point) const {
  const Rect pixels = PixelRect();
  return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Vec3 Camera::ScreenToViewport(Vec3 point) const {
  const Rect pixels = PixelRect();
  return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z};
}

Ray Camera::ViewportRay(Vec2 point) const {
  const Vec3 start = ViewportToWorld({point, near_clip});
  return Ray(start, ViewportToWorld({point, far_clip}) - start);
}

// Members are copied one by one, so a new setting must be added here too. An aspect or matrix not
// set in the other camera becomes unset here.
void Camera::CopyFrom(const Camera& other) {
  field_of_view = other.field_of_view;
  orthographic = other.orthographic;
  orthographic_size = other.orthographic_size;
  near_clip = other.near_clip;
  far_clip = other.far_clip;
  depth = other.depth;
  culling_mask = other.culling_mask;
  clear = other.clear;
  background = other.background;
  viewport = other.viewport;
  target = other.target;
  m_aspect = other.m_aspect;
  m_world_to_camera = other.m_world_to_camera;
  m_projection = other.m_projection;
  GetObject().SetLayer(other.GetObject().Layer());
  GetObject().SetPosition(other.GetObject().Position());
  GetObject().SetRotation(other.GetObject().Rotation());
}

void Camera::SetReplacementShader(Ref<Shader> shader, std::string tag) {
  m_replacement = shader;
  m_replacement_tag = std::move(tag);
}

}  // namespace vantora

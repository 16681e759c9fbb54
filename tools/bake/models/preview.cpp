/*
 * Draws triangles in software into an oversized picture and shrinks it at the end. Draw projects
 * triangles through the camera, rasterizes them and keeps the nearest sample, so several calls can
 * share one depth buffer before Finish. DrawPortrait first finds a camera that fits the surface,
 * then goes through the same steps.
 */
#include "bake/models/preview.h"

#include "bake/models/polygon.h"

namespace vantora::bake {
namespace {

constexpr int kSamplesAcross = 2;
constexpr Color kSunlight{0.8f, 0.7f, 0.52f};
constexpr Color kSkyLight{0.46f, 0.53f, 0.68f};
constexpr Color kGroundLight{0.34f, 0.31f, 0.3f};

}  // namespace

Vec3 PreviewCamera::Project(Vec3 point, float aspect) const {
  const Vec3 local = Inverse(rotation) * (point - position);
  // Half the height of the view at this depth: at 90 degrees it equals the depth itself.
  const float half_height = local.z * std::tan(field_of_view / 2 * kDegToRad);
  return {local.x / (half_height * aspect), local.y / half_height, local.z};
}

Preview::Preview(int width, int height, const PreviewCamera& camera, Vec3 sun_direction)
    : m_camera(camera),
      m_sun_direction(sun_direction),
      m_samples(width * kSamplesAcross, height * kSamplesAcross),
      m_nearness(m_samples.pixels.size()) {}

void Preview::Draw(const Surface& surface, const Image* texture) {
  const Vec2 size(m_samples.width, m_samples.height);
  for (const Triangle& triangle : surface) {
    if (Dot(triangle.Facing(), triangle.corners[0].position - m_camera.position) >= 0) continue;
    std::array<Vec2, 3> pixels;
    Vec3 nearness;
    for (int i = 0; i < 3; ++i) {
      const Vec3 projected = m_camera.Project(triangle.corners[i].position, size.x / size.y);
      pixels[i] = Vec2(1 + projected.x, 1 - projected.y) / 2.f * size;
      // One over the depth varies evenly across the picture, while the depth does not, so this is
      // what gets interpolated and compared. The buffer starts at 0, which is infinitely far.
      nearness[i] = 1 / projected.z;
    }
    if (std::min({nearness.x, nearness.y, nearness.z}) <= 0) continue;
    Rasterize(pixels[0], pixels[1], pixels[2], m_samples.width, m_samples.height, [&](int x, int y, Vec3 weights) {
      const float here = Dot(weights, nearness);
      float& nearest = m_nearness[y * m_samples.width + x];
      if (here <= nearest) return;
      nearest = here;
      // Turns weights on the screen into weights on the surface, so that colours, normals and
      // texture do not slide on triangles seen at a slant.
      weights *= nearness / here;
      const auto blend = [&](auto member) {
        const auto& [a, b, c] = triangle.corners;
        return a.*member * weights.x + b.*member * weights.y + c.*member * weights.z;
      };
      const Vec3 normal = Normalized(blend(&Corner::normal));
      const Color paint = blend(&Corner::color) * (texture ? texture->Sample(blend(&Corner::uv)) : kWhite);
      const Color light =
          Lerp(kGroundLight, kSkyLight, normal.y * 0.5f + 0.5f) + kSunlight * Clamp01(-Dot(normal, m_sun_direction));
      // An alpha of 0 swaps the light for plain white, so the paint glows at full strength; 1
      // takes all the shading.
      m_samples.At(x, y) = Color32(paint * Lerp(kWhite, light, paint.a)).ToColor().WithAlpha(1);
    });
  }
}

Picture Preview::Finish() const {
  return m_samples.Shrunk(m_samples.width / kSamplesAcross, m_samples.height / kSamplesAcross);
}

Picture DrawPortrait(const Surface& surface, Vec3 view, int width, int height) {
  constexpr float kFilled = 0.94f;
  const Bounds bounds = BoundsOf(surface);
  const float distance = Length(bounds.extents) * 6, aspect = float(width) / height;
  PreviewCamera camera{.rotation = FromEuler(view), .field_of_view = 90};
  camera.position = bounds.center - camera.rotation * kForward * distance;

  Vec2 low(kInfinity), high(-kInfinity);
  for (const Triangle& triangle : surface) {
    for (const Corner& corner : triangle.corners) {
      const Vec2 point = camera.Project(corner.position, 1);
      low = glm::min(low, point), high = glm::max(high, point);
    }
  }
  // At 90 degrees the projected points are offsets per unit of depth, so their middle times the
  // distance is roughly how far to move sideways.
  camera.position += camera.rotation * Vec3((low + high) / 2.f * distance, 0);
  // The tighter direction is filled to 94 percent, which leaves about 3 percent free at each edge.
  camera.field_of_view = 2 * kRadToDeg * std::atan(std::max((high.x - low.x) / aspect, high.y - low.y) / 2 / kFilled);

  Preview preview(width, height, camera, FromEuler(kDefaultSun.x, view.y + kDefaultSun.y, 0) * kForward);
  preview.Draw(surface);
  return preview.Finish();
}

}  // namespace vantora::bake

#include "game/player/shadow_fit.h"

#include "engine/render/camera.h"

namespace vantora {

void FitShadowCamera(Camera& shadow_camera, const Camera& view, float depth, Quat light_rotation) {
  constexpr float kMapTexels = 2048;

  // The smallest sphere passes through the near and the far corners, unless the far ones alone need a bigger one.
  const float corner_slope_sq = Square(std::tan(view.field_of_view / 2 * kDegToRad)) * (1 + Square(view.Aspect()));
  const float center_depth = std::min(depth, (view.near_clip + depth) * (1 + corner_slope_sq) / 2);
  const float radius = std::sqrt(Square(depth - center_depth) + Square(depth) * corner_slope_sq);
  if (radius <= 0) return;

  const Object& eye = view.GetObject();
  Vec3 place = Inverse(light_rotation) * (eye.Position() + eye.Forward() * center_depth);
  const float texel = 2 * radius / kMapTexels;
  place.x = Round(place.x / texel) * texel;
  place.y = Round(place.y / texel) * texel;
  // Any range to spare goes to the light's side, where the things that cast shadows are.
  place.z -= std::max(shadow_camera.far_clip - radius, (shadow_camera.near_clip + shadow_camera.far_clip) / 2);

  shadow_camera.orthographic = true;
  shadow_camera.orthographic_size = radius;
  shadow_camera.SetAspect(1);
  shadow_camera.GetObject().SetRotation(light_rotation);
  shadow_camera.GetObject().SetPosition(light_rotation * place);
}

}  // namespace vantora

/*
 * Supplies shaders with the light of a scene, in two stages. `Prepare` runs first for a view: it
 * gathers the point lights in the frustum, and sets the sun, sky and haze values and the keywords.
 * Then `Reaching` picks the lights for one object as a mask of bits, and `Apply` turns that mask
 * into shader values. A bit is an index into `m_points`, so a mask is good only until the next
 * `Prepare`.
 */
#include "engine/render/scene_lighting.h"

#include <algorithm>

#include "engine/render/light.h"
#include "engine/render/quality.h"

namespace vantora {
namespace {

// The brightest directional light that shares a layer with `layers`; of equals the first stays.
// Null if there is none, and `Prepare` then sends a black sun from straight above.
const Light* SunFor(LayerMask layers) {
  const Light* sun = nullptr;
  for (const Light* light : Light::All()) {
    const bool fits = light->kind == LightKind::Directional && (light->culling_mask & layers).bits;
    if (fits && (!sun || light->intensity > sun->intensity)) sun = light;
  }
  return sun;
}

Keywords::Set KeywordIf(bool on, ShaderName keyword) { return on ? Keywords::Bit(keyword) : 0; }

}  // namespace

Keywords::Set SceneLighting::Prepare(const Frustum& frustum, LayerMask layers, ShaderValues& values) {
  GatherPoints(frustum);

  const Light* sun = SunFor(layers);
  values.SetVector("_ToSun", Vec4(sun ? -sun->GetObject().Forward() : kUp, 0));
  values.SetColor("_SunLight", sun ? sun->color * sun->intensity : kBlack);
  const bool has_cookie = sun && sun->cookie;
  if (has_cookie) {
    // Scales the sun's view space so that `cookie_size` units become 1: at size 10, a point 5
    // units to the side lands at 0.5.
    const Mat4 shrink = PoseMatrix(kZero, kNoRotation, Vec3(1 / sun->cookie_size));
    values.SetTexture("_SunCookie", sun->cookie);
    values.SetMatrix("_SunCookieMatrix", shrink * ViewMatrix(sun->GetObject().Position(), sun->GetObject().Rotation()));
  }

  const Atmosphere& air = Atmosphere::Current();
  values.SetColor("_SkyLight", air.sky_light);
  values.SetColor("_GroundLight", air.ground_light);
  values.SetColor("_HazeColor", air.fog ? air.fog_color : kClear);
  // Start and inverse length, so a shader need not divide: 20 to 120 gives 20 and 0.01. The floor
  // keeps an end at or before the start from dividing by zero or turning negative.
  values.SetVector("_HazeRange", {air.fog_start, 1 / std::max(air.fog_end - air.fog_start, 0.01f), 0, 0});

  return KeywordIf(has_cookie, "SUN_COOKIE") | KeywordIf(Quality::s_soft_vegetation, "SOFT_VEGETATION") |
         KeywordIf(Quality::s_shader_detail >= Quality::kFineDetail, "FINE_DETAIL") |
         KeywordIf(Quality::s_shadow_distance <= 0, "NO_SHADOWS");
}

void SceneLighting::GatherPoints(const Frustum& frustum) {
  m_points.clear();
  for (const Light* light : Light::All()) {
    if (light->kind != LightKind::Point || light->intensity <= 0 || light->range <= 0) continue;
    const Vec3 position = light->GetObject().Position();
    if (frustum.Intersects({position, Vec3(light->range)})) m_points.push_back({position, light});
  }
  // Strongest first, by intensity times range: 2 over 10 units goes before 3 over 5. `Reaching`
  // fills its few places in this order, and the cut below drops the weakest.
  std::ranges::sort(m_points, std::greater(),
                    [](const Point& point) { return point.light->intensity * point.light->range; });
  // One bit of the mask for each light, so no more than it has digits.
  m_points.resize(std::min<std::size_t>(m_points.size(), std::numeric_limits<PointLights>::digits));
}

SceneLighting::PointLights SceneLighting::Reaching(const Bounds& bounds, int layer) const {
  PointLights lights = 0;
  // The setting can be written freely, but `Apply` has only the four columns of a matrix to fill.
  int room = std::min(Quality::s_point_lights, Quality::kMaxPointLights);
  for (std::size_t i = 0; i < m_points.size() && room > 0; ++i) {
    const auto& [position, light] = m_points[i];
    // Measured from the nearest point of the box, so a light inside it has distance 0. One whose
    // range just touches the box does not count.
    if (light->culling_mask.Has(layer) && DistanceSq(bounds.ClosestPoint(position), position) < Square(light->range)) {
      lights |= PointLights{1} << i;
      --room;
    }
  }
  return lights;
}

void SceneLighting::Apply(PointLights lights, ShaderValues& values) const {
  Mat4 places(0);
  Mat4 colors(0);
  int column = 0;
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    if (!(lights >> i & 1)) continue;
    const auto& [position, light] = m_points[i];
    // The inverse square of the range lets a shader compare squared distances: range 5 gives 0.04,
    // and 25 times that is 1 at the edge.
    places[column] = Vec4(position, 1 / Square(light->range));
    colors[column++] = (light->color * light->intensity).ToVec4();
  }
  values.SetFloat("_PointCount", static_cast<float>(column));
  values.SetMatrix("_PointPlaces", places);
  values.SetMatrix("_PointColors", colors);
}

}  // namespace vantora

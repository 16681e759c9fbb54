#pragma once

#include "engine/render/texture.h"
#include "engine/world/component.h"

namespace vantora {

VANTORA_ENUM(LightKind, Directional, Point);

/// The brightest directional light that shares a layer with a camera is its sun, and shines along its object's +z.
/// A draw also gets the strongest few point lights that reach it.
class Light : public Component {
 public:
  static void Describe(Type<Light>& type);

  LightKind kind = LightKind::Point;
  Color color;
  float intensity = 1;
  float range = 10;
  LayerMask culling_mask = kAllLayers;
  Ref<Texture> cookie;  ///< A picture that the sun shines through, repeated every `cookie_size` units.
  float cookie_size = 100;
  bool baked = false;  ///< Says that the scenery's paint allows for this light already. It shines all the same.

  /// The running ones.
  static const std::vector<Light*>& All();

  void OnEnable() override;
  void OnDisable() override;
};

/// The light and air that a scene has everywhere. The one that was enabled last holds; without any, the defaults do.
class Atmosphere : public Component {
 public:
  static void Describe(Type<Atmosphere>& type);

  Color sky_light{0.46f, 0.53f, 0.68f};     ///< On faces that look up,
  Color ground_light{0.34f, 0.31f, 0.30f};  ///< and on those that look down.
  bool fog = false;                         ///< Haze that grows with the distance from the camera.
  Color fog_color{0.68f, 0.76f, 0.84f};     ///< Alpha is how thick it gets.
  float fog_start = 300;
  float fog_end = 1000;

  static Atmosphere& Current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vantora

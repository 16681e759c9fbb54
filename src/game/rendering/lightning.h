#pragma once

#include <optional>

#include "engine/world/component.h"

namespace vantora {

class Light;
class Material;
class SoundSource;

/// A thunderstorm: at random intervals the scene flashes and thunder rolls.
class LightningWeatherEffect : public Component {
 public:
  static void Describe(Type<LightningWeatherEffect>& type);

  float lightning_overbright = 2;  ///< The most that a flash adds.
  float lightning_blinking = 10;   ///< How fast it flickers and fades.
  float lightning_sustain = 1;     ///< Seconds, as the delays are.
  float lightning_delay_min = 2;
  float lightning_delay_max = 4;
  std::vector<Ref<SoundSource>> lightning_sounds;  ///< Played in turn.
  Ref<Light> light_obj;                            ///< Rests at intensity 1.
  float debug_overbright = 0;                      ///< Not read.

  void OnStart() override { m_storm = StartRoutine(StormCR()); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine StormCR();
  void PlayThunder();
  void Flash(float level);

  std::optional<RoutineHandle> m_storm;
  float m_cross_fade = 0;
  int m_sound_ix = 0;
};

/// Makes the bolt that its renderer draws, with the shader "bolt", writhe.
class LightningSettings : public Component {
 public:
  static void Describe(Type<LightningSettings>& type) {}

  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<Material> localMaterial;
  float motionRate = 0;
  float frequency = 0;
  float scale = 0;
  float motion_rate_global = 0;
};

}  // namespace vantora

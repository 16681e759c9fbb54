/*
 * Drives a thunderstorm and the writhing of a lightning bolt. The storm is one endless routine
 * that waits, plays thunder, flickers and fades, and passes its brightness through Flash to a
 * global shader value and a light. The bolt is separate: it reads its noise settings from the
 * renderer's own material once at start, then writes six vectors back to that material every
 * frame.
 */
#include "game/rendering/lightning.h"

#include "engine/audio/sound_source.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/rendering/effect_math.h"

namespace vantora {
namespace {

// For each of two directions, four waves: their speeds, frequencies and heights.
constexpr Vec4 MultiplyMy1{0.15f, 0.15f, -0.1051f, 3};
constexpr Vec4 MultiplyMy2{8.567f, 93.15f, 25.31f, 193.1759f};
constexpr Vec4 MultiplyMy3{5, 0.5f, 1.5f, 0.25f};
constexpr Vec4 MultiplyMy4{0.256f, 0.190731f, 2.705931f, -0.107335f};
constexpr Vec4 MultiplyMy5{7.071f, 79.533f, 179.5317f, 23.0917f};
constexpr Vec4 MultiplyMy6{5, 0.5f, 0.25f, 1.5f};

}  // namespace

VANTORA_COMPONENT(LightningWeatherEffect);
VANTORA_COMPONENT(LightningSettings);

void LightningWeatherEffect::Describe(Type<LightningWeatherEffect>& type) {
  type.Field("lightning_overbright", &LightningWeatherEffect::lightning_overbright)
      .Field("lightning_blinking", &LightningWeatherEffect::lightning_blinking)
      .Field("lightning_sustain", &LightningWeatherEffect::lightning_sustain)
      .Field("lightning_delay_min", &LightningWeatherEffect::lightning_delay_min)
      .Field("lightning_delay_max", &LightningWeatherEffect::lightning_delay_max)
      .Field("lightning_sounds", &LightningWeatherEffect::lightning_sounds)
      .Field("light_obj", &LightningWeatherEffect::light_obj)
      .Field("debug_overbright", &LightningWeatherEffect::debug_overbright);
}

// The quality setting may switch the storm off in mid-flash, and on again later.
void LightningWeatherEffect::OnEnable() {
  // The handle is empty until the first start, so enabling before that does not launch a second
  // storm. A routine that has since stopped is replaced by a new one, which begins with a dark
  // wait.
  if (m_storm && !m_storm->IsRunning()) OnStart();
}

// Only an inactive object has its flash put out here. Disabling just the component leaves the
// current level as it is.
void LightningWeatherEffect::OnDisable() {
  if (m_storm && !GetObject().IsActive()) Flash(0);
}

Routine LightningWeatherEffect::StormCR() {
  while (true) {
    Flash(0);
    co_await Seconds(Random().Real(lightning_delay_min, lightning_delay_max));
    PlayThunder();
    for (float sustain = Random().Real(0.8f, 1.2f) * lightning_sustain; sustain > 0;) {
      // The range is wider than what Flash shows: with an overbright of 2 it is -4 to 8 against 0
      // to 2, so levels outside show as fully dark or fully bright.
      Flash(Flickered(m_cross_fade, -2 * lightning_overbright, 4 * lightning_overbright, lightning_blinking));
      sustain -= Clock::Delta();
      co_await NextFrame();
    }
    // Without this, a level of 8 fading at 10 a second would stay at full brightness for 0.6
    // seconds before it visibly fell. From 2 the fade takes 0.2 seconds, and a negative level
    // skips it.
    m_cross_fade = Clamp(m_cross_fade, 0, lightning_overbright);
    while (m_cross_fade > 0) {
      Flash(m_cross_fade - lightning_blinking * Clock::Delta());
      co_await NextFrame();
    }
  }
}

void LightningWeatherEffect::PlayThunder() {
  // Muted thunder does not use up a turn, but an empty entry in the list does.
  if (Listener::s_volume == 0 || lightning_sounds.empty()) return;
  if (const Ref<SoundSource> sound = lightning_sounds[m_sound_ix]) sound->Play();
  m_sound_ix = (m_sound_ix + 1) % static_cast<int>(lightning_sounds.size());
}

// Keeps the level unclamped, because the next flicker step starts from it; only the shown value is
// limited.
void LightningWeatherEffect::Flash(float level) {
  m_cross_fade = level;
  const float shown = Clamp(level, 0, lightning_overbright);
  ShaderGlobals().SetFloat("_SpecularOverbrightGlobal", shown);
  if (light_obj) light_obj->intensity = 1 + shown;
}

void LightningSettings::OnStart() {
  const Ref<Renderer> renderer = Get<Renderer>();
  if (!renderer) return;
  localMaterial = renderer->OwnMaterial();
  motionRate = localMaterial->GetFloat("_NoiseMotionRate");
  frequency = localMaterial->GetFloat("_NoiseFrequency");
  scale = localMaterial->GetFloat("_NoiseScale");
  motion_rate_global = localMaterial->GetFloat("_MotionRateGlobal");
}

void LightningSettings::OnFrame() {
  if (!localMaterial) return;
  // Two beats that never fall in step make the bolt jump to a new shape.
  const float time = motion_rate_global * 25 * WrapUv(Clock::Now() * 0.05f);
  const float slow_beat = time * 1.123f;
  const float fast_beat = time * 3;
  // Each whole step of either beat adds 8.93, and between steps the phase moves smoothly. At time
  // 1 the beats are 1.123 and 3, so the phase is 1 + 4 * 8.93 = 36.72.
  const float phase = time + (std::floor(slow_beat) + std::floor(fast_beat)) * 8.93f;
  localMaterial->SetVector("MultiplyMy1", phase * motionRate * MultiplyMy1);
  localMaterial->SetVector("MultiplyMy2", frequency * MultiplyMy2);
  localMaterial->SetVector("MultiplyMy3", scale * MultiplyMy3);
  localMaterial->SetVector("MultiplyMy4", (phase + 2) * motionRate * MultiplyMy4);
  localMaterial->SetVector("MultiplyMy5", frequency * MultiplyMy5);

  const float swell = 0.5f + 0.5f * WrapUv(fast_beat) * WrapUv(slow_beat);
  // The swell scales x and is added to w. With a scale of 1 and a swell of 0.5, x is 2.5 and w is
  // 2.
  localMaterial->SetVector("MultiplyMy6", scale * MultiplyMy6 * Vec4(swell, 1, 1, 1) + Vec4(0, 0, 0, swell));
}

}  // namespace vantora

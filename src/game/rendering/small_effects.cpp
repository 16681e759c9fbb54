/*
 * Small components that drive trails, emitters and the lifetime of objects. Some work frame by
 * frame: ParticleSpeedEmit2 turns measured movement into emitter settings, and AutoDestroy waits
 * for a timer or for its particles. Others run routines across frames, as particle_emit does for a
 * burst, where m_emitted marks the burst as running so that a stop request cannot interrupt it.
 */
#include "game/rendering/small_effects.h"

#include "engine/particles/particles.h"
#include "engine/render/line_renderer.h"
#include "engine/world/type.h"
#include "game/player/camera_movement.h"

namespace vantora {
namespace {

// Multiplied by the frame's seconds to give the share of the remaining difference that is closed:
// a frame of 0.02 s closes 0.1 of it.
constexpr float kEmitterResponse = 5;
constexpr float kMaxEmitterSwing = 45;
// Seconds between the end of a burst's emission and the hiding of its emitter, which leaves live
// particles time to fade.
constexpr float kBurstLinger = 2;

}  // namespace

VANTORA_COMPONENT(TrailRendererClearOnEnable);
VANTORA_COMPONENT(ParticleSpeedEmit2);
VANTORA_COMPONENT(particle_emit);
VANTORA_COMPONENT(SimpleRotate);
VANTORA_COMPONENT(AutoDestroy);

Routine TrailRendererClearOnEnable::RestartCR() {
  const Ref<TrailRenderer> trail = Get<TrailRenderer>();
  if (!trail) co_return;
  trail->emitting = false;
  trail->Clear();
  // The trail stays off for a frame, so that a move made just after enabling is not drawn.
  co_await NextFrame();
  trail->emitting = true;
}

void ParticleSpeedEmit2::Describe(Type<ParticleSpeedEmit2>& type) {
  type.Field("min_emit", &ParticleSpeedEmit2::min_emit)
      .Field("max_emit", &ParticleSpeedEmit2::max_emit)
      .Field("emit_speed_ratio", &ParticleSpeedEmit2::emit_speed_ratio)
      .Field("min_energy", &ParticleSpeedEmit2::min_energy)
      .Field("max_energy", &ParticleSpeedEmit2::max_energy)
      .Field("energy_speed_ratio", &ParticleSpeedEmit2::energy_speed_ratio)
      .Field("min_emit_velocity", &ParticleSpeedEmit2::min_emit_velocity)
      .Field("max_emit_velocity", &ParticleSpeedEmit2::max_emit_velocity)
      .Field("rotation_speed_ratio", &ParticleSpeedEmit2::rotation_speed_ratio)
      .Field("particle_system", &ParticleSpeedEmit2::particle_system);
}

void ParticleSpeedEmit2::OnFrame() {
  const float seconds = Clock::Delta();
  // Returns before m_prev_pos changes, so movement during a frame of zero length counts towards
  // the next one. It also keeps the divisions below from dividing by zero.
  if (seconds == 0 || !particle_system) return;
  const Vec3 position = GetObject().Position();
  const Vec3 step = position - std::exchange(m_prev_pos, position);
  const float blend = kEmitterResponse * seconds;
  // A step of 1 in 0.02 s is a speed of 50; with the camera at 30, m_speed is 20. At a ratio of
  // 0.02 that is 0.4 of the way, so the default rate becomes 46.
  m_speed = Length(step) / seconds - camera_movement::s_speed;
  m_speed_z = Lerp(m_speed_z, step.z / seconds - camera_movement::s_speed, blend);
  // The inner ends are swapped, so that more speed means a shorter life: from 2 down to 1, a share
  // of 0.4 aims at 1.6. The outer Lerp eases towards that.
  m_energy = Lerp(m_energy, Lerp(max_energy, min_energy, m_speed * energy_speed_ratio), blend);

  particle_system->speed = Clamp(min_emit_velocity + m_speed_z, min_emit_velocity, max_emit_velocity);
  particle_system->lifetime = m_energy;
  particle_system->rate = Lerp(min_emit, max_emit, m_speed * emit_speed_ratio);
  if (rotation_speed_ratio != 0) Swing(step, blend);
}

void ParticleSpeedEmit2::Swing(Vec3 step, float blend) {
  const Vec3 heading = Normalized(WithY(step, 0));
  const Vec3 forward = GetObject().Forward();
  // Adding the camera's speed back gives the object's full speed. Moving straight ahead makes the
  // angle 0, so the swing eases back to 0.
  const float share = Clamp01(rotation_speed_ratio * (m_speed + camera_movement::s_speed) * Angle(heading, forward));
  // The sign tells the side: facing (0, 0, 1), a heading of (1, 0, 0) gives 1 and (-1, 0, 0) gives
  // -1.
  const float side = heading.x * forward.z - heading.z * forward.x > 0 ? 1 : -1;
  m_prev_rotation_y = Lerp(m_prev_rotation_y, side * share * kMaxEmitterSwing, blend);
  Object& emitter = particle_system->GetObject();
  emitter.SetLocalEuler(WithY(emitter.LocalEuler(), m_prev_rotation_y));
}

void particle_emit::Describe(Type<particle_emit>& type) {
  type.Field("particle_camera", &particle_emit::particle_camera)
      .Field("burst_particle", &particle_emit::burst_particle)
      .Field("emit_time", &particle_emit::emit_time)
      .Field("on_enable", &particle_emit::on_enable)
      .Field("on_destroy", &particle_emit::on_destroy)
      .Field("on_destroy_stop", &particle_emit::on_destroy_stop)
      .Field("on_destroy_stop_timer", &particle_emit::on_destroy_stop_timer)
      .Field("on_disable_stop", &particle_emit::on_disable_stop)
      .Watch("m_emitted", &particle_emit::m_emitted)
      .Message("OnStartEmit", &particle_emit::OnStartEmit)
      .Message("OnStopEmit", &particle_emit::OnStopEmit)
      .Message("SmoothStop", &particle_emit::SmoothStop)
      .Message("OnDestroyMy", &particle_emit::OnStopEmit);
}

void particle_emit::OnCreate() {
  if (!burst_particle) burst_particle = Get<Particles>();
}

void particle_emit::OnEnable() {
  if (on_enable) OnStartEmit();
}

void particle_emit::OnDisable() {
  if (on_disable_stop) OnStopEmit();
  // A burst's routine has ended with the object, before it could clear this.
  if (!GetObject().IsActive()) m_emitted = false;
}

void particle_emit::OnStartEmit() {
  if (emit_time > 0) {
    StartRoutine(BurstCR());
  } else if (burst_particle) {
    burst_particle->Clear();
    burst_particle->emitting = true;
  }
}

void particle_emit::OnStopEmit() {
  // A running burst ends by its own timer. Otherwise on_destroy wins over on_destroy_stop, and
  // with neither set nothing happens.
  if (m_emitted) return;
  if (on_destroy) {
    StartRoutine(BurstCR());
  } else if (on_destroy_stop) {
    SmoothStop();
  }
}

void particle_emit::SmoothStop() {
  // Particles already in the air stay, since nothing is cleared here.
  if (burst_particle) burst_particle->emitting = false;
}

Routine particle_emit::BurstCR() {
  m_emitted = true;
  if (particle_camera) particle_camera->SetActive(true);
  if (burst_particle) {
    burst_particle->Clear();
    burst_particle->GetObject().SetActive(true);
    burst_particle->emitting = true;
    co_await Seconds(emit_time);
    SmoothStop();
    co_await Seconds(kBurstLinger);
    // Checked again because the emitter may have gone during the waits.
    if (burst_particle) burst_particle->GetObject().SetActive(false);
  }
  if (particle_camera) particle_camera->SetActive(false);
  m_emitted = false;
}

void SimpleRotate::Describe(Type<SimpleRotate>& type) { type.Field("speed", &SimpleRotate::speed); }

void AutoDestroy::Describe(Type<AutoDestroy>& type) {
  type.Field("time", &AutoDestroy::time).Field("isParticleSystem", &AutoDestroy::isParticleSystem).Recyclable();
}

void AutoDestroy::OnCreate() { ps = Get<Particles>(); }

void AutoDestroy::OnFrame() {
  // The field itself is the countdown, so it no longer holds the configured time once frames have
  // run.
  if (!isParticleSystem) time -= Clock::Delta();
  if (isParticleSystem ? ps && !ps->IsBusy() : time < 0) Destroy(&GetObject());
}

void AutoDestroy::OnDisable() {
  // Being disabled counts as the end in particle mode, while in timer mode the object stays.
  if (isParticleSystem && ps) Destroy(&GetObject());
}

}  // namespace vantora

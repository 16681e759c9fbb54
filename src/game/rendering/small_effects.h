#pragma once

#include "engine/world/component.h"

namespace vantora {

class Particles;

/// Keeps a pooled object's trail from streaking between its last place and its new one.
class TrailRendererClearOnEnable : public Component {
 public:
  static void Describe(Type<TrailRendererClearOnEnable>& type) {}

  void OnEnable() override { StartRoutine(RestartCR()); }

 private:
  Routine RestartCR();
};

/// Makes an emitter follow how much faster than the camera its object moves: more, shorter-lived particles at speed.
class ParticleSpeedEmit2 : public Component {
 public:
  static void Describe(Type<ParticleSpeedEmit2>& type);

  float min_emit = 10;  ///< Particles a second.
  float max_emit = 100;
  float emit_speed_ratio = 0.02f;  ///< One over the speed that gives `max_emit`.
  float min_energy = 1;            ///< Lifetime, in seconds.
  float max_energy = 1;
  float energy_speed_ratio = 0.02f;  ///< One over the speed that gives `min_energy`.
  float min_emit_velocity = 10;
  float max_emit_velocity = 10;
  float rotation_speed_ratio = 0;  ///< How strongly the emitter swings with sideways movement.
  Ref<Particles> particle_system;

  void OnStart() override { m_prev_pos = GetObject().Position(); }
  void OnFrame() override;

 private:
  void Swing(Vec3 step, float blend);

  Vec3 m_prev_pos;
  float m_speed = 0;
  float m_speed_z = 0;
  float m_prev_rotation_y = 0;
  float m_energy = 1;
};

/// Starts and stops an emitter on messages.
class particle_emit : public Component {
 public:
  static void Describe(Type<particle_emit>& type);

  Ref<Object> particle_camera;      ///< Shown during a burst.
  Ref<Particles> burst_particle;    ///< None takes this object's.
  float emit_time = 1;              ///< Seconds of a burst; 0 emits until stopped.
  bool on_enable = false;           ///< Starts when it is enabled.
  bool on_destroy = false;          ///< Being stopped or destroyed sets off a burst,
  bool on_destroy_stop = false;     ///< or else ends the emission.
  float on_destroy_stop_timer = 0;  ///< Makes no difference: the stop is always at once.
  bool on_disable_stop = false;

  void OnStartEmit();
  void OnStopEmit();
  void SmoothStop();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine BurstCR();

  bool m_emitted = false;
};

class SimpleRotate : public Component {
 public:
  static void Describe(Type<SimpleRotate>& type);

  Vec3 speed{20, 15, 5};  ///< Degrees a second.

  void OnFrame() override { GetObject().SetLocalEuler(speed * Clock::Now()); }
};

/// Destroys its object after `time` seconds or, with `isParticleSystem`, once its particles are over.
class AutoDestroy : public Component {
 public:
  static void Describe(Type<AutoDestroy>& type);

  float time = 0;
  bool isParticleSystem = false;

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  Ref<Particles> ps;
};

}  // namespace vantora

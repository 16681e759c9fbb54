#pragma once

#include <span>

#include "engine/math/curve.h"
#include "engine/math/geometry.h"
#include "engine/math/random.h"
#include "engine/world/component.h"

namespace vantora {

/// In world space, or in the emitter's if it is local.
struct Particle {
  /// 0 when it is born, 1 when it dies.
  float Age() const { return Clamp01(1 - life / start_life); }

  Vec3 position;
  Vec3 velocity;
  float life = 0;  ///< Seconds left; 0 kills it.
  float start_life = 0;
  float size = 1;  ///< Before `size_over_life`, as the colour is before `color_over_life`.
  Color color;
  float rotation = 0;  ///< Degrees.
  float spin = 0;      ///< Degrees a second.
  std::uint32_t seed = 0;
};

/// Where particles are born and which way they set off. `Point`, `Cone` and `Box` send them along +z; `Circle` lies
/// flat and sends them outwards.
VANTORA_ENUM(EmitterShape, Point, Sphere, Hemisphere, Cone, Box, Circle);

/// Whether a call reaches the emitters on the objects below too.
enum class Reach { kOwn, kWithChildren };

/// Emits and moves particles, on the CPU and whether or not they are seen; a `ParticleRenderer` on the same object
/// draws them. Fields may be written at any time. Switching the object off stops and clears it.
class Particles : public Component {
 public:
  static void Describe(Type<Particles>& type);

  struct Burst {
    static void Describe(Type<Burst>& type);

    float time = 0;
    int count = 0;
  };

  bool play_automatically = true;  ///< Plays whenever it is switched on.
  bool loop = true;
  bool prewarm = false;  ///< Starts as if one `duration` had passed.
  float duration = 5;
  float delay = 0;
  float playback_speed = 1;
  bool world_space = true;
  int max_particles = 1000;

  bool emitting = true;  ///< Off silences the rates and bursts, but not `Emit`.
  float rate = 0;        ///< Each second.
  float rate_per_distance = 0;
  std::vector<Burst> bursts;

  EmitterShape shape = EmitterShape::Point;
  float radius = 0;
  float angle = 25;  ///< Half the opening of a cone, in degrees.
  Vec3 box = kOne;

  // At birth. A spread s makes a value up to that share smaller, at random.
  float lifetime = 5;
  float lifetime_spread = 0;
  float speed = 5;
  float speed_spread = 0;
  float size = 1;
  float size_spread = 0;
  Color color;
  float color_spread = 0;     ///< Of its brightness.
  float rotation = 0;         ///< Degrees.
  float rotation_spread = 0;  ///< Degrees either way.
  float spin = 0;             ///< Up to this many degrees a second, either way.
  float inherit_velocity = 0;

  // In flight
  float gravity = 0;  ///< Times the world's.
  Vec3 acceleration;
  float drag = 0;
  Curve size_over_life;  ///< Multiplies the size; no keys leave it alone.
  Gradient color_over_life;

  /// Starts the cycle, unless it is under way.
  void Play(Reach reach = Reach::kWithChildren);
  /// Ends emission; live particles go on.
  void Stop(Reach reach = Reach::kWithChildren);
  /// Freezes it until `Play`.
  void Pause(Reach reach = Reach::kWithChildren);
  void Clear(Reach reach = Reach::kWithChildren);
  /// Moves it on by hand, paused or not.
  void Advance(float seconds);
  /// Its cycle is under way, whether or not `emitting` is set.
  bool IsPlaying() const { return m_playing; }
  /// A particle lives, or one is still to come.
  bool IsBusy(Reach reach = Reach::kWithChildren) const;
  /// Seconds into the cycle.
  float Time() const { return m_time; }

  /// Makes room for what its rates and bursts keep alive at once, as it does when it is switched on: for an emitter
  /// that is switched on in flight, which then allocates nothing.
  void ReserveForCycle();

  /// At once, from the emitter's present pose, as far as `max_particles` allows.
  void Emit(int count);
  void Emit(const Particle& particle);

  int Count() const { return static_cast<int>(m_particles.size()); }
  /// The live array, oldest first, to read and write. Emitting may move it; the dead go at the next advance.
  std::span<Particle> All() { return m_particles; }
  std::span<const Particle> All() const { return m_particles; }

  float DrawnSize(const Particle& particle) const;
  Color DrawnColor(const Particle& particle) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  static void AdvanceAll();
  static const bool kHooked;

  template <class Action>
  void ForEach(Reach reach, Action action);
  void MoveParticles(float seconds);
  void RunCycle(float seconds);
  void EmitAlong(Vec3 travel, float seconds);
  /// Where the next particle is born and which way it goes, in the emitter's space.
  Ray Launch();
  Particle NewParticle();

  std::vector<Particle> m_particles;
  RandomSource m_random;
  bool m_playing = false;
  bool m_paused = false;
  float m_time = 0;
  float m_owed = 0;       ///< The fraction of a particle that the rates have built up.
  bool m_placed = false;  ///< `m_last_position` is of this run of the cycle.
  Vec3 m_last_position;
  Vec3 m_emitter_velocity;
  std::size_t m_running_index = 0;
};

}  // namespace vantora

/*
 * Simulates particle emitters on the CPU. Enabled emitters sit in s_running, and AdvanceAll,
 * hooked to the frame's particle phase, advances those that are neither idle nor paused. Advance
 * cuts the time into steps; in each, MoveParticles ages and moves the live particles, then
 * RunCycle moves the cycle's clock and emits what bursts and rates owe. New particles take their
 * start from Launch and their random values from the emitter's own source, which OnEnable seeds
 * from s_seeds.
 */
#include "engine/particles/particles.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/physics/physics.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

/// A longer advance is cut into steps of this length.
constexpr float kLongestStep = 0.1f;

// Each emitter here keeps its own position in m_running_index, so leaving the list needs no
// search. The two must change together.
std::vector<Particles*> s_running;
/// The systems' own source, so that how much smoke there is never changes the game's dice.
RandomSource s_seeds;

float Spread(float value, float spread, RandomSource& random) {
  // The spread only lowers the value: 10 with a spread of 0.2 falls in 8..10. A spread of 0 draws
  // no random number.
  return spread == 0 ? value : value * (1 - spread * random.Value());
}

}  // namespace

VANTORA_COMPONENT(Particles);
VANTORA_CLASS_STATE(Particles, ClassState::StartingValues(s_seeds));

// Initialising this constant is what registers AdvanceAll with the frame.
const bool Particles::kHooked = Frame::Hook(Phase::kParticles, AdvanceAll);

void Particles::Burst::Describe(Type<Burst>& type) { type.Field("time", &Burst::time).Field("count", &Burst::count); }

// Lists the settings only; live particles, the clock and the owed fraction are running state and
// stay out.
void Particles::Describe(Type<Particles>& type) {
  type.Field("play_automatically", &Particles::play_automatically)
      .Field("loop", &Particles::loop)
      .Field("prewarm", &Particles::prewarm)
      .Field("duration", &Particles::duration)
      .Field("delay", &Particles::delay)
      .Field("playback_speed", &Particles::playback_speed)
      .Field("world_space", &Particles::world_space)
      .Field("max_particles", &Particles::max_particles)
      .Field("emitting", &Particles::emitting)
      .Field("rate", &Particles::rate)
      .Field("rate_per_distance", &Particles::rate_per_distance)
      .Field("bursts", &Particles::bursts)
      .Field("shape", &Particles::shape)
      .Field("radius", &Particles::radius)
      .Field("angle", &Particles::angle)
      .Field("box", &Particles::box)
      .Field("lifetime", &Particles::lifetime)
      .Field("lifetime_spread", &Particles::lifetime_spread)
      .Field("speed", &Particles::speed)
      .Field("speed_spread", &Particles::speed_spread)
      .Field("size", &Particles::size)
      .Field("size_spread", &Particles::size_spread)
      .Field("color", &Particles::color)
      .Field("color_spread", &Particles::color_spread)
      .Field("rotation", &Particles::rotation)
      .Field("rotation_spread", &Particles::rotation_spread)
      .Field("spin", &Particles::spin)
      .Field("inherit_velocity", &Particles::inherit_velocity)
      .Field("gravity", &Particles::gravity)
      .Field("acceleration", &Particles::acceleration)
      .Field("drag", &Particles::drag)
      .Field("size_over_life", &Particles::size_over_life)
      .Field("color_over_life", &Particles::color_over_life)
      .Recyclable();
}

template <class Action>
void Particles::ForEach(Reach reach, Action action) {
  if (reach == Reach::kOwn) return action(*this);
  // A lambda cannot name itself, so it receives itself as an argument to recurse.
  const auto visit = [&](const auto& self, const Object& object) -> void {
    for (Component* component : object.Components()) {
      // One object may carry several emitters, so kWithChildren also reaches the siblings of this
      // one.
      if (auto* emitter = dynamic_cast<Particles*>(component)) action(*emitter);
    }
    for (const Object* child : object.Children()) self(self, *child);
  };
  visit(visit, GetObject());
}

void Particles::Play(Reach reach) {
  ForEach(reach, [](Particles& emitter) {
    emitter.m_paused = false;
    // The pause is lifted before this test, so Play resumes a paused cycle where it stood. The
    // exchange comes second, so that an inactive object is not marked as playing.
    if (!emitter.GetObject().IsActive() || std::exchange(emitter.m_playing, true)) return;
    // The delay is a negative clock that counts up to 0; prewarming skips it.
    emitter.m_time = emitter.prewarm ? 0 : -emitter.delay;
    emitter.m_owed = 0;
    // Forgets the position of the last run, or the first step would emit along the whole way from
    // there.
    emitter.m_placed = false;
    emitter.ReserveForCycle();
    // Needs m_playing to be set already, because Advance runs the cycle only then.
    if (emitter.prewarm) emitter.Advance(emitter.duration);
  });
}

void Particles::ReserveForCycle() {
  // Growing one particle at a time would allocate again and again over the first seconds of a fire that starts in
  // flight; room for what its rates and bursts keep alive at once takes one allocation, when it is switched on.
  constexpr int kMostReserved = 256;
  // A rate of 10 with a lifetime of 2.5 keeps 25 alive; a burst of 30 raises that to 55.
  int expected = ToInt(std::ceil(rate * lifetime));
  for (const Burst& burst : bursts) expected += burst.count;
  // How far it will travel is not known, nor how often a weapon will call `Emit` on one that has no rates.
  if (rate_per_distance > 0 || expected == 0) expected = kMostReserved;
  const auto wanted = static_cast<std::size_t>(std::clamp(expected, 0, std::min(max_particles, kMostReserved)));
  if (m_particles.capacity() < wanted) m_particles.reserve(wanted);
}

void Particles::Stop(Reach reach) {
  // The pause is cleared too, so that particles frozen in flight can finish their lives.
  ForEach(reach, [](Particles& emitter) { emitter.m_playing = emitter.m_paused = false; });
}

void Particles::Pause(Reach reach) {
  ForEach(reach, [](Particles& emitter) { emitter.m_paused = true; });
}

void Particles::Clear(Reach reach) {
  ForEach(reach, [](Particles& emitter) { emitter.m_particles.clear(); });
}

bool Particles::IsBusy(Reach reach) const {
  bool busy = false;
  // ForEach is not const, but the action takes each emitter as const and changes nothing.
  const_cast<Particles*>(this)->ForEach(reach, [&](const Particles& emitter) {
    busy |= (emitter.m_playing && emitter.emitting) || !emitter.m_particles.empty();
  });
  return busy;
}

void Particles::Advance(float seconds) {
  // 0.25 seconds run as steps of 0.1, 0.1 and about 0.05. Moving comes before emitting, so
  // newborns are not moved a second time in the step that places them.
  for (; seconds > 0; seconds -= kLongestStep) {
    MoveParticles(std::min(seconds, kLongestStep));
    if (m_playing) RunCycle(std::min(seconds, kLongestStep));
  }
  // Removes particles that were born without any life during the last step, and those killed from
  // outside when no time passes.
  std::erase_if(m_particles, [](const Particle& particle) { return !(particle.life > 0); });
}

void Particles::MoveParticles(float seconds) {
  const Vec3 fall = Physics::kGravity * gravity;
  // Local particles live in the emitter's space, so the world's fall is turned into it. The
  // acceleration is taken as already being in the particles' space.
  const Vec3 gain =
      (acceleration + (world_space || gravity == 0 ? fall : GetObject().DirectionToLocal(fall))) * seconds;
  // A drag of 2 over 0.1 seconds keeps 0.8 of the velocity. The clamp stops a strong drag from
  // reversing it.
  const float kept = Clamp01(1 - drag * seconds);
  for (Particle& particle : m_particles) {
    particle.life -= seconds;
    particle.velocity = (particle.velocity + gain) * kept;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
  }
  // The dead must go before RunCycle, since emission counts the array against max_particles.
  std::erase_if(m_particles, [](const Particle& particle) { return !(particle.life > 0); });
}

void Particles::RunCycle(float seconds) {
  const Vec3 position = GetObject().Position();
  // The position is tracked during the delay as well, so movement before the start emits nothing.
  const Vec3 travel = std::exchange(m_placed, true) ? position - m_last_position : kZero;
  m_last_position = position;
  m_emitter_velocity = travel / seconds;

  const float from = std::exchange(m_time, m_time + seconds);
  if (m_time <= 0) return;
  if (emitting) {
    for (const Burst& burst : bursts) {
      // The start is included and the end is not, so a burst on the border of two steps fires
      // once.
      const auto is_due = [&](float time) { return from <= time && time < m_time; };
      // Catches a burst just past the wrap: with a duration of 5, a step from 4.95 to 5.05 fires
      // the burst at 0, and the next step starts after it.
      if (is_due(burst.time) || (loop && is_due(burst.time + duration))) Emit(burst.count);
    }
    EmitAlong(travel, seconds);
  }
  if (m_time < duration) return;
  m_playing = loop;
  m_time = loop ? Repeat(m_time, duration) : duration;
}

void Particles::EmitAlong(Vec3 travel, float seconds) {
  // At 30 a second, a step of 0.05 owes 1.5: one is born now and the half carries over to the next
  // step.
  m_owed += rate * seconds + rate_per_distance * Length(travel);
  const int count = std::min(ToInt(m_owed), max_particles - Count());
  // Drops whole particles even where the limit refused them, so no backlog bursts out once there
  // is room.
  m_owed -= std::trunc(m_owed);
  // Each is born at its own moment of the step, or a fast emitter would leave clumps.
  for (int i = count - 1; i >= 0; --i) {
    // Four births get 0.75, 0.5, 0.25 and 0 of the step; counting down keeps the array oldest
    // first.
    const float ago = static_cast<float>(i) / static_cast<float>(count);
    Particle particle = NewParticle();
    // Moves it along its own path for the time since birth and, in world space, back to where the
    // emitter was then. Local particles follow the emitter anyway.
    particle.position += particle.velocity * (ago * seconds) - (world_space ? travel * ago : kZero);
    m_particles.push_back(particle);
  }
}

Ray Particles::Launch() {
  switch (shape) {
    case EmitterShape::Point: break;
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      Vec3 outwards = m_random.OnUnitSphere();
      if (shape == EmitterShape::Hemisphere) outwards.z = std::abs(outwards.z);
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly: 1/8 maps
      // to half the radius, which encloses 1/8 of the volume.
      return {outwards * radius * std::cbrt(m_random.Value()), outwards};
    }
    case EmitterShape::Cone: {
      const Vec2 spot = m_random.InsideUnitCircle();
      const float lean = angle * kDegToRad;
      // The same spot sets place and lean: the centre goes straight along +z, and a spot at
      // distance 1 leans by the full angle.
      return {Vec3(spot * radius, 0), Vec3(spot * std::sin(lean), std::cos(lean))};
    }
    case EmitterShape::Box:
      return {(Vec3{m_random.Value(), m_random.Value(), m_random.Value()} - 0.5f) * box, kForward};
    case EmitterShape::Circle: {
      const Vec2 spot = m_random.InsideUnitCircle();
      return {Vec3(spot.x, 0, spot.y) * radius, Vec3(spot.x, 0, spot.y)};
    }
  }
  return {kZero, kForward};
}

Particle Particles::NewParticle() {
  const Ray launch = Launch();
  Particle particle{.position = launch.origin, .velocity = launch.direction * Spread(speed, speed_spread, m_random)};
  // Local particles already move with the object, so only those in world space inherit its
  // velocity.
  if (world_space) {
    particle.position = GetObject().PointToWorld(particle.position);
    particle.velocity = GetObject().DirectionToWorld(particle.velocity) + m_emitter_velocity * inherit_velocity;
  }
  particle.life = particle.start_life = Spread(lifetime, lifetime_spread, m_random);
  particle.size = Spread(size, size_spread, m_random);
  // One factor scales the whole colour, so its channels keep their proportions; the alpha is then
  // put back.
  particle.color = (color * Spread(1, color_spread, m_random)).WithAlpha(color.a);
  particle.rotation = rotation + m_random.Real(-rotation_spread, rotation_spread);
  particle.spin = m_random.Real(-spin, spin);
  particle.seed = m_random.Bits();
  return particle;
}

void Particles::Emit(int count) {
  // The room is worked out once, up front; a full emitter or a negative count emits nothing.
  for (count = std::min(count, max_particles - Count()); count > 0; --count) m_particles.push_back(NewParticle());
}

void Particles::Emit(const Particle& particle) {
  if (Count() < max_particles) m_particles.push_back(particle);
}

float Particles::DrawnSize(const Particle& particle) const {
  return size_over_life.keys.empty() ? particle.size : particle.size * size_over_life.Evaluate(particle.Age());
}

Color Particles::DrawnColor(const Particle& particle) const {
  return particle.color * color_over_life.Evaluate(particle.Age());
}

void Particles::OnEnable() {
  m_random = RandomSource(s_seeds.Bits());
  m_running_index = s_running.size();
  s_running.push_back(this);
  ReserveForCycle();
  if (play_automatically) Play(Reach::kOwn);
}

void Particles::OnDisable() {
  // The last emitter takes over this slot, so its index is updated before the list shrinks.
  // Removing the first of three moves the third to index 0. If this one is last, both assignments
  // change nothing.
  s_running.back()->m_running_index = m_running_index;
  s_running[m_running_index] = s_running.back();
  s_running.pop_back();
  Stop(Reach::kOwn);
  Clear(Reach::kOwn);
}

void Particles::AdvanceAll() {
  // Nothing called from this loop may enable or disable an emitter, because that would change the
  // list while it is being walked.
  for (Particles* emitter : s_running) {
    const bool idle = !emitter->m_playing && emitter->m_particles.empty();
    if (!idle && !emitter->m_paused) emitter->Advance(Clock::Delta() * emitter->playback_speed);
  }
}

}  // namespace vantora

// An enemy's death, its fall and its crash.

#include "engine/animation/animation.h"
#include "engine/audio/sound_source.h"
#include "engine/math/random.h"
#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "game/core/layers.h"
#include "game/destruction/crash_animation_set.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_set.h"
#include "game/destruction/explosion_set_list.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/destruction/falling_part.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

constexpr int kKillScore = 10;
// Applies when `delayed_destroy_time` is 0, and removes a wreck that has met no ground by then.
constexpr float kLongestFall = 20;  ///< Seconds.
constexpr int kFramesSteeredAfterDeath = 2;
constexpr float kSlowestSkid = 20;  ///< A slower vehicle blows up where it is.
constexpr float kSmokeOffset = 2;   ///< To one side.
constexpr std::string_view kCrashClip = "killed";

// `HitGroundCR` ends early on these layers, so a falling wreck passes other enemies and the player
// without its ground explosion.
constexpr LayerMask kFallsThrough = LayerMask::Of(kLayerPlayer, kLayerCrashingPlane, kLayerEnemy);
constexpr LayerMask kWrecksAVehicle = LayerMask::Of(kLayerEnemy, kLayerPlayer, kLayerSurface20);

/// Leaves a trail to fade where it is.
void DropSmoke(Object* smoke) {
  if (!smoke) return;
  if (const Ref<Particles> particles = smoke->Get<Particles>()) particles->Stop();
  // Detached, the smoke no longer shares the fate of the enemy, which is about to be switched off.
  smoke->SetParent(nullptr);
}

/// A dead plane's dive. It rolls away towards a point far ahead of the camera, so that it crashes in view.
class Dive {
 public:
  Dive(const Object& plane, float speed, float least_roll_gain)
      : m_heading(plane.Forward()), m_speed(0.9f * speed), m_least_roll_gain(least_roll_gain) {}

  // Turns and moves with the values of the previous step, then prepares the next. The first step
  // therefore keeps the plane's heading without any roll. Reusing the plane's own up vector lets
  // the roll add up from step to step.
  void Fly(Object& plane, float delta) {
    plane.SetRotation(LookRotation(m_heading, plane.Up()) * AngleAxis(m_roll_speed * delta, kForward));
    plane.Move(Velocity(plane) * delta);
    Steer(plane, delta);
    m_sink_speed = std::min(m_sink_speed - Physics::kGravity.y * delta, kMaxSinkSpeed);
    m_speed = std::min(m_speed + m_speed_gain * delta, kMaxSpeed);
    m_roll_speed = Clamp(m_roll_speed + m_roll_gain * delta, -kMaxRollSpeed, kMaxRollSpeed);
  }

  Vec3 Velocity(const Object& plane) const { return plane.Forward() * m_speed - kUp * m_sink_speed; }

 private:
  static constexpr float kMaxSinkSpeed = 20;
  static constexpr float kMaxSpeed = 600;
  static constexpr float kMaxRollSpeed = 180;
  static constexpr float kSteepest = -0.9f;
  static constexpr float kNoseDrop = 0.2f;
  static constexpr float kPull = 1.35f;

  void Steer(const Object& plane, float delta) {
    const Vec3 forward = plane.Forward();
    const Vec3 to_aim = Normalized(WithY(camera_movement::s_camera_pos + m_aim - plane.Position(), 0));
    // The nose drops by 0.2 a second before normalising: from -0.1, a step of 0.02 seconds gives
    // -0.104. Beyond -0.9 it is lowered no further.
    const float slope = forward.y > kSteepest ? forward.y - kNoseDrop * delta : forward.y;
    m_heading = Normalized(WithY(Lerp(forward, to_aim * kPull, delta), slope));
    // The roll direction follows the first turn and is then kept. A least gain of 60 gives 60 to
    // 120 degrees a second per second, so the limit of 180 is reached in 1.5 to 3 seconds.
    if (m_roll_gain == 0) {
      m_roll_gain = Sign(Cross(m_heading, forward).y) * Random().Real(m_least_roll_gain, 2 * m_least_roll_gain);
    }
  }

  Vec3 m_heading;
  float m_speed;
  float m_least_roll_gain;
  Vec3 m_aim{Random().Real(-300, 300), 0, Random().Real(500, 700)};  ///< From the camera.
  float m_speed_gain = Random().Real(7.5f, 10.5f);
  float m_sink_speed = 0;
  float m_roll_speed = 0;
  float m_roll_gain = 0;
};

}  // namespace

void ai_controller_spline::OnDestroyMy() {
  // Lets one death through per spawn; a repeated message would add the score and start
  // `DoDestruct` again.
  if (!std::exchange(alive, false)) return;
  HideShadowAndLights();
  SetAllActive(on_destroy_deactivate_list, false);
  if (player_controller::s_instance) player_controller::s_instance->OnAddScore(kKillScore);
  if (m_enemy_info) {
    m_enemy_info->GetObject().SetParent(nullptr);
    m_enemy_info->Unpin();
  }
  PlayDeathEffects();
  StartRoutine(DoDestruct());
}

void ai_controller_spline::HideShadowAndLights() {
  if (shadow) shadow->SetActive(false);
  SetAllActive(lights_list, false);
}

void ai_controller_spline::PlayDeathEffects() {
  if (particle_explosion) particle_explosion->Copy(GetObject().Position(), kNoRotation);
  if (sound_explosion && Listener::s_volume != 0) {
    sound_explosion->Stop();
    sound_explosion->Play();
  }
  if (explosion_set) explosion_set->PlayExplosion(GetObject(), nullptr);
  // The falling sound and the smoke trail belong to a forced late removal; `delayed_destroy_time`
  // alone does not bring them.
  if (!m_force_delayed_destroy) return;
  if (IsAirplane() && ExplosionSetList::Find()) ExplosionSetList::Find()->PlayFallingPlaneSound(GetObject());
  if (falling_particle && falling_parts.empty()) StartSmokeTrail();
}

void ai_controller_spline::StartSmokeTrail() {
  const float side = Random().Int(0, 2) == 0 ? kSmokeOffset : -kSmokeOffset;
  m_falling_particle_inst = falling_particle->Copy(GetObject().Position() + GetObject().Right() * side, kNoRotation);
  if (const Ref<Particles> particles = m_falling_particle_inst->Get<Particles>()) particles->Play();
  m_falling_particle_inst->SetParent(&GetObject());
}

void ai_controller_spline::DropSmokeTrail() { DropSmoke(m_falling_particle_inst); }

void ai_controller_spline::DropPartsSmoke() {
  for (const FallingPart* part : falling_parts) {
    if (part) DropSmoke(part->GetMainBodyParticle());
  }
}

void ai_controller_spline::StopAnimation() {
  if (const Ref<Animation> animation = Get<Animation>()) animation->Stop();
}

// Leaves the target registry first, then picks the wreck's fate: kept for good, removed after a
// wait, or removed on the next frame. During a wait, `HitGroundCR` may end things earlier.
Routine ai_controller_spline::DoDestruct() {
  RemoveFromEnemyList();
  if (particle_flames) particle_flames->SetActive(true);
  if (Hull() && crash_animation_set && !m_playing_killed_animation) PlayCrashAnimation();
  if (keep_active_on_destroy) co_return;

  if (m_force_delayed_destroy || delayed_destroy_time != 0) {
    if (IsDogFighting()) m_dog_destroyed_frames = kFramesSteeredAfterDeath;
    if (IsAirplane()) StartRoutine(AirplaneFallNewCR());
    // A set time wins: 5 waits five seconds, while 0 with a forced delay waits the full 20.
    co_await Seconds(delayed_destroy_time != 0 ? delayed_destroy_time : kLongestFall);
  }
  DropSmokeTrail();
  DropPartsSmoke();
  if (!m_enemy_info) {
    // Without `EnemyInfo` there is nothing to return it to the pool, so its whole tree is switched
    // off.
    GetObject().Root().SetActiveRecursively(false);
    co_return;
  }
  co_await NextFrame();
  m_enemy_info->DeactivateEnemy();
}

void ai_controller_spline::PlayCrashAnimation() {
  Object& self = GetObject();
  if (!self.Parent() || !Path()) return;
  const float speed = Length(Path()->GetSpeedVector());
  // Too slow for a skid, it explodes on the spot. The flag then stops later triggers from starting
  // a ground hit.
  if (speed < kSlowestSkid) {
    if (!m_explosion_volumetric) return;
    m_explosion_async = true;
    StartRoutine(m_explosion_volumetric->DoExplosionVolumetric(self.Position(), nullptr));
    return;
  }

  const CrashAnimationInfo* crash = crash_animation_set->GetCrashAnimationInfoRandom();
  const Ref<Animation> animation = Get<Animation>();
  if (!crash || !crash->crash_animation || !animation) return;
  m_playing_killed_animation = true;
  // Read before the root moves, because moving the root also turns this child. The root takes over
  // the world pose and the child is zeroed, so the crash clip plays from where the enemy died.
  const Quat rotation = self.Rotation();
  self.Root().SetPosition(self.Position());
  self.Root().SetRotation(rotation);
  self.SetLocalPosition(kZero);
  self.SetLocalRotation(kNoRotation);
  // The clip keeps pace with the enemy: a speed of 40 and a ratio of 0.05 play it at 2.
  animation->AddClip(*crash->crash_animation, kCrashClip)->speed = speed * crash->speed_ratio;
  animation->Play(kCrashClip);
}

Routine ai_controller_spline::AirplaneFallNewCR() {
  const auto next_break_up = [] { return Random().Real(2, 2.5f); };
  // A hull torque below 30 becomes the least roll gain, so 12 rolls gently; 45, or no hull at all,
  // gives 60.
  const float torque = Hull() ? Hull()->physic_torque_max : kInfinity;
  Dive dive(GetObject(), Path() ? Length(Path()->GetSpeedVector()) : 0, torque < 30 ? torque : 60);

  // The loop has no exit of its own; it runs until the component's routines end.
  for (float until_break_up = next_break_up();;) {
    // `LateUpdateInternal` stops recording this for a dead enemy, and `BlowUpAgainst` still needs
    // it.
    m_prev_pos = GetObject().Position();
    dive.Fly(GetObject(), Clock::Delta());
    if ((until_break_up -= Clock::Delta()) < 0) {
      // The path's speed is refreshed just before the hull sheds parts, since nothing else updates
      // it during the dive.
      if (Path()) Path()->SetSpeedVector(dive.Velocity(GetObject()));
      if (Hull()) Hull()->OnDestroyFallingParts();
      until_break_up = next_break_up();
    }
    co_await NextFrame();
  }
}

void ai_controller_spline::OnTriggerEnter(Collider& other) {
  if (!alive && !m_explosion_async) StartRoutine(HitGroundCR(other));
}

void ai_controller_spline::OnContact(const Contact& contact) {
  if (!contact.other) return;
  if (!alive) return OnTriggerEnter(*contact.other);
  Object& obstacle = contact.other->GetObject();
  // A living enemy gets past this only as a ground vehicle with an area explosion that touches one
  // of the wrecking layers.
  if (!m_enemy_info || IsAirplane() || !m_explosion_volumetric || !kWrecksAVehicle.Has(obstacle.Layer())) return;
  BlowUpAgainst(obstacle);
  if (Hull()) Hull()->MakePhysical();
  StopAnimation();
  HideShadowAndLights();
}

// Callers must have checked `m_explosion_volumetric`. The last movement is passed along as the
// direction of impact, and the handle lets `HitGroundCR` wait for the end.
RoutineHandle ai_controller_spline::BlowUpAgainst(Object& obstacle) {
  m_explosion_async = true;
  const Vec3 position = GetObject().Position();
  return StartRoutine(
      m_explosion_volumetric->DoExplosionVolumetricWithDecal(position, obstacle, position - m_prev_pos));
}

Routine ai_controller_spline::HitGroundCR(Ref<Collider> other) {
  const int layer = other->GetObject().Layer();
  // A kept wreck that is still skidding blows up against anything but the street layers, on which
  // it slides on.
  if (keep_active_on_destroy && m_playing_killed_animation && !street_layer_mask.Has(layer)) {
    if (m_explosion_volumetric) BlowUpAgainst(other->GetObject());
    if (Hull()) Hull()->OnGroundExplosion();
    StopAnimation();
  }
  // With a set removal time the ground is ignored, and `DoDestruct` alone removes the wreck.
  if (keep_active_on_destroy || delayed_destroy_time != 0 || kFallsThrough.Has(layer)) co_return;

  if (IsAirplane() && ExplosionSetList::Find()) ExplosionSetList::Find()->StopFallingPlaneSound(GetObject());
  if (explosion_set) explosion_set->PlayExplosion(GetObject(), other);
  DropSmokeTrail();
  if (Hull()) Hull()->OnGroundExplosion();
  DropPartsSmoke();
  // Deactivation waits for the explosion to finish; the smoke was detached earlier and stays
  // behind.
  if (m_explosion_volumetric) co_await BlowUpAgainst(other->GetObject());
  if (m_enemy_info) m_enemy_info->DeactivateEnemy();
}

}  // namespace vantora

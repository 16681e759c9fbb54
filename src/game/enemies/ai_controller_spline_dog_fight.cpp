// Dog fights. An empty guide is steered, and carries the bank; the plane follows its rotation with a lag.

#include "engine/animation/animation.h"
#include "engine/math/random.h"
#include "game/combat/weapons.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/tail_gunner_controller.h"

namespace vantora {
namespace {

using enum eDogFightType;
using enum eDogMoveType;

struct Handling {
  float speed;
  float max_bank;
  // Not degrees but a Slerp weight per second: the plane closes on its guide by delta times this,
  // and Steer turns the guide at half of it. A larger number gives a tighter turn and a shorter
  // lag.
  float turn_rate;
};

constexpr Handling HandlingOf(eDogFightType type) {
  switch (type) {
    case DFT_KAMIKADZE: return {50, 60, 6};
    case DFT_HINDENBURG: return {15, 30, 1};
    case DFT_TAILGUNNER: return {45, 75, 20};
    default: return {40, 60, 1};
  }
}

constexpr float kCruisingSpeed = 30;
constexpr float kSideExit = 100;       ///< From the middle of the rail.
constexpr float kSameLevel = 40;       ///< It fires, and counts as having overshot, only this near the player's height.
constexpr float kFiringCone = 45;      ///< Degrees.
constexpr float kBankPerTurnRate = 3;  ///< Degrees of bank for each degree a second.
constexpr float kAirshipDrop = 9;      ///< Below the player.
constexpr float kAirshipDeadZone = 10;
constexpr float kLoopRate = 180;  ///< Degrees a second.

// Ahead of the camera: a fighter that falls behind the first line flies on as far as the second.
constexpr float kNearLine = 100;
constexpr float kFarLine = 150;

constexpr float kGunnerFightTime = 5;
constexpr float kGunnerSwingTime = 2;
constexpr float kGunnerHealthFactor = 4;
constexpr float kGunnerLevelOff = -20;  ///< Heights against the gunner's.
constexpr float kGunnerPassed = 30;

float AheadOfCamera(float distance) {
  return camera_movement::s_camera_pos.z + distance + camera_movement::s_landscape_z_offset;
}

Vec3 Player() { return player_controller::GetPlayerOrTailGunnerPos(); }

}  // namespace

void ai_controller_spline::ResetDogFight() {
  if (m_dogfight_transform) {
    m_dogfight_transform->SetLocalPosition(kZero);
    m_dogfight_transform->SetLocalRotation(kNoRotation);
  }
  m_dog_fight_type = DFT_NONE;
  m_dog_move_type = DOG_MOVE_NORMAL;
  m_dog_fight_time = m_dog_fight_start_delay = m_dog_tilt_angle = m_dog_move_timer = 0;
  m_dog_destroyed_frames = 0;
  m_dog_speed = kCruisingSpeed;
  m_tailgunner_check_done = false;
}

void ai_controller_spline::UseHandlingOf(eDogFightType type) {
  const Handling handling = HandlingOf(type);
  m_dog_speed = handling.speed;
  m_dog_tilt_angle_max = handling.max_bank;
  m_dog_angle_speed = handling.turn_rate;
}

void ai_controller_spline::StartDogFight(eDogFightType type, float fight_time, float start_delay) {
  m_dog_fight_type = m_dogfight_transform ? type : DFT_NONE;
  m_dog_fight_time = fight_time;
  m_dog_fight_start_delay = start_delay;
  UseHandlingOf(type);
}

// While the player mans the tail gun, one in every few passing planes leaves its path and comes for the gunner.
void ai_controller_spline::DrawForTailGunner() {
  if (globals::s_gameplay_type != eGameplayType::GT_TAIL_GUNNER || m_tailgunner_check_done) return;
  SplineControllerEx* path = Path();
  if (IsDogFighting() || !m_dogfight_transform || !path || path->IsFollowingCamera() || path->GetAnimationTime() <= 1)
    return;
  m_tailgunner_check_done = true;
  // The planes share this count. With s_dogfight_freq at 3, two planes bring it to 2 and 1 and fly
  // on, and the third brings it to 0 and is drawn.
  if (--TailGunnerController::s_dogfight_cnt > 0) return;
  TailGunnerController::s_dogfight_cnt = TailGunnerController::s_dogfight_freq;

  path->SetDogFight(true);
  StopAnimation();
  if (Hull()) Hull()->SetProlongHealthMultiplyer(kGunnerHealthFactor);
  m_dogfight_transform->SetPosition(GetObject().Position());
  m_dogfight_transform->SetRotation(GetObject().Rotation());
  StartDogFight(DFT_TAILGUNNER, kGunnerFightTime, 0);
  // StartDogFight has just put 45 into m_dog_speed. It is passed on as the target before the
  // routine overwrites the member with the speed the plane had on its path.
  StartRoutine(DogFightSpeedLerpCR(Length(path->GetSpeedVector()), m_dog_speed, 1));
}

Routine ai_controller_spline::DogFightSpeedLerpCR(float from, float to, float length) {
  m_dog_speed = from;
  // The path's speed is kept for a second first. From 25 to 45 with a length of 1, the speed is
  // about 35 after 1.5 seconds and 45 after 2.
  co_await Seconds(1);
  for (float left = length; left > 0;) {
    m_dog_speed = SmoothStep(from, to, 1 - left / length);
    left -= Clock::Delta();
    co_await NextFrame();
  }
  m_dog_speed = to;
}

// One frame of the fight: sets m_dog_fight_dir, turns the guide towards it and moves the plane.
// During a manoeuvre the routine turns the guide, while this method still moves the plane after
// it.
void ai_controller_spline::DogFightUpdate() {
  const float delta = Clock::Delta();
  if (WaitsForDogFight(delta)) return;
  const Vec3 player = Player();
  const Vec3 position = GetObject().Position();
  m_dog_fight_time -= delta;

  if (m_dog_move_type == DOG_MOVE_NORMAL) m_dog_fight_dir = player - position;
  if (m_dog_fight_type == DFT_TAILGUNNER) {
    if (!AimAtTailGunner(player)) return RemoveFromPlay(GetObject(), m_enemy_info);
  } else if (m_dog_fight_time < kDogFightLeavingTime) {
    m_dog_move_type = DOG_MOVE_LEAVING;
    // Leaves by the side it is already on: from x = -20 it heads for x = -100, at the player's
    // height.
    m_dog_fight_dir = WithX(player, Sign(position.x) * kSideExit) - position;
  }

  // A direction of almost no length cannot be normalized, and in a frame without time BankIntoTurn
  // would divide by zero.
  if (LengthSq(m_dog_fight_dir) > 0.05f && delta != 0) {
    if (m_dog_move_type == DOG_MOVE_NORMAL) ChooseManoeuvre(player);
    // Tested again, since ChooseManoeuvre may have started a routine that sets the type and turns
    // the guide itself.
    if (m_dog_move_type == DOG_MOVE_NORMAL || m_dog_move_type == DOG_MOVE_LEAVING) Steer(delta);
  }
  FlyAfterGuide(player, delta);
  if (m_dog_fight_time <= 0 && std::abs(GetObject().Position().x) > kSideExit)
    RemoveFromPlay(GetObject(), m_enemy_info);
}

bool ai_controller_spline::WaitsForDogFight(float delta) {
  if (m_dog_fight_start_delay == 0) return false;
  m_dog_fight_start_delay = std::max(m_dog_fight_start_delay - delta, 0.f);
  if (m_dog_fight_start_delay != 0) return true;
  // Reached once, in the frame in which the delay runs out; the fight begins in that same frame.
  if (m_enemy_info) m_enemy_info->GetObject().SetParent(nullptr);
  return false;
}

// False once the pass is over.
bool ai_controller_spline::AimAtTailGunner(Vec3 gunner) {
  const Vec3 forward = GetObject().Forward();
  const float height = GetObject().Position().y - gunner.y;
  // The swing takes the first two of the five seconds. With 4 seconds left, swing_left is 1 and
  // the direction lies halfway between the nose and the gunner.
  const float swing_left = m_dog_fight_time - (kGunnerFightTime - kGunnerSwingTime);
  if (swing_left > 0) m_dog_fight_dir = Slerp(forward, Normalized(m_dog_fight_dir), 1 - swing_left / kGunnerSwingTime);
  // From 20 below the gunner upwards the plane holds its heading and no longer turns towards the
  // gunner. The pass ends above 30, or when the time is up.
  if (height > kGunnerLevelOff) m_dog_fight_dir = forward;
  if (m_dog_fight_time > 0 && height <= kGunnerPassed) return true;
  m_dog_fight_time = 0;
  return false;
}

void ai_controller_spline::ChooseManoeuvre(Vec3 player) {
  const Vec3 position = GetObject().Position();
  const Vec3 forward = GetObject().Forward();
  const bool fighter = m_dog_fight_type == DFT_AIRPLANE;
  constexpr float kNose = 10;
  constexpr float kLookAhead = 30;
  if (fighter && Physics::CastRay({position + forward * kNose, forward}, kLookAhead, kEnemyMask, m_raycast_hit)) {
    StartRoutine(DogFightAvoidCR());
    return;
  }
  // A dot product under -0.6 puts the player more than about 127 degrees off the nose. Airships,
  // with their speed of 15, fail the speed test.
  const bool overshot = m_dog_speed > 20 && Dot(forward, Normalized(m_dog_fight_dir)) < -0.6f &&
                        std::abs(position.y - player.y) < kSameLevel;
  if (overshot || (fighter && position.z < AheadOfCamera(kNearLine))) TurnBack();
}

void ai_controller_spline::TurnBack() {
  if (m_dog_fight_type == DFT_TAILGUNNER) return;
  bool loops = m_dog_fight_type == DFT_KAMIKADZE;
  if (m_dog_fight_type == DFT_AIRPLANE) {
    // No two loops in a row: a loop sets s_dog_loops_cnt to 1, so the next turn flies forward and
    // sets it back to 0. Behind the near line the plane has to gain distance first and does not
    // loop.
    loops = s_dog_loops_cnt == 0 && GetObject().Position().z > AheadOfCamera(kNearLine);
    s_dog_loops_cnt = loops;
  }
  StartRoutine(loops ? DogFightLoopCR() : DogFightForwardCR());
}

void ai_controller_spline::Steer(float delta) {
  const bool airship = m_dog_fight_type == DFT_HINDENBURG;
  // The direction is not normalized yet, so its length is a distance. As FlyAfterGuide keeps the
  // airship 9 below the player, a limit of 10 leaves about 4.4 on the level (100 - 81 = 19).
  if (!airship || LengthSq(m_dog_fight_dir) > Square(kAirshipDeadZone)) {
    m_dog_fight_dir = Normalized(airship ? WithY(m_dog_fight_dir, 0) : m_dog_fight_dir);
    TurnGuide(delta * m_dog_angle_speed / 2);
  }
  // For the gunner's attackers just the change of heading counts, or a change of pitch would bank
  // them too.
  BankIntoTurn(m_dog_tilt_angle_max, m_dog_fight_type == DFT_TAILGUNNER);
  RollGuide(m_dog_tilt_angle);
}

void ai_controller_spline::FlyAfterGuide(Vec3 player, float delta) {
  Object& self = GetObject();
  self.SetRotation(Slerp(self.Rotation(), m_dogfight_transform->Rotation(), delta * m_dog_angle_speed));
  self.MoveLocal(kForward * delta * m_dog_speed);
  if (m_dog_fight_type == DFT_HINDENBURG) self.SetPosition(WithY(self.Position(), player.y - kAirshipDrop));
  if (!active_weapons) return;
  active_weapons->EnableShooting(m_dog_move_type != DOG_MOVE_LEAVING && m_angle_to_target > 0 &&
                                 m_angle_to_target < kFiringCone &&
                                 std::abs(self.Position().y - player.y) < kSameLevel);
}

// To be followed by BankIntoTurn, which needs the old heading saved here, and then by RollGuide:
// LookRotation works from the direction alone, so the guide loses its roll.
void ai_controller_spline::TurnGuide(float rate) {
  m_prev_dir = m_dogfight_transform->Forward();
  m_angle_to_target = Angle(m_prev_dir, m_dog_fight_dir);
  m_dogfight_transform->SetRotation(LookRotation(Slerp(m_prev_dir, m_dog_fight_dir, rate)));
}

void ai_controller_spline::BankIntoTurn(float limit, bool flat) {
  const float delta = Clock::Delta();
  const Vec3 now = m_dogfight_transform->Forward();
  const float turned = flat ? Angle(WithY(now, 0), WithY(m_prev_dir, 0)) : Angle(now, m_prev_dir);
  const float side = Cross(now, m_prev_dir).y > 0 ? 1 : -1;
  // At 60 frames a second, 0.25 degrees turned in a frame make 15 a second and ask for a bank of
  // 45. A frame covers a thirtieth of the way, 1.5 degrees from level. The delta must not be 0.
  m_dog_tilt_angle = Clamp(Lerp(m_dog_tilt_angle, side * kBankPerTurnRate * turned / delta, 2 * delta), -limit, limit);
}

void ai_controller_spline::RollGuide(float degrees) {
  m_dogfight_transform->SetLocalEuler(WithZ(m_dogfight_transform->LocalEuler(), degrees));
}

void ai_controller_spline::EndManoeuvre() {
  m_dog_move_timer = 0;
  // DogFightUpdate may have set DOG_MOVE_LEAVING while the routine ran, and a leaving plane must
  // not go back to the fight.
  if (m_dog_move_type != DOG_MOVE_LEAVING) m_dog_move_type = DOG_MOVE_NORMAL;
}

// A full roll, over or under the obstacle.
Routine ai_controller_spline::DogFightAvoidCR() {
  constexpr float kLength = 1.5f;
  constexpr float kSlope = 0.75f;
  constexpr float kLevelBand = 10;
  m_dog_move_type = DOG_MOVE_AVOID;
  const Vec3 position = GetObject().Position();
  const float height = position.y - Player().y;
  // Goes towards the player's level: down if more than 10 above it, up if more than 10 below, at
  // random in between.
  const bool dives = std::abs(height) > kLevelBand ? height > 0 : Random().Int(0, 2) == 0;
  m_dog_fight_dir =
      Normalized(WithY(Normalized(m_raycast_hit.object->Position() - position), dives ? -kSlope : kSlope));

  for (m_dog_move_timer = kLength; m_dog_move_timer > 0 && alive;) {
    if (const float delta = Clock::Delta(); delta != 0) {
      TurnGuide(2 * delta);
      BankIntoTurn(HandlingOf(DFT_AIRPLANE).max_bank);
      // Falls from 360 to 0 as the timer runs out, with 180 at half time, so the roll starts and
      // ends upright.
      RollGuide(SmoothStep(m_dog_move_timer / kLength) * 360 + m_dog_tilt_angle);
      m_dog_move_timer -= delta;
    }
    co_await NextFrame();
  }
  EndManoeuvre();
}

// Levels the wings and pulls half a loop; then rolls upright if it faces the player, and else pulls the other half.
Routine ai_controller_spline::DogFightLoopCR() {
  constexpr float kLevellingTime = 0.3f;
  const Ref<Object> guide = m_dogfight_transform;
  const auto turn_about = [&](Vec3 axis) {
    guide->RotateLocal(AngleAxis(-kLoopRate * Clock::Delta(), axis));
    m_dog_move_timer -= Clock::Delta();
  };
  m_dog_move_type = DOG_MOVE_LOOPBACK;

  const float bank = m_dog_tilt_angle;
  for (m_dog_move_timer = kLevellingTime; m_dog_move_timer > 0 && alive;) {
    m_dog_tilt_angle = SmoothStep(m_dog_move_timer / kLevellingTime) * bank;
    RollGuide(m_dog_tilt_angle);
    m_dog_move_timer -= Clock::Delta();
    co_await NextFrame();
  }
  for (m_dog_move_timer = 1; m_dog_move_timer > 0 && alive;) {
    turn_about(kRight);
    co_await NextFrame();
  }

  const bool faces_away = Dot(guide->Forward(), Player() - GetObject().Position()) < 0;
  const auto goes_on = [&] {
    // The second half also starts out level, so a test for level flight alone would end it at
    // once. It first turns for half a second, 90 degrees, and then on, past the timer if need be,
    // until the nose is within about 11.5 degrees of level.
    return faces_away ? m_dog_move_timer > 0.5f || std::abs(guide->Forward().y) > 0.2f : m_dog_move_timer > 0;
  };
  for (m_dog_move_timer = 1; alive && goes_on();) {
    turn_about(faces_away ? kRight : kForward);
    co_await NextFrame();
  }
  // Reads the roll back as a signed angle, 350 becoming -10, so that BankIntoTurn carries on from
  // where the guide really is.
  m_dog_tilt_angle = DeltaAngle(0, guide->LocalEuler().z);
  EndManoeuvre();
}

// Gains distance up the screen for another pass, keeping clear of the player and of the edges.
Routine ai_controller_spline::DogFightForwardCR() {
  constexpr float kLongest = 10;
  constexpr float kEdge = 70;
  constexpr float kClearance = 20;
  constexpr float kClimbSpan = 10;
  m_dog_move_type = DOG_MOVE_FORWARD;

  // A leaving plane is steered by DogFightUpdate, so this routine has to let go of the guide.
  for (m_dog_move_timer = kLongest; m_dog_move_timer > 0 && alive && m_dog_move_type != DOG_MOVE_LEAVING;) {
    const Vec3 position = GetObject().Position();
    const Vec3 to_player = Player() - position;
    // Also ends once the plane is no longer ahead of the player. Flying on to 150, when fighters
    // are sent here below 100, keeps them from being sent forward again at once.
    if (position.z >= AheadOfCamera(kFarLine) || to_player.z >= 0) break;
    if (const float delta = Clock::Delta(); delta != 0) {
      Vec3 wanted = kForward;
      if (m_dog_fight_type != DFT_HINDENBURG) wanted.y = Clamp(to_player.y / kClimbSpan, -1, 1);
      // The edge comes first: past 70 the plane turns inwards, even if that brings it nearer the
      // player. Otherwise, with the player 12 to one side, it turns to the other.
      if (std::abs(position.x) > kEdge) {
        wanted.x = -Sign(position.x);
      } else if (std::abs(to_player.x) < kClearance) {
        wanted.x = -Sign(to_player.x);
      }
      m_dog_fight_dir = Normalized(wanted);
      TurnGuide(0.75f * delta);
      BankIntoTurn(m_dog_tilt_angle_max);
      RollGuide(m_dog_tilt_angle);
      m_dog_move_timer -= delta;
    }
    co_await NextFrame();
  }
  EndManoeuvre();
}

}  // namespace vantora

/*
 * Flies the plane by planning a short way ahead. On every fourth frame of flight it lists threats
 * and targets afresh, picks a place on the screen to be, scores 25 stick plans against both and
 * pushes the cheapest. `Look` must run before `Steer`, which reads the lists that it leaves. When
 * flight stops the frame count returns to zero, so the next flight begins with a look and a search
 * for emitters.
 */
#include "drive/pilot.h"

#include "engine/input/input.h"
#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/combat/bullet.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/particle_damage.h"
#include "game/core/missions.h"
#include "game/destruction/bonus_particler.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/boss_health_mp.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

constexpr int kFramesPerDecision = 4;
// Kept a multiple of `kFramesPerDecision`, since the search happens inside a look: 30 would fall
// due only every 60 frames.
constexpr int kFramesPerSearch = 32;
constexpr int kFramesPerBomb = 40;
constexpr float kSightRange = 260;
constexpr float kForesight = 0.8f;  ///< Seconds.
constexpr int kForesightSteps = 12;
constexpr float kCruiseHeight = 0.18f;  ///< Of the screen.
constexpr float kShotSpeed = 250;       ///< Roughly, for leading a target.
constexpr int kPlayerLayer = 10;

// Guards the rest of `Act` too, which uses the player and the camera without testing them again.
bool IsFlying() {
  const Ref<player_controller> player = player_controller::s_instance;
  return player && player->IsRunning() && player->alive && !player_controller::s_paused &&
         !Missions::IsMainMenuLoaded() && camera_movement::s_camera;
}

Vec2 OnScreen(Vec3 point) { return Vec2(camera_movement::s_camera->WorldToScreen(point)); }

Vec3 OnFlightPlane(Vec2 screen_point) {
  const Ray ray = camera_movement::s_camera->ScreenRay(screen_point);
  float distance = 0;
  return player_controller::s_player_plane.Cast(ray, distance) ? ray.At(distance) : player_controller::s_player_pos;
}

Vec2 WithinReach(Vec2 point) {
  return {Clamp(point.x, player_controller::s_min_touch_pos_x, player_controller::s_max_touch_pos_x),
          Clamp(point.y, 0, player_controller::s_max_touch_pos_y)};
}

void Tap(Key key) {
  InputFeed::SetKey(key, true);
  InputFeed::SetKey(key, false);
}

void PushStick(Vec2 stick) {
  InputFeed::SetAnalog(Analog::LeftStickX, stick.x);
  InputFeed::SetAnalog(Analog::LeftStickY, stick.y);
}

}  // namespace

void Pilot::Act() {
  if (!IsFlying()) return LetGo();
  if (m_frame % kFramesPerDecision == 0) {
    Look();
    Steer();
  }
  UseWeapons();
  ++m_frame;
}

void Pilot::LetGo() {
  // Centres the stick once, on leaving flight, so that later frames do not overwrite stick input
  // from elsewhere.
  if (std::exchange(m_frame, 0) > 0) PushStick({0, 0});
  m_seen_now.clear();
}

void Pilot::Look() {
  // The floor of a millisecond keeps the divisions by this finite when two looks share a time.
  m_since_look = std::max(Clock::RealTime() - std::exchange(m_last_look, Clock::RealTime()), 1e-3f);
  const Vec3 camera = camera_movement::s_camera_pos_without_player_offset;
  m_camera_velocity = (camera - std::exchange(m_last_camera, camera)) / m_since_look;
  m_seen_before.swap(m_seen_now);
  m_seen_now.clear();
  m_threats.clear();
  m_targets.clear();
  SeeShots();
  SeeEnemies();
}

// Gets velocity from the change since the last look: 0.5 units in four frames at 60 a second is
// 7.5 units a second, less the camera's own. Things are told apart by address, and one that the
// last look did not see is taken to move with the camera.
Pilot::Sighting Pilot::Track(const Referable& thing, Vec3 position, float radius) {
  m_seen_now[&thing] = position;
  const auto before = m_seen_before.find(&thing);
  const bool known = before != m_seen_before.end();
  return {position, known ? (position - before->second) / m_since_look - m_camera_velocity : kZero, radius};
}

void Pilot::SeeShots() {
  for (const bullet* shot : BulletsManager::InFlight()) {
    if (!shot || !shot->layer_mask.Has(kPlayerLayer)) continue;
    m_threats.push_back(Track(*shot, shot->GetObject().Position(), shot->hit_radius));
  }
  if (m_frame % kFramesPerSearch == 0) {
    m_hostile_emitters.clear();
    for (const auto& damage : FindAllInScene<particle_damage_23>())
      m_hostile_emitters.push_back(damage->Get<Particles>());
  }
  for (const Particles* emitter : m_hostile_emitters) {
    if (!emitter) continue;
    // Scaled by the game's clock to match `Track`, which measures in real time.
    for (const Particle& shot : emitter->All())
      m_threats.push_back({shot.position, shot.velocity * Clock::Scale() - m_camera_velocity});
  }
}

void Pilot::SeeEnemies() {
  std::vector<Ref<Collider>> colliders;
  Physics::OverlapSphere(player_controller::s_player_pos, kSightRange, LayerMask::Of(9, 12), colliders);
  m_sees_boss = false;
  for (const Collider* collider : colliders) {
    const Bounds box = collider->WorldBounds();
    const Ref<destroyable> owner = collider->GetObject().GetAbove<destroyable>();
    // The box must come within 3 units of the flight height: with its centre at 10 and a half
    // height of 2, a plane at 14 is level with it, since 4 < 5.
    const bool level = std::abs(box.center.y - player_controller::s_player_height) < box.extents.y + 3;
    if (!level || !owner || owner->GetHealth() <= 0) continue;
    const Sighting enemy = Track(*collider, box.center, std::max(box.extents.x, box.extents.z));
    if (owner->take_player_health > 0 && &owner->GetObject() == &collider->GetObject()) m_threats.push_back(enemy);
    // An enemy that cannot be hurt now may still be a threat, but is no target.
    if (!owner->IsVulnerable()) continue;
    m_targets.push_back(enemy);
    m_sees_boss |= owner->GetObject().GetAbove<BossHealthMp>() && OnScreen(box.center).y < Screen::Size().y;
  }
}

// Weighs targets and pickups by one measure, effort in pixels, and takes the least. A target 200
// aside at height 500 costs 200 + 150 = 350 and beats one 100 aside at height 900, which costs
// 370. A pickup counts half its distance, so one 600 away beats both.
Vec2 Pilot::ChooseGoal() const {
  const Vec2 screen = Screen::Size();
  const Vec2 here = OnScreen(player_controller::s_player_pos);
  // With nothing to do it weaves, as people do.
  Vec2 goal = Vec2(0.5f + 0.2f * std::sin(Clock::RealTime()), kCruiseHeight) * screen;
  float best = kInfinity;
  const auto consider = [&](Vec2 place, float effort) {
    if (effort < best) std::tie(goal, best) = std::pair(place, effort);
  };
  for (const Sighting& target : m_targets) {
    const float flight = Distance(target.position, player_controller::s_player_pos) / kShotSpeed;
    const Vec2 aim = OnScreen(target.position + target.velocity * flight);
    const bool in_view = aim.x > 0 && aim.x < screen.x && aim.y < screen.y;
    if (in_view && aim.y > kCruiseHeight * screen.y)
      consider({aim.x, kCruiseHeight * screen.y}, std::abs(aim.x - here.x) + 0.3f * aim.y);
  }
  if (const Ref<BonusParticler> pickups = BonusParticler::s_instance) {
    for (const Particle& pickup : pickups->Get<Particles>()->All()) {
      const Vec2 place = OnScreen(pickup.position);
      if (place.y > 0 && place.y < 0.5f * screen.y) consider(place, 0.5f * Distance(place, here));
    }
  }
  return WithinReach(goal);
}

float Pilot::Cost(Vec2 stick, float hold, Vec2 goal) const {
  constexpr float kHitCost = 12;
  constexpr float kWariness = 5;  ///< The room that it likes to leave around a shot.
  const player_controller& player = *player_controller::s_instance;
  Vec2 place;
  float cost = 0;
  for (int step = 1; step <= kForesightSteps; ++step) {
    const float time = kForesight * static_cast<float>(step) / kForesightSteps;
    place = WithinReach(Vec2(player.GetScreenPos()) + stick * player.acceleration_tilt * std::min(time, hold));
    const Vec3 plane = OnFlightPlane(place);
    for (const Sighting& threat : m_threats) {
      const float gap = Distance(plane, threat.position + threat.velocity * time) - threat.radius -
                        player_controller::s_player_hit_radius;
      // Counts from five units away, more steeply as the gap closes, and less the later it comes:
      // a gap of 2.5 adds 3 / 3 = 1 at the first step but 3 / 14, about 0.21, at the last.
      cost += kHitCost * Square(Clamp01(1 - gap / kWariness)) / static_cast<float>(step + 2);
    }
  }
  return cost + Distance(place, goal) / Screen::Size().y;
}

// Compares staying put with eight directions at three holds each. A tie keeps the earlier plan, so
// it moves only where that gains something. The hold only shapes the forecast: the next decision,
// four frames on, plans anew.
void Pilot::Steer() {
  const Vec2 goal = ChooseGoal();
  Vec2 best_stick;
  float best_cost = Cost(best_stick, 0, goal);
  for (int direction = 0; direction < 8; ++direction) {
    const float angle = static_cast<float>(direction) * kPi / 4;
    const Vec2 stick(std::cos(angle), std::sin(angle));
    for (const float hold : {0.07f, 0.2f, 0.45f}) {
      if (const float cost = Cost(stick, hold, goal); cost < best_cost)
        std::tie(best_stick, best_cost) = std::pair(stick, cost);
    }
  }
  PushStick(best_stick);
}

void Pilot::UseWeapons() {
  // First true on the 40th frame of flight, then every 40 frames.
  if (m_frame % kFramesPerBomb != kFramesPerBomb - 1) return;
  Tap(Key::Space);
  if (m_sees_boss) Tap(Key::X);
}

}  // namespace vantora

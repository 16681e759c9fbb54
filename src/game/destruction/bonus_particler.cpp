/*
 * Keeps the pickups in a fixed array and draws them through one particle emitter, with one
 * particle for each pickup. A frame pulls them toward the player, collects at most one, drops
 * those that the camera has passed, and then animates the rest. WriteParticles copies the array to
 * the emitter, so the array is what counts and the particles only show it. OnStart has to find the
 * emitter and fill the look tables before the first pickup is emitted. The object outlives the
 * scene, so DeactivateOnLevelExit has to empty it between levels.
 */
#include "game/destruction/bonus_particler.h"

#include <limits>

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/sound_manager_qyr.h"
#include "game/destruction/damage_projector.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievements.h"

namespace vantora {

namespace {

using enum eBonusType;

constexpr float kReach = 10;
constexpr float kPassedDistance = 5;
constexpr float kAutoPickUpAge = 1;
constexpr float kSpriteCycle = 0.83333f;
constexpr float kSpriteFrame = 0.1666667f;
/// The part of the screen's width, and the top of its height, that a pickup kept in view stays within.
constexpr float kInViewLow = 0.1f;
constexpr float kInViewHigh = 0.9f;

bool IsPlayerAlive() { return player_controller::s_instance && player_controller::s_instance->alive; }

bool IsTailGunner() { return globals::s_gameplay_type == eGameplayType::GT_TAIL_GUNNER; }

/// Whether the look is that of the pickup; a coin that is worth half may also take the look of its half coin.
bool IsLookOf(eBonusType look, eBonusType bonus) {
  if (look == bonus) return true;
  if (bonus < BONUS_COIN_10 || bonus > BONUS_COIN_200 || !globals::HasHalfCoins()) return false;
  // Relies on the half coins being declared in the same order as the whole ones, so that
  // BONUS_COIN_10 maps to BONUS_COIN_5_HALF and the rest follow at the same distance.
  return Ordinal(look) == Ordinal(bonus) - Ordinal(BONUS_COIN_10) + Ordinal(BONUS_COIN_5_HALF);
}

/// Pickups can leave the screen at the bottom only.
Vec3 KeptInView(Vec3 position) {
  // The bottom is left open so that the camera can pass a pickup and DropPassed can remove it.
  // Without a point on the plane only the height is corrected.
  return SeenOnFlightPlane(position, 0, -std::numeric_limits<float>::infinity())
      .value_or(WithY(position, player_controller::s_player_height));
}

}  // namespace

// Projects the position to the screen, clamps it there and follows the view ray back to the flight
// plane. With a raise of 0.035 and a lowest of 0.2, a point at x 0.95 and y 0.1 moves to 0.9 and
// 0.2. Empty without a camera or where the ray misses the plane.
std::optional<Vec3> SeenOnFlightPlane(Vec3 position, float raise, float lowest) {
  const Camera* camera = camera_movement::s_camera;
  if (!camera) return std::nullopt;
  const Vec3 view = camera->WorldToViewport(position);
  return Intersect(
      camera->ViewportRay({Clamp(view.x, kInViewLow, kInViewHigh), Clamp(view.y + raise, lowest, kInViewHigh)}),
      player_controller::s_player_plane);
}

VANTORA_COMPONENT(BonusParticler);
VANTORA_CLASS_STATE(BonusParticler,
                    ClassState::StartingValues(BonusParticler::s_instance, BonusParticler::s_auto_pick_up_airplane));

void BonusParticler::Describe(Type<BonusParticler>& type) {
  type.Field("sound_pick", &BonusParticler::sound_pick)
      .Field("bonus_info", &BonusParticler::bonus_info)
      .Watch("m_bonus_cnt", &BonusParticler::m_bonus_cnt)
      .Static("s_auto_pick_up_airplane", &s_auto_pick_up_airplane);
}

void BonusParticler::BonusInfo::Describe(Type<BonusInfo>& type) {
  type.Field("particle_pick_up", &BonusParticler::BonusInfo::particle_pick_up)
      .Field("particle_color", &BonusParticler::BonusInfo::particle_color)
      .Field("bonus_type", &BonusParticler::BonusInfo::bonus_type)
      .Field("texture_offset", &BonusParticler::BonusInfo::texture_offset);
}

void BonusParticler::OnStart() {
  s_instance = this;
  GetObject().Root().KeepAcrossScenes();
  m_particle_system = Get<Particles>();
  m_particle_color.fill(kClear);
  for (const BonusInfo& info : bonus_info) {
    m_texture_offset.at(Ordinal(info.bonus_type)) = info.texture_offset;
    m_particle_color.at(Ordinal(info.bonus_type)) = info.particle_color;
  }
  HideEffects();
}

void BonusParticler::HideEffects() {
  for (const BonusInfo& info : bonus_info) {
    if (info.particle_pick_up) info.particle_pick_up->GetObject().SetActive(false);
  }
}

void BonusParticler::DeactivateOnLevelExit() {
  m_bonus_cnt = 0;
  m_auto_pick_up = s_auto_pick_up_airplane = false;
  if (m_particle_system) m_particle_system->Clear();
  HideEffects();
}

void BonusParticler::EmitBonusParticle(eBonusType bonus, Vec3 position) {
  // When the array is full the new pickup is lost, and the caller is not told.
  if (m_bonus_cnt == kMaxPickups) return;
  m_bonus_data[m_bonus_cnt++] = {bonus, position};
  WriteParticles();
}

bool BonusParticler::IsBonusTypeSpawned(eBonusType bonus) const {
  return std::any_of(m_bonus_data.begin(), m_bonus_data.begin() + m_bonus_cnt,
                     [bonus](const BonusData& pickup) { return pickup.bonus_type == bonus; });
}

void BonusParticler::OnFrame() {
  if (m_bonus_cnt == 0) return;
  // Collecting comes before dropping, so a pickup that the camera passes in this very frame can
  // still be taken.
  if (IsPlayerAlive()) PullAndCollect();
  if (camera_movement::s_instance && camera_movement::s_instance->m_triggers_enabled) DropPassed();
  for (int i = 0; i < m_bonus_cnt; ++i) Animate(m_bonus_data[i]);
  WriteParticles();
}

// One a frame, so that a burst is heard as a run of sounds.
void BonusParticler::PullAndCollect() {
  for (int i = 0; i < m_bonus_cnt; ++i) {
    if (!IsTailGunner() && PlayerSpecialWeapon::s_bonus_magnet_radius_sq > 0) Pull(m_bonus_data[i]);
    if (!IsCollected(m_bonus_data[i])) continue;
    // Copied because Reward needs the type and place after Remove has given up the slot.
    const BonusData collected = m_bonus_data[i];
    Remove(i);
    return Reward(collected);
  }
}

void BonusParticler::Pull(BonusData& pickup) {
  const Vec3 to_player = player_controller::s_player_pos - pickup.position;
  // The flag stays set, so a pickup once caught keeps coming even if the player flies out of the
  // magnet's radius. It has to be half faded in first.
  if (pickup.alpha > 0.5f && LengthSq(to_player) < PlayerSpecialWeapon::s_bonus_magnet_radius_sq) pickup.pulled = true;
  if (!pickup.pulled) return;
  // The step goes by the square of the frame time, so the pull is tuned to 60 frames a second.
  pickup.magnet_speed = std::min(pickup.magnet_speed + 20000 * Clock::Delta(), 25000.f);
  // At full speed and 60 frames a second a step is 0.5 * 25000 / 3600, about 3.5 units, well
  // within the collecting radius of 10.
  pickup.position += Normalized(to_player) * (0.5f * pickup.magnet_speed * Square(Clock::Delta()));
}

bool BonusParticler::IsCollected(const BonusData& pickup) const {
  if (IsTailGunner() || m_auto_pick_up) return true;
  if (s_auto_pick_up_airplane && pickup.time > kAutoPickUpAge) {
    // During a PLAYER_HIT event health does not come by itself; the player has to get within
    // kReach of it.
    const bool unwanted =
        pickup.bonus_type == BONUS_HEALTH && Achievements::GetPlayingEventEnemyType() == eEnemyType::PLAYER_HIT;
    if (!unwanted) return true;
  }
  return DistanceSq(player_controller::s_player_pos, pickup.position) < Square(kReach);
}

void BonusParticler::Reward(const BonusData& pickup) {
  // Needs a player, which holds because OnFrame only collects while the player is alive.
  player_controller::s_instance->OnBonusPickUp(pickup.bonus_type);
  for (const BonusInfo& info : bonus_info) {
    // The first matching look that has an effect is used, so the order of bonus_info matters when
    // a coin matches both its own look and its half coin's.
    if (!IsLookOf(info.bonus_type, pickup.bonus_type) || !info.particle_pick_up) continue;
    info.particle_pick_up->GetObject().SetPosition(pickup.position);
    info.particle_pick_up->GetObject().SetActive(true);
    info.particle_pick_up->Emit(1);
    break;
  }
  // While the airplane's automatic pick-up is on, a pickup older than kAutoPickUpAge is silent
  // unless the magnet pulled it.
  const bool collected_itself = s_auto_pick_up_airplane && pickup.time > kAutoPickUpAge && !pickup.pulled;
  if (sound_pick && Listener::s_volume != 0 && !collected_itself) SoundManagerQyr::Play(sound_pick);
}

void BonusParticler::DropPassed() {
  for (int i = 0; i < m_bonus_cnt;) {
    if (m_bonus_data[i].position.z < camera_movement::s_camera_pos.z - kPassedDistance) {
      // The index stays where it is, because another pickup may now be in this slot.
      Remove(i);
    } else {
      ++i;
    }
  }
}

void BonusParticler::Animate(BonusData& pickup) {
  // A pulled pickup is exempt, since the clamp could push it back from a player near the edge of
  // the screen.
  if (!pickup.pulled) pickup.position = KeptInView(pickup.position);
  // The cycle is five sprite frames long and takes about 0.69 seconds at this rate.
  pickup.anim_time = Repeat(pickup.anim_time + 1.2f * Clock::Delta(), kSpriteCycle);
  pickup.alpha = std::min(pickup.alpha + 2 * Clock::Delta(), 1.f);
  pickup.time += Clock::Delta();
}

void BonusParticler::WriteParticles() {
  // The loop below advances through the array once per particle without checking its end, so the
  // emitter must not hold more particles than there are pickups. Emitting afresh loses nothing, as
  // position, life and color are all rewritten.
  if (m_particle_system->Count() != m_bonus_cnt) {
    m_particle_system->Clear(Reach::kOwn);
    m_particle_system->Emit(m_bonus_cnt);
  }
  const BonusData* pickup = m_bonus_data.data();
  for (Particle& particle : m_particle_system->All()) {
    // The life set below picks the sprite rather than a lifespan: the kind's offset selects its
    // stretch of the sequence, and anim_time moves within it.
    const int kind = Ordinal(pickup->bonus_type);
    particle.position = pickup->position;
    // The emitter ages it by a frame before it is drawn, which must not take it into another kind's sprites.
    particle.life =
        pickup->anim_time + m_texture_offset[kind] + kSpriteFrame + Clock::Delta() * m_particle_system->playback_speed;
    particle.color = m_particle_color[kind].WithAlpha(pickup->alpha);
    ++pickup;
  }
}

void BonusParticler::CheckContent(std::vector<std::string>& problems) const {
  const Ref<Particles> emitter = Get<Particles>();
  // WriteParticles sets world positions and matches particles to pickups by count, so an emitter
  // that made particles of its own or had too little room would break that match.
  if (!emitter || !emitter->world_space || emitter->max_particles < kMaxPickups || emitter->rate != 0) {
    problems.push_back("its object needs Particles in world space, with a rate of 0 and room for 100");
  }
  for (const eBonusType kind : {BONUS_HEALTH, BONUS_WEAPON, BONUS_SIDE_PLANES, BONUS_COIN_10, BONUS_COIN_50,
                                BONUS_COIN_100, BONUS_COIN_200, BONUS_GEM, BONUS_POINTS}) {
    if (std::ranges::count(bonus_info, kind, &BonusInfo::bonus_type) == 0)
      problems.push_back("bonus_info has no look for " + NameOf(kind));
  }
}

}  // namespace vantora

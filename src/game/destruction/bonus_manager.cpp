/*
 * Turns requests for drops into pickups that BonusParticler shows, and pays for them from a budget
 * spread over the level. Init derives a spacing for the budgeted kinds from their counts, and a
 * kind is due once the remaining distance is shorter than its count times its spacing. A request
 * is resolved to a type, placed on the flight plane and emitted; the bursts for bosses and revives
 * take the same path, partly past the budget. Choosing a drop already lowers its count, so the
 * order of the checks decides which kind goes first.
 */
#include "game/destruction/bonus_manager.h"

#include "engine/base/class_state.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/destruction/bonus_particler.h"
#include "game/destruction/damage_projector.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

namespace {

using enum eBonusType;

/// Health and upgrades are spaced so that the last comes this far before the end.
constexpr float kEndMargin = 100;
constexpr float kAhead = 20;
constexpr int kSmallestCoin = 10;
constexpr int kVictoryScore = 200;
/// A pickup placed in view is raised a little and kept off the bottom fifth of the screen, in parts of its height.
constexpr float kRaiseInView = 0.035f;
constexpr float kLowestInView = 0.2f;

// A count of 0 gives a spacing of 0, and such a kind is never due because the remaining distance
// does not go below 0.
float Spacing(float length, int count) { return count != 0 ? length / static_cast<float>(count) : 0; }

/// The largest coin, up to that value, that the budget can pay for; it is taken from the budget.
eBonusType PayCoin(int& budget, int value) {
  // With 120 left, a request for 200 pays a 100 coin and leaves 20. Callers make sure that more
  // than kSmallestCoin is left, since a 10 coin is paid even from less.
  value = std::min(value, budget);
  const eBonusType coin = value >= 200   ? BONUS_COIN_200
                          : value >= 100 ? BONUS_COIN_100
                          : value >= 50  ? BONUS_COIN_50
                                         : BONUS_COIN_10;
  budget -= CoinValue(coin);
  return coin;
}

bool IsOnScreen(eBonusType bonus) {
  return BonusParticler::s_instance && BonusParticler::s_instance->IsBonusTypeSpawned(bonus);
}

/// Where the position is seen on the flight plane, brought well inside the screen.
Vec3 PlaceInView(Vec3 position) {
  // Without a camera, or where its ray misses the flight plane, the pickup goes 20 units ahead of
  // the player instead.
  return SeenOnFlightPlane(position, kRaiseInView, kLowestInView)
      .value_or(player_controller::s_player_pos + CameraHeading() * kAhead);
}

/// On the flight plane, a little above the middle of the screen.
std::optional<Vec3> PlaceAhead() {
  const Object* camera = camera_movement::s_camera_transform;
  const auto middle =
      camera ? Intersect({camera->Position(), camera->Forward()}, player_controller::s_player_plane) : std::nullopt;
  return middle ? std::optional(*middle + CameraHeading() * kAhead) : std::nullopt;
}

/// 4 to 6 units, either way.
float CompanionOffset() {
  const float offset = Random().Real(-2, 2);
  return offset > 0 ? offset + 4 : offset - 4;
}

}  // namespace

VANTORA_COMPONENT(BonusManager);
VANTORA_CLASS_STATE(BonusManager, ClassState::Reset(Lasting::kScene, &BonusManager::ClearStaticData),
                    ClassState::StartingValues(BonusManager::s_instance));

void BonusManager::Describe(Type<BonusManager>& type) {
  type.Field("coins_cnt", &BonusManager::coins_cnt)
      .Field("ground_coins_cnt", &BonusManager::ground_coins_cnt)
      .Field("health_cnt", &BonusManager::health_cnt)
      .Field("life_cnt", &BonusManager::life_cnt)
      .Field("weapon_cnt", &BonusManager::weapon_cnt)
      .Field("side_planes_cnt", &BonusManager::side_planes_cnt)
      .Field("sw_rockets_cnt", &BonusManager::sw_rockets_cnt)
      .Field("sw_timewarp_cnt", &BonusManager::sw_timewarp_cnt)
      .Field("sw_lighting_cnt", &BonusManager::sw_lighting_cnt)
      .Field("sw_shield_cnt", &BonusManager::sw_shield_cnt)
      .Field("gem_percent_propability", &BonusManager::gem_percent_propability)
      .Watch("m_spawn_enabled", &BonusManager::m_spawn_enabled)
      .Message("OnBonusSpawnEnable", &BonusManager::OnBonusSpawnEnable)
      .Message("OnBonusSpawnDisable", &BonusManager::OnBonusSpawnDisable)
      .Message("OnSetSpecialHealthSpawn", &BonusManager::OnSetSpecialHealthSpawn)
      .Message("OnResetSpecialHealthSpawn", &BonusManager::OnResetSpecialHealthSpawn)
      .Message("OnSetAutoPickUpTrue", &BonusManager::OnSetAutoPickUpTrue);
}

// The inherited defaults are 1000, 1000 and 10, which would pay out in a level that nobody has
// given a budget.
BonusManager::BonusManager() { coins_cnt = ground_coins_cnt = health_cnt = 0; }

void BonusManager::OnCreate() {
  s_instance = this;
  const Ref<Camera> camera = Camera::Main();
  Init(camera ? camera->GetObject().Position().z : 0);
}

void BonusManager::Init(float start_z) {
  m_end_pos_z = GetObject().Position().z;
  m_dist = m_end_pos_z - start_z;
  // Cleared before the mission part is read, so without a part a level has no upgrades even if
  // content set them, while coins and health keep what content gave them.
  weapon_cnt = side_planes_cnt = 0;
  if (const Ref<MissionPartData> part = Missions::GetActiveMissionPartData()) AssignFrom(part->spawn_bonus);
  life_cnt = 0;
  // With a length of 1100 and 10 health drops the spacing is 100: the first is due when less than
  // 1000 remains, the last when less than 100 does.
  m_health_spawn_dist = Spacing(m_dist - kEndMargin, health_cnt);
  m_weapon_spawn_dist = Spacing(m_dist - kEndMargin, weapon_cnt);
  m_side_planes_spawn_dist = Spacing(m_dist - kEndMargin, side_planes_cnt);
  m_firepower_spawn_dist = Spacing(m_dist - kEndMargin, PlayerSpecialWeapon::s_firepower_bonus_max_per_mission);
  // Coins are spaced by value and over the whole length. 1000 over 2000 units makes 2 units for
  // each point of value, so they are due as soon as the camera has moved on from the start.
  m_coins_spawn_dist = Spacing(m_dist, coins_cnt);
  m_ground_coins_spawn_dist = Spacing(m_dist, ground_coins_cnt);
}

// Past the end this stays at 0, where anything left with a positive spacing counts as due.
float BonusManager::Remaining() const { return std::max(m_end_pos_z - camera_movement::s_camera_pos.z, 0.f); }

float BonusManager::GetDistanceFromStartRatio() const { return m_dist > 0 ? Clamp01(1 - Remaining() / m_dist) : 0; }

void BonusManager::OnSetAutoPickUpTrue() {
  if (BonusParticler::s_instance) BonusParticler::s_instance->SetAutoPickUp(true);
}

// One drop

void BonusManager::SpawnBonus(eBonusType bonus, Vec3 position) {
  if (!s_instance) return;
  if (bonus == BONUS_BOSS_5 || bonus == BONUS_BOSS_10) return s_instance->SpawnMultiBonus(bonus, position);
  s_instance->SpawnBonus(bonus, position, false, false);
}

void BonusManager::SpawnGroundBonus(eBonusType bonus, Vec3 position) {
  if (s_instance) s_instance->SpawnBonus(bonus, position, true, false);
}

void BonusManager::SpawnBonus(eBonusType bonus, Vec3 position, bool ground, bool bypass_budget) {
  if (!m_spawn_enabled) return;
  const eBonusType drop = Resolve(bonus, ground, bypass_budget);
  BonusParticler* display = BonusParticler::s_instance;
  if (drop == BONUS_NONE || !display) return;
  const Vec3 place = PlaceInView(position);
  display->EmitBonusParticle(drop, place);
  // Budgeted drops come with a points pickup, which starts at least 4 units away on both x and z
  // so that the two do not cover each other.
  if (drop != BONUS_POINTS && !bypass_budget)
    display->EmitBonusParticle(BONUS_POINTS, place + Vec3{CompanionOffset(), 0, CompanionOffset()});
}

// Coin requests are paid from their budget while more than 10 is left in it; with less, a budgeted
// request falls through to whatever is due. Requests that bypass the budget are granted as they
// are, except that ground coins still draw on theirs while it lasts and BONUS_RANDOM is still
// chosen by what is due.
eBonusType BonusManager::Resolve(eBonusType request, bool ground, bool bypass_budget) {
  if (const int value = CoinValue(request)) {
    const bool ground_coin = request >= BONUS_GROUND_COIN_10;
    if (bypass_budget && !ground_coin) return request;
    int& budget = ground_coin ? ground_coins_cnt : coins_cnt;
    if (budget > kSmallestCoin) return PayCoin(budget, value);
  }
  if (request == BONUS_GEM || (bypass_budget && request != BONUS_RANDOM)) return request;
  return ground ? ChooseGroundDrop() : ChooseAirDrop();
}

// Ground drops leave the health and upgrade counts and m_spawned_cnt untouched.
eBonusType BonusManager::ChooseGroundDrop() {
  if (FirepowerWeaponWantsBonus()) return BONUS_WEAPON;
  if (ground_coins_cnt > kSmallestCoin && IsDue(m_ground_coins_spawn_dist, ground_coins_cnt))
    return DrawCoin(ground_coins_cnt, m_ground_coins_spawn_dist, true);
  return BONUS_POINTS;
}

eBonusType BonusManager::ChooseAirDrop() {
  if (TakeHealth()) {
    // The next air drop brings this down to 1, so two health drops always have at least one other
    // air drop between them.
    m_spawned_cnt = 2;
    return BONUS_HEALTH;
  }
  eBonusType drop = BONUS_POINTS;
  if (FirepowerWeaponWantsBonus()) {
    drop = BONUS_WEAPON;
  } else if (const Upgrade upgrade = IsOnOffer(Firepower()) ? Firepower() : SidePlanes(); IsOnOffer(upgrade)) {
    if (TakeUpgrade(upgrade)) drop = upgrade.bonus;
  } else if (coins_cnt > kSmallestCoin && IsDue(m_coins_spawn_dist, coins_cnt)) {
    drop = DrawCoin(coins_cnt, m_coins_spawn_dist, false);
  }
  m_spawned_cnt = drop == BONUS_WEAPON || drop == BONUS_SIDE_PLANES ? 1 : std::max(m_spawned_cnt - 1, 0);
  return drop;
}

bool BonusManager::TakeHealth() {
  const player_controller* player = player_controller::s_instance;
  if (!player || m_spawned_cnt > 1 || !IsDue(m_health_spawn_dist, health_cnt) || IsOnScreen(BONUS_HEALTH)) return false;
  // Under both rules health_cnt and its spacing decide when health is due; the rule only changes
  // which count is charged and the health limit. A player with 60 health can get a drop normally,
  // but not during a boss fight.
  const bool normal = m_special_health_spawn_cnt == kNormalHealthRule;
  int& left = normal ? health_cnt : m_special_health_spawn_cnt;
  if (left < 1 || player->health >= (normal ? 76.f : 51.f)) return false;
  --left;
  return true;
}

// A pickup dropped for this reason is not charged to weapon_cnt.
bool BonusManager::FirepowerWeaponWantsBonus() const {
  const Ref<PlayerPlaneModel> plane =
      player_controller::s_instance ? player_controller::s_instance->GetActivePlaneModel() : nullptr;
  const Ref<PlayerSpecialWeapon> firepower = plane ? plane->GetFirepowerWeapon() : nullptr;
  return firepower && firepower->CanSpawnFirepowerBonus(Remaining(), m_firepower_spawn_dist) &&
         !IsOnScreen(BONUS_WEAPON);
}

// The result refers to this manager's own counts, so taking from a const Upgrade still changes the
// budget. Without a player below_maximum is false, which keeps the upgrade from being offered.
BonusManager::Upgrade BonusManager::Firepower() {
  const player_controller* player = player_controller::s_instance;
  return {BONUS_WEAPON, weapon_cnt, m_weapon_missed_cnt, m_weapon_spawn_dist,
          player && player->GetFirepowerUpgradeEvent() < player->GetMaxFirepowerUpgrade()};
}

BonusManager::Upgrade BonusManager::SidePlanes() {
  const player_controller* player = player_controller::s_instance;
  return {BONUS_SIDE_PLANES, side_planes_cnt, m_side_planes_missed_cnt, m_side_planes_spawn_dist,
          player && player->GetSidePlaneUpgradeEvent() < player->GetMaxSidePlaneUpgrade()};
}

bool BonusManager::IsOnOffer(const Upgrade& upgrade) const {
  return upgrade.below_maximum && IsDue(upgrade.spacing, upgrade.count) && !IsOnScreen(upgrade.bonus);
}

// Those whose turn has passed are not made up for, until a revive.
bool BonusManager::TakeUpgrade(const Upgrade& upgrade) {
  // With a spacing of 100, a count of 5 and 250 remaining, two are written off as missed because
  // 250 is below 400 and 300. One of the other three is then taken, and the next is due below 200.
  while (upgrade.count > 0 && IsDue(upgrade.spacing, upgrade.count - 1)) {
    --upgrade.count;
    ++upgrade.missed;
  }
  if (upgrade.count <= 0) return false;
  --upgrade.count;
  return true;
}

// Coins come in classes 0 to 7. A large budget allows the high ones, and being behind with it rules out the low ones.
eBonusType BonusManager::DrawCoin(int& budget, float spacing, bool ground) const {
  const float remaining = Remaining();
  // The surplus is the value that should have dropped by now: at a spacing of 2, with a budget of
  // 500 and 700 units remaining, it is (1000 - 700) / 2 = 150, which sets low to 6.
  const int surplus =
      remaining == 0 || spacing == 0 ? 0 : ToInt((spacing * static_cast<float>(budget) - remaining) / spacing);
  int low = surplus >= 200 ? 7 : surplus >= 100 ? 6 : surplus >= 50 ? 4 : 0;
  // Classes 0 to 2 are 10 coins, 3 and 4 are 50, 5 and 6 are 100, and 7 is 200. A budget below 50
  // therefore allows only 10 coins.
  int high = budget < 50 ? 2 : budget < 100 ? 4 : ground ? 5 : budget < 200 ? 6 : 7;
  // While the boss fight's health rule is on, coins stay at 50 or less and being behind no longer
  // rules out the small ones.
  if (m_special_health_spawn_cnt != kNormalHealthRule) {
    low = 0;
    high = std::min(high, 4);
  }
  // low can be above high: a ground budget of 120 with a surplus of 110 gives 6 and 5. Taking the
  // larger keeps the range from being empty.
  const int draw = Random().Int(low, std::max(low, high) + 1);
  return PayCoin(budget, draw >= 7 ? 200 : draw >= 5 ? 100 : draw >= 3 ? 50 : 10);
}

// Bursts

void BonusManager::SpawnScattered(eBonusType bonus, Vec3 position, bool bypass_budget) {
  const Vec3 offset{Random().Int(-15, 15), 0, Random().Int(-15, 15)};
  SpawnBonus(bonus, position + offset, false, bypass_budget);
}

void BonusManager::SpawnMixed(int count, Vec3 position, bool bypass_budget) {
  // Seven make four random drops and three 50 coins. Even when the budget is bypassed, the random
  // ones are chosen by what is due and charged for it.
  for (int i = 0; i < count; ++i) SpawnScattered(i % 2 == 0 ? BONUS_RANDOM : BONUS_COIN_50, position, bypass_budget);
}

void BonusManager::SpawnMultiBonus(eBonusType burst, Vec3 position) {
  if (burst == BONUS_BOSS_5) {
    SpawnBonus(BONUS_COIN_200, position, false, false);
    SpawnMixed(globals::IsArcade() ? 4 : 2, position, false);
  } else if (burst == BONUS_BOSS_10) {
    SpawnVictoryPrize(position);
    for (const Upgrade& upgrade : {Firepower(), SidePlanes()}) {
      for (; upgrade.count > 0; --upgrade.count) {
        // Drops the upgrade that is due now and those still to come, but not those whose turn has
        // passed. With a spacing of 100, a count of 5 and 250 remaining, three are dropped and two
        // are lost.
        if (upgrade.below_maximum && !IsDue(upgrade.spacing, upgrade.count - 1))
          SpawnScattered(upgrade.bonus, position, true);
      }
    }
    // Has to follow the loop, which has used up both upgrade counts, so that the random drops
    // cannot draw on them again.
    SpawnMixed(7, position, true);
  }
}

void BonusManager::SpawnVictoryPrize(Vec3 position) {
  if (gem_percent_propability < 100) {
    return SpawnBonus(Random().Int(0, 100) < gem_percent_propability ? BONUS_GEM : BONUS_COIN_200, position, false,
                      true);
  }
  // 103 gives three gems, and exactly 100 still gives one.
  const int gems = Clamp(gem_percent_propability - 100, 1, BonusParticler::kMaxPickups);
  for (int i = 0; i < gems; ++i) SpawnScattered(BONUS_GEM, position, true);
}

void BonusManager::SpawnBossBonus(const Object* marker) {
  // Spawning may have been switched off by a message, and SpawnBonus would then ignore the whole
  // burst.
  m_spawn_enabled = true;
  if (player_controller::s_instance) player_controller::s_instance->OnAddScore(kVictoryScore);
  SpawnMultiBonus(BONUS_BOSS_10, marker ? marker->Position() : PlaceAhead().value_or(kZero));
  m_spawn_enabled = false;
}

void BonusManager::SpawnReviveBonuses() {
  const std::optional<Vec3> place = PlaceAhead();
  if (!place) return;
  for (const Upgrade& upgrade : {Firepower(), SidePlanes()}) {
    // Counts the missed upgrades as if they were still in the budget. With 2 missed, 2 left, a
    // spacing of 100 and 250 remaining, one is due because 250 is below 400. However many were
    // missed, a revive gives at most one of each kind.
    if (upgrade.below_maximum && IsDue(upgrade.spacing, upgrade.missed + upgrade.count)) {
      SpawnScattered(upgrade.bonus, *place, true);
      // A missed upgrade has already left the count; only one that comes from the current budget
      // is charged here.
      if (upgrade.missed == 0) --upgrade.count;
    }
    upgrade.missed = 0;
  }
}

}  // namespace vantora

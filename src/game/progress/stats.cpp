/*
 * Counts kills, spawns and bombs twice, in one Stats for the mission and one for all time. A kill
 * goes to both through CountKill, which credits its kind, the totals that cover the kind, and the
 * plane and weapon in use. Counters are stored by kind, and LoadStats works the totals out again
 * after reading. Achievements get their progress from the same counters through TallyOf.
 */
#include "game/progress/stats.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/player/player_controller.h"
#include "game/progress/achievement.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"

namespace vantora {

VANTORA_COMPONENT(Stats);
VANTORA_CLASS_STATE(Stats, ClassState::StartingValues(Stats::s_weapon_type, Stats::s_airplane_type,
                                                      Stats::s_level_stats_instance, Stats::s_global_stats_instance));

namespace {

using enum eEnemyType;
using enum Stats::eStatsEnemyType;

/// Those above are totals.
constexpr int kStoredKinds = Ordinal(STORED_COUNT);

// The sum is formed as a double, where two ints cannot overflow, and ToInt brings it back.
void Add(int& counter, int amount) { counter = ToInt(static_cast<double>(counter) + amount); }

/// False for a kind that is in no total.
bool AddToTotals(Stats::EnemyCounters& counters, eEnemyType type, int amount) {
  const Stats::eStatsEnemyType kind = Stats::ClassOf(type);
  if (kind == SET_OTHER) return false;
  Add(counters[Ordinal(kind == SET_AIR ? AIR_ENEMY : GROUND_ENEMY)], amount);
  Add(counters[Ordinal(ENEMY)], amount);
  return true;
}

void SumTotals(Stats::EnemyCounters& counters) {
  // The totals are cleared and summed from the stored kinds alone, so nothing is counted twice: 2
  // BOMBER and 3 TANK give AIR_ENEMY 2, GROUND_ENEMY 3 and ENEMY 5.
  std::fill(counters.begin() + kStoredKinds, counters.end(), 0);
  for (int kind = 0; kind < kStoredKinds; ++kind) AddToTotals(counters, static_cast<eEnemyType>(kind), counters[kind]);
}

// Nothing spawned gives 0 rather than a division by zero. The double keeps part * 100 from
// overflowing, and 7 of 5 is held at 100.
int Percentage(int part, int whole) { return whole == 0 ? 0 : Clamp(ToInt(part * 100. / whole), 0, 100); }

/// Calls `visit` with the key and the counter of all that is stored, the bombs aside.
template <class Self, class Visit>
void ForEachStored(Self& stats, const std::string& suffix, bool with_planes, Visit visit) {
  // The number in a key is the position in the enumeration, as in "stats_killedg3", so reordering
  // the kinds would hand saved counts to others.
  for (int i = 0; i < kStoredKinds; ++i) {
    visit("stats_killed" + suffix + std::to_string(i), stats.stats_killed[i]);
    visit("stats_spawned" + suffix + std::to_string(i), stats.stats_spawned[i]);
  }
  for (std::size_t i = 0; i < stats.stats_killing_weapon.size(); ++i) {
    visit("stats_weapon" + suffix + std::to_string(i), stats.stats_killing_weapon[i]);
  }
  // Planes go by name, so their saved counts do not depend on the order of the enumeration. They
  // are stored just for a Stats that goes to the cloud.
  for (std::size_t i = 0; with_planes && i < stats.stats_killing_airplane.size(); ++i) {
    visit("stats_airplane" + suffix + NameOf(static_cast<PlayerPlaneType>(i)), stats.stats_killing_airplane[i]);
  }
}

Ref<Stats> CreateKept(std::string name) {
  const Ref<Object> object = Object::Create(std::move(name));
  object->KeepAcrossScenes();
  return object->Add<Stats>();
}

}  // namespace

void Stats::Describe(Type<Stats>& type) {
  type.Watch("stats_killed", &Stats::stats_killed)
      .Watch("stats_spawned", &Stats::stats_spawned)
      .Watch("stats_killing_weapon", &Stats::stats_killing_weapon)
      .Watch("stats_killing_airplane", &Stats::stats_killing_airplane)
      .Watch("bombs_count", &Stats::bombs_count)
      .Static("s_airplane_type", &s_airplane_type);
}

Ref<Stats> Stats::GetLevelStats() {
  if (!s_level_stats_instance) s_level_stats_instance = CreateKept("0_Stats_Mission");
  return s_level_stats_instance;
}

Ref<Stats> Stats::GetGlobalStats() {
  if (!s_global_stats_instance) {
    s_global_stats_instance = CreateKept("0_Stats_Global");
    // The suffix and the cloud flag choose the keys and the store, so both have to be set before
    // LoadStats reads.
    s_global_stats_instance->m_save_state_sufix = "g";
    s_global_stats_instance->m_save_to_cloud = true;
    s_global_stats_instance->LoadStats();
  }
  return s_global_stats_instance;
}

Stats::eStatsEnemyType Stats::ClassOf(eEnemyType type) {
  // NONE counts as air. Kinds in neither list, such as SCORE, COINS and DISTANCE, end as SET_OTHER
  // and so stay out of the totals.
  constexpr eEnemyType kAir[] = {NONE, AIRPLANE, BOMBER, AIRSHIP, UFO, MINIBOSS, MISSION_AIRPLANE_1};
  constexpr eEnemyType kGround[] = {VEHICLE, CISTERN_CAR, TANK, TRAIN, BOAT, SHIP_BIG};
  return std::ranges::count(kAir, type) ? SET_AIR : std::ranges::count(kGround, type) ? SET_GROUND : SET_OTHER;
}

void Stats::StatsEnemyKilled(eEnemyType type) {
  const bool is_silent =
      type == SCORE || type == COINS || (type == DISTANCE && Achievements::GetPlayingEventEnemyType() != DISTANCE);
  if (!is_silent) player_controller::s_score_need_update = true;
  GetLevelStats()->CountKill(type);
  GetGlobalStats()->CountKill(type);
}

void Stats::CountKill(eEnemyType type) {
  int& counter = stats_killed.at(Ordinal(type));
  switch (type) {
    // Distance, score and coins are running figures kept elsewhere, so they replace the counter,
    // in the global Stats as well. The other kinds go up by one.
    case DISTANCE: counter = globals::s_traveled_distance; break;
    case SCORE: counter = globals::s_player_score; break;
    case COINS: counter = PlayerInventory::s_game_collected_coins; break;
    default: Add(counter, 1);
  }
  // A kind outside the totals stops here, so that a collected coin is not credited to a plane or
  // weapon.
  if (!AddToTotals(stats_killed, type, 1)) return;
  Add(stats_killing_airplane.at(Ordinal(s_airplane_type)), 1);
  if (s_weapon_type < eSpecialWeaponType::SW_COUNT) Add(stats_killing_weapon.at(Ordinal(s_weapon_type)), 1);
}

void Stats::StatsEnemySpawned(eEnemyType type) {
  for (const Ref<Stats>& stats : {GetLevelStats(), GetGlobalStats()}) {
    Add(stats->stats_spawned.at(Ordinal(type)), 1);
    AddToTotals(stats->stats_spawned, type, 1);
  }
}

void Stats::StatsBombDropped() {
  Add(GetLevelStats()->bombs_count, 1);
  Add(GetGlobalStats()->bombs_count, 1);
}

void Stats::SaveGlobalStats() {
  // SaveStats hands the counters to CloudPrefsWrapper, so it has to run before the wrapper saves
  // its items.
  GetGlobalStats()->SaveStats();
  CloudPrefsWrapper::SaveItemsOnDevice();
}

void Stats::ClearSavedData() {
  for (int i = 1; i < kStoredKinds; ++i) CloudPrefsWrapper::DeleteKey("sta" + std::to_string(i));
  for (int i = 0; i < Ordinal(eSpecialWeaponType::SW_COUNT); ++i)
    CloudPrefsWrapper::DeleteKey("stwa" + std::to_string(i));
}

void Stats::ClearStats() {
  stats_killed = stats_spawned = {};
  stats_killing_weapon = {};
  stats_killing_airplane = {};
  bombs_count = 0;
  // This one is static, and so is reset for both Stats whichever is cleared.
  s_weapon_type = eSpecialWeaponType::SW_NONE;
}

void Stats::LoadStats() {
  ForEachStored(*this, m_save_state_sufix, m_save_to_cloud,
                [this](const std::string& key, int& counter) { counter = ReadCounter(key); });
  bombs_count = ReadCounter("stats_bombs" + m_save_state_sufix);
  SumTotals(stats_killed);
  SumTotals(stats_spawned);
}

void Stats::SaveStats() const {
  ForEachStored(*this, m_save_state_sufix, m_save_to_cloud, [this](const std::string& key, int counter) {
    // Zeros are not written. In the plain store the key is deleted, or the next load would bring
    // back an old count; in the cloud an earlier value is left as it is.
    if (counter != 0) {
      WriteCounter(key, counter);
    } else if (!m_save_to_cloud) {
      Stores::Plain().Delete(key);
    }
  });
  // Bombs are written even at 0, which overwrites an older number.
  WriteCounter("stats_bombs" + m_save_state_sufix, bombs_count);
}

int Stats::ReadCounter(const std::string& key) const {
  return m_save_to_cloud ? CloudPrefsWrapper::GetInt(key) : Stores::Plain().GetInt(key);
}

void Stats::WriteCounter(const std::string& key, int value) const {
  if (m_save_to_cloud) return CloudPrefsWrapper::SetInt(key, value);
  Stores::Plain().SetInt(key, value);
}

int Stats::GetKillPercentage(eEnemyType type) const {
  return Percentage(GetValue(type), stats_spawned.at(Ordinal(type)));
}

Stats::Tally Stats::TallyOf(const Achievement& record, bool by_weapon) const {
  // Kills by weapon are set against the spawns of ENEMY as a whole, because spawns are not counted
  // by weapon.
  if (by_weapon && record.weapon_type != eSpecialWeaponType::SW_NONE) {
    return {stats_killing_weapon.at(Ordinal(record.weapon_type)), stats_spawned[Ordinal(ENEMY)]};
  }
  return {GetValue(record.enemy_type), stats_spawned.at(Ordinal(record.enemy_type))};
}

int Stats::GetAchievementProgress(const Achievement& record) const {
  // An event's weapon is what it is played with, not what it counts.
  const auto [killed, spawned] = TallyOf(record, record.achievement_type != eAchievementType::AT_EVENT);
  switch (record.calc_type) {
    // With 30 killed of 120 spawned, these two give 30 and AC_PERCENTAGE gives 25.
    case eAchievementCalcType::AC_NORMAL:
    case eAchievementCalcType::AC_MAX: return killed;
    case eAchievementCalcType::AC_PERCENTAGE: return Percentage(killed, spawned);
    default: return 0;
  }
}

void Stats::CheckAchievement(Achievement& record) const {
  const auto [killed, spawned] = TallyOf(record, true);
  record.CheckAchievement(killed, spawned);
}

}  // namespace vantora

/*
 * Decides whether a goal is met and how far along it is. `CheckAchievement` asks `IsMet`, which
 * judges by `calc_type`, and records a success in `done`; `GetMissionProgressBarValue` trusts
 * `done` first and otherwise reads the level statistics. Checking does not save anything:
 * `FinalizeCompletedAchievementAndSave` does that and also counts the star and reports the event.
 */
#include "game/progress/achievement.h"

#include "engine/render/texture.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/missions.h"
#include "game/online/qyr_analytics.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/stats.h"

namespace vantora {

VANTORA_COMPONENT(Achievement);

using enum eAchievementCalcType;

void Achievement::Describe(Type<Achievement>& type) {
  type.Field("mission_id", &Achievement::mission_id)
      .Field("mission_part", &Achievement::mission_part)
      .Field("mission_difficulty", &Achievement::mission_difficulty)
      .Field("game_mode", &Achievement::game_mode)
      .Field("short_name", &Achievement::short_name)
      .Field("text_1", &Achievement::text_1)
      .Field("text_2", &Achievement::text_2)
      .Field("text_1_long", &Achievement::text_1_long)
      .Field("text_2_long", &Achievement::text_2_long)
      .Field("identifier", &Achievement::identifier)
      .Field("gpgs_identifier", &Achievement::gpgs_identifier)
      .Field("condition_count", &Achievement::condition_count)
      .Field("enemy_type", &Achievement::enemy_type)
      .Field("weapon_type", &Achievement::weapon_type)
      .Field("airplane_type", &Achievement::airplane_type)
      .Field("calc_type", &Achievement::calc_type)
      .Field("icon", &Achievement::icon)
      .Field("points", &Achievement::points)
      .Field("percentage", &Achievement::percentage)
      .Field("done", &Achievement::done)
      .Field("achievement_type", &Achievement::achievement_type)
      .Field("m_claimed_reward", &Achievement::m_claimed_reward);
}

std::string Achievement::GetIdentifier() const {
  constexpr std::size_t kSortPrefixLength = 5;
  // "0012_kills" gives "kills". The minimum keeps `substr` from throwing on a name shorter than
  // the prefix, which gives an empty identifier instead.
  return identifier.empty() ? Name().substr(std::min(kSortPrefixLength, Name().size())) : identifier;
}

std::string Achievement::GetIdentifierWithDifficulty(int difficulty) const {
  std::string id = GetIdentifier();
  // The last character is taken to be the difficulty digit, so "raid1" at difficulty 2 becomes
  // "raid3". An empty identifier skips this, since `pop_back` on an empty string is undefined.
  if (!id.empty()) id.pop_back();
  return id + std::to_string(difficulty + 1);
}

bool Achievement::IsMissionEqualTo(MissionId id, int part, eDifficulty difficulty, eGameMode mode) const {
  return mission_id == id && mission_part == part && mission_difficulty == difficulty && game_mode == mode;
}

bool Achievement::IsForCurrentMission() const {
  return IsMissionEqualTo(Missions::s_mission_id, Missions::s_mission_part, globals::s_difficulty,
                          globals::s_game_mode);
}

bool Achievement::CompareParentName(std::string_view name) const {
  Ref<Object> parent = GetObject().Parent();
  // Starts at the parent, so the object's own name is not compared, and stops early at the root.
  for (int level = 0; parent && level < 3; ++level, parent = parent->Parent()) {
    if (parent->Name() == name) return true;
  }
  return false;
}

void Achievement::FinalizeCompletedAchievementAndSave() {
  done = true;
  // Career goals earn no star. `done` is not tested here, so call this once per goal.
  if (mission_id != MissionId::NONE) Stats::AddStats(eEnemyType::GOLD_STAR);
  CloudPrefsWrapper::SaveItemsOnDevice();
  QyrAnalytics::PostMissionEvent("Achievement", GetIdentifier(), 1);
}

void Achievement::debugClearRewardClaim() {
  m_claimed_reward = false;
  CloudPrefsWrapper::SaveItemsOnDevice();
}

float Achievement::GetMissionProgressBarValue() const {
  if (done) return 1;
  if (calc_type == AC_LEVEL_COMPLETED) return IsFlyingRequiredPlane() ? 1 : 0;
  const int progress = Stats::GetLevelStats()->GetAchievementProgress(*this);
  // The bar starts full and empties once the limit is broken: with a condition of 3, a count of 3
  // gives 1 and 4 gives 0.
  if (calc_type == AC_MAX) return progress > condition_count ? 0 : 1;
  // 5 of 20 gives 0.25. The result is not capped, so 30 of 20 gives 1.5; a condition of 0 gives 0
  // instead of a division by zero.
  return condition_count > 0 ? static_cast<float>(progress) / condition_count : 0;
}

void Achievement::CheckAchievement(int value, int max_value) {
  // A goal that is not met leaves `done` as it was, so a later, lower value cannot undo it.
  if (!IsMet(value, max_value)) return;
  percentage = 100;
  done = true;
}

bool Achievement::IsMet(int value, int max_value) const {
  switch (calc_type) {
    case AC_NORMAL: return value >= condition_count;
    // The product is taken in 64 bits because `value * 100` could overflow an int. The division
    // truncates: 2 of 3 is 66, which misses a condition of 67.
    case AC_PERCENTAGE: return max_value != 0 && std::int64_t{value} * 100 / max_value >= condition_count;
    // Judged only at victory, because until then the counter can still rise past the limit.
    case AC_MAX: return globals::IsInsideMissionVictory() && value <= condition_count;
    case AC_LEVEL_COMPLETED: return globals::IsInsideMissionVictory() && IsFlyingRequiredPlane();
    default: return false;
  }
}

bool Achievement::IsFlyingRequiredPlane() const {
  // With no plane named the answer is no, rather than that any plane will do.
  if (airplane_type == PlayerPlaneType::PPT_NONE || !player_controller::s_instance) return false;
  const Ref<PlayerPlaneModel> plane = player_controller::s_instance->GetActivePlaneModel();
  return plane && plane->plane_type == airplane_type;
}

eDifficulty Achievement::GetDifficulty() const {
  // Hard wins if both flags are set, and neither means easy. The base class reports no flags, so
  // it answers easy whatever `mission_difficulty` holds.
  if (HasEventFlag(EventFlag::EF_DIF_HARD)) return eDifficulty::HARD;
  return HasEventFlag(EventFlag::EF_DIF_MEDIUM) ? eDifficulty::MEDIUM : eDifficulty::EASY;
}

}  // namespace vantora

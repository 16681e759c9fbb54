/*
 * Saves and restores what the player has reached in an achievement or event. Static events and
 * global achievements keep their flags in the cloud prefs, other events in the plain store, and
 * best results also go to ScorePrefs. LoadState first drops flags that belong to a replaced
 * account, then merges the saved ones and lets the rewards derive their state from them. A static
 * event that has not been played may take over progress from an old save on the way. Reward state
 * has to be set after that step, because migration adds claim flags.
 */
#include "game/progress/achievement_ex.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/stores.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "game/progress/score_prefs.h"

namespace vantora {

namespace {

using enum EventFlag;

// Covers the flags declared before EF_SAVE_FLAGS_COUNT: were its ordinal 4, the mask would be 16 -
// 1 = 15. Moving a flag across that marker changes whether it is saved.
constexpr std::uint64_t kSavedFlags = (1 << Ordinal(EF_SAVE_FLAGS_COUNT)) - 1;
constexpr EventFlag kClaimedFlags[] = {EF_CLAIMED_REWARD_1, EF_CLAIMED_REWARD_2, EF_CLAIMED_REWARD_3};
constexpr std::string_view kOldSurvivalId = "J2-1_S_Survival_Score";

}  // namespace

void AchievementEx::SetEventAsPlayed(bool played) {
  if (played) {
    SetEventFlag(EF_PLAYED);
  } else {
    ClearEventFlag(EF_PLAYED);
  }
  SaveFlags();
}

void AchievementEx::SaveFlags() const {
  const std::string key = GetIdentifier() + "_flags";
  const auto flags = static_cast<int>(event_flags & kSavedFlags);
  // LoadGlobalState and LoadEventState read from the same places, so a change of store here has to
  // be made there too.
  if (IsStaticEvent() || achievement_type == eAchievementType::AT_GLOBAL) return CloudPrefsWrapper::SetInt(key, flags);
  Stores::Plain().SetInt(key, flags);
}

bool AchievementEx::ShouldSaveState(GameFinishedReason reason) const {
  // Only a static event outside survival needs a victory for its state to be saved.
  return reason == GameFinishedReason::GFR_ARCADE_VICTORY || game_mode == eGameMode::GM_SURVIVE || !IsStaticEvent();
}

void AchievementEx::SaveState() {
  // A weaker later run does not lower the progress.
  m_progress = std::max(m_progress, GetCurrentAchievementProgress());
  if (achievement_type == eAchievementType::AT_EVENT) SaveScore(true);
}

void AchievementEx::SaveScore(bool to_cloud_prefs) const {
  const std::string id = GetIdentifier();
  if (to_cloud_prefs && IsStaticEvent()) {
    // Zeros are not written, so an empty result leaves the cloud entries as they are.
    if (score > 0) CloudPrefsWrapper::SetInt(id + "_score", score);
    if (m_progress > 0) CloudPrefsWrapper::SetInt(id + "_progress", m_progress);
  }
  // Main events are ranked by score and side events by progress; the stored best is replaced only
  // by a higher one.
  const int best = IsMainEvent() ? score : m_progress;
  if (ScorePrefs::GetInt(id) < best)
    ScorePrefs::SetInt(id, IsStaticEvent() ? ScoreTypes::Static : ScoreTypes::Events, best);
}

void AchievementEx::LoadState() {
  ForgetReplacedAccount();
  if (achievement_type == eAchievementType::AT_GLOBAL) LoadGlobalState();
  if (achievement_type == eAchievementType::AT_EVENT) LoadEventState();
}

/// Loading only ever adds flags, so without this one account's claims would be saved into the next.
void AchievementEx::ForgetReplacedAccount() {
  // The exchange stores the current count while comparing the previous one, so the reset runs once
  // for each change.
  if (std::exchange(m_replace_count, CloudPrefsWrapper::ReplaceCount()) == CloudPrefsWrapper::ReplaceCount()) return;
  const std::uint64_t personal = kSavedFlags | Bit(EF_FREE_PLANE);
  // Personal bits go back to what the row set, and the others stay. EF_FREE_PLANE is named
  // separately because loading can add it as well.
  event_flags = (event_flags & ~personal) | (m_row_flags & personal);
}

void AchievementEx::LoadGlobalState() {
  event_flags |= CloudPrefsWrapper::GetInt(GetIdentifier() + "_flags") & kSavedFlags;
  m_progress = GetAchievementProgress();
  rewards.SetStateFromAchievementFlags(this);
  // Claims already in the flags take precedence; the old reward package is consulted only when
  // there are none and an old save is being taken over.
  const bool has_claims = std::ranges::any_of(kClaimedFlags, [this](EventFlag flag) { return HasEventFlag(flag); });
  if (Achievements::s_save_142_resolving && !has_claims && rewards.RewardsPackageLoadStateOLD(GetIdentifier())) {
    rewards.SaveStateToAchievementFlags();
  }
}

void AchievementEx::LoadEventState() {
  const std::string id = GetIdentifier();
  if (IsStaticEvent()) {
    event_flags |= CloudPrefsWrapper::GetInt(id + "_flags") & kSavedFlags;
    score = CloudPrefsWrapper::GetInt(id + "_score");
    m_progress = CloudPrefsWrapper::GetInt(id + "_progress");
    // The old survival score may be migrated at any load, other old saves only while Achievements
    // is resolving one. Once the event is marked as played, neither happens again.
    const bool may_have_old_save = Achievements::s_save_142_resolving || old_save_id == kOldSurvivalId;
    if (!GetPlayed() && !old_save_id.empty() && may_have_old_save) MigrateOldSave();
  } else {
    event_flags |= Stores::Plain().GetInt(id + "_flags") & kSavedFlags;
    m_progress = ScorePrefs::GetInt(id);
  }
  rewards.SetStateFromAchievementFlags(this);
  // Whoever has begun an event keeps the use of its plane.
  if (GetPlayed() && !IsPlaneUnlocked()) SetEventFlag(EF_FREE_PLANE);
  // Runs at each load, which is harmless because EaseEnemies assigns stored levels instead of
  // adding to the current ones.
  if (HasEventFlag(EF_FREE_EASY) && GetDifficulty() == eDifficulty::EASY) EaseEnemies();
}

void AchievementEx::MigrateOldSave() {
  if (old_save_id == kOldSurvivalId) {
    MigrateOldSurvival();
  } else {
    MigrateOldMission();
  }
  // Without a score the event stays unplayed, so a later load may try the migration again.
  if (score > 0) SetEventAsPlayed(true);
  for (std::size_t i = 0; i < rewards.rewards_list.size(); ++i) {
    if (rewards.rewards_list[i].condition <= 0 || !IsReached(rewards.rewards_list[i])) continue;
    // Rewards beyond the third share the last flag: index 4 becomes min(4, 2) = 2, which is
    // EF_CLAIMED_REWARD_3.
    SetEventFlag(kClaimedFlags[std::min(i, std::size(kClaimedFlags) - 1)]);
    SaveFlags();
  }
  SaveScore(true);
}

void AchievementEx::MigrateOldSurvival() {
  constexpr float kFullScore = 20000;
  constexpr int kDefaultGoal = 200;
  score = std::max(score, ScorePrefs::GetInt(ScoreTypes::Survival));
  if (score <= 0) return;
  const int goal = rewards.rewards_list.empty() ? kDefaultGoal : rewards.GetMaxRewardCondition();
  // Maps the score onto the goal, starting from 1: with a goal of 201, a score of 10000 gives 1 +
  // 200 * 0.5 = 101.
  m_progress = ToInt(Lerp(1, goal, score / kFullScore));
  for (const Reward& reward : rewards.rewards_list) {
    if (m_progress > 0 && reward.reward_type == RewardType::RT_GOLD_STAR && IsReached(reward)) {
      // The star is credited here because MigrateOldSave then marks the reached reward as claimed.
      PlayerInventory::AddCurrency(CurrencyType::CT_GOLD_STAR, 1);
    }
  }
}

void AchievementEx::MigrateOldMission() {
  constexpr int kSideEventScore = 100;
  if (const Ref<MissionPartData> first = GetFirstMissionPartData(); first && IsMainEvent()) {
    const MissionPart& part = first->mission_part;
    // Gives keys such as "score_mission_BERLIN_2_p1_dEASY", which have to match the names in the
    // old saves exactly.
    const std::string key = fmt::format("score_mission_{}_p{}_dEASY", NameOf(part.mission_id), part.mission_part);
    score = Missions::FixMissionOldScore(part, std::max(score, CloudPrefsWrapper::GetInt(key)));
  }
  if (rewards.rewards_list.empty()) return;
  if (CloudPrefsWrapper::GetInt("ach" + old_save_id) != 0) {
    m_progress = std::max(m_progress, rewards.GetMaxRewardCondition());
    // Side events had no score of their own here; a positive one makes MigrateOldSave mark the
    // event as played.
    if (!IsMainEvent()) score = std::max(score, kSideEventScore);
  } else if (IsMainEvent() && score > 0) {
    // A main event that was scored but not completed gets a third of the way: with a highest
    // condition of 30, progress is at least 10.
    m_progress = std::max(m_progress, rewards.GetMaxRewardCondition() / 3);
  }
}

/// An event that is open ahead of the campaign gets enemies a little above those that the player meets now, for good.
void AchievementEx::EaseEnemies() {
  constexpr float kLeastLevel = 3;
  const Ref<MissionPartData> part = GetFirstMissionPartData();
  if (!part) return;
  KeyValueStore& store = Stores::Plain();
  const std::string health_key = GetIdentifier() + "_free_easy_enemy_health";
  const std::string attack_key = GetIdentifier() + "_free_easy_enemy_attack_power";

  // A zero means that no levels have been stored yet. Once both are there they are reused, so
  // later campaign progress does not change them.
  if (store.GetFloat(health_key) == 0 || store.GetFloat(attack_key) == 0) {
    // A part that the campaign has already opened keeps its normal enemies.
    if (Missions::IsMissionPartUnlocked(part->mission_part)) return;
    const MissionPart& unlocked = Missions::s_unlocked_arcade;
    // GAME_COMPLETED is no mission with tuning data, so the last campaign mission takes its place.
    const MissionPart& reached =
        unlocked.mission_id == MissionId::GAME_COMPLETED ? Missions::s_last_campaign_mission : unlocked;
    const auto tuning = Missions::GetMissionPartData(reached.mission_id, reached.mission_part, eDifficulty::EASY);
    if (!tuning) return;
    // A level of 1 gives max(2, 3) = 3, and a level of 5 gives 6.
    store.SetFloat(health_key, std::max(tuning->enemy_health + 1, kLeastLevel));
    store.SetFloat(attack_key, std::max(tuning->enemy_attack_power + 1, kLeastLevel));
  }
  // Changes the event's own copy of the part, not the campaign's data.
  part->enemy_health = store.GetFloat(health_key);
  part->enemy_attack_power = store.GetFloat(attack_key);
}

}  // namespace vantora

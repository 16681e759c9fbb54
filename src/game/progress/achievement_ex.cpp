/*
 * Answers what a goal with rewards has earned, whether it may be listed or played, and which
 * limits its mission sets. Reward queries compare conditions with `GetAchievementProgress`, which
 * reads the career statistics for a global achievement and the stored best for the rest. Access is
 * settled first by `AccessWithoutCampaign` and, if that has no answer, by the campaign place of
 * the locking part. Levels and limits come from the first mission part through `FirstTuning`.
 */
#include "game/progress/achievement_ex.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/world/type.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/cloud_item.h"
#include "game/progress/stats.h"

namespace vantora {

VANTORA_COMPONENT(AchievementEx);

using enum EventFlag;

void AchievementEx::Describe(Type<AchievementEx>& type) {
  type.Base<Achievement>()
      .Field("rewards", &AchievementEx::rewards)
      .Watch("event_flags", &AchievementEx::event_flags)
      .Watch("m_progress", &AchievementEx::m_progress)
      .Watch("score", &AchievementEx::score);
}

void AchievementEx::CheckContent(std::vector<std::string>& problems) const {
  using enum eEnemyType;
  const std::vector<Reward>& list = rewards.rewards_list;
  if (GetIdentifier().empty() || CloudItem::ShouldKeyBeDeleted(GetIdentifier() + "_flags")) {
    problems.push_back("nothing can be saved under the identifier \"" + GetIdentifier() + "\"");
  }
  if (enemy_type == SCORE || enemy_type == DISTANCE || enemy_type == COINS || enemy_type == COUNT) {
    problems.push_back(NameOf(enemy_type) + " is not summed over the player's career");
  }
  if (list.size() > 3) problems.push_back("only three rewards can be remembered as claimed");
  // Testing the first condition against 0 covers the rest, since the list must also be sorted: 10,
  // 20, 50 passes, while 0, 20 and 20, 10 are reported. `ReceivedMaxReward` relies on this order
  // when it takes the last reward as the highest.
  if (!list.empty() && (list.front().condition <= 0 || !std::ranges::is_sorted(list, {}, &Reward::condition))) {
    problems.push_back("the rewards' conditions must be above 0 and rise");
  }
}

// Progress and rewards

void AchievementEx::CheckAchievement(int value, int max_value) {
  // The other two kinds are ignored here, so this call never sets `done` for them, even at
  // victory.
  if (calc_type == eAchievementCalcType::AC_NORMAL || calc_type == eAchievementCalcType::AC_PERCENTAGE) {
    Achievement::CheckAchievement(value, max_value);
  }
}

int AchievementEx::GetCurrentAchievementProgress() const {
  // An event reports the running mission's count, which may be below its stored best. Other types
  // have no separate momentary value and fall back to the overall progress.
  if (achievement_type != eAchievementType::AT_EVENT) return GetAchievementProgress();
  return Stats::GetLevelStats()->GetAchievementProgress(*this);
}

int AchievementEx::GetAchievementProgress() const {
  if (achievement_type != eAchievementType::AT_GLOBAL) return m_progress;
  return Stats::GetGlobalStats()->GetAchievementProgress(*this);
}

bool AchievementEx::ReceivedMaxReward() const {
  // False without rewards, so such an event, named as another's `lock_event`, holds that one shut
  // unless it opens without the campaign.
  return !rewards.rewards_list.empty() && rewards.rewards_list.back().m_claimed;
}

bool AchievementEx::ReceivedGoldStar() const {
  return std::ranges::any_of(rewards.rewards_list, [](const Reward& reward) {
    return reward.m_claimed && reward.reward_type == RewardType::RT_GOLD_STAR;
  });
}

int AchievementEx::GetDoneNotClaimedRewardsCount() const {
  // With conditions 10, 20 and 50, a progress of 20 reaches the first two; if the first is
  // claimed, one is waiting.
  const auto is_waiting = [this](const Reward& reward) { return IsReached(reward) && !reward.m_claimed; };
  return static_cast<int>(std::ranges::count_if(rewards.rewards_list, is_waiting));
}

int AchievementEx::GetDoneRewardsValue(RewardType type, bool claimed) const {
  double sum = 0;
  for (const Reward& reward : rewards.rewards_list) {
    // `claimed` picks between what was already collected and what is still waiting; rewards not
    // yet reached count in neither sum.
    if (reward.reward_type == type && reward.m_claimed == claimed && IsReached(reward)) sum += reward.reward;
  }
  // Converted once at the end, so that fractions add up first.
  return ToInt(sum);
}

bool AchievementEx::AllRewardsPicked() const {
  // True for an empty list, unlike `ReceivedMaxReward`.
  return std::ranges::all_of(rewards.rewards_list,
                             [this](const Reward& reward) { return IsReached(reward) && reward.m_claimed; });
}

// Listing and unlocking

std::string AchievementEx::GetLocalizedName() const {
  const bool is_numbered =
      achievement_type == eAchievementType::AT_EVENT && IsStaticEvent() && !HasEventFlag(EF_EXACT_NAME);
  // The index counts from 0 and the shown number from 1: index 4 is "Mission #5" for a main event
  // and "#5 - " with the short name for a side event. A negative index, as when there are no
  // parts, leaves the plain name.
  const int index = is_numbered ? GetFirstMissionPartIx() : -1;
  if (index < 0) return short_name;
  if (index > Missions::s_last_campaign_mission_ix) return IsMainEvent() ? "Survival" : "S - " + short_name;
  return IsMainEvent() ? fmt::format("Mission #{}", index + 1) : fmt::format("#{} - {}", index + 1, short_name);
}

std::string AchievementEx::GetDifficultyName() const {
  constexpr const char* kNames[] = {"Easy", "Medium", "Hard"};
  // The names must stay in the order of `eDifficulty`, whose ordinal is the index.
  return kNames[Ordinal(GetDifficulty())];
}

bool AchievementEx::GetPlayedSomeDifficulty() const {
  // Counted, because rows that name their own difficulty can be linked in a circle.
  const AchievementEx* record = this;
  // Looks at this event and up to two lower difficulties. Hard therefore sees that easy was
  // played, but easy does not see hard.
  for (int step = 0; record && step < 3; ++step, record = record->prev_diff_event) {
    if (record->GetPlayed()) return true;
  }
  return false;
}

Ref<MissionPartData> AchievementEx::GetLockingPart() const {
  return HasEventFlag(EF_LOCKED_BY_LAST) ? GetLastMissionPartData() : GetFirstMissionPartData();
}

/// A mission opens when the campaign gets to it, and its side events once it is passed.
bool AchievementEx::IsReachedInCampaign() const {
  const Ref<MissionPartData> part = GetLockingPart();
  if (!part) return false;
  return IsMainEvent() ? Missions::IsMissionPartUnlocked(part->mission_part)
                       : Missions::IsMissionPartPassed(part->mission_part);
}

/// Nothing when it depends on the event's place in the campaign.
std::optional<bool> AchievementEx::AccessWithoutCampaign() const {
  // Tested first, so an event once played stays open whatever else is locked. The daily events'
  // lock comes next and outranks the free flags.
  if (GetPlayed()) return true;
  if (!IsStaticEvent() && !Missions::IsDailyEventsPlayingUnlocked()) return false;
  if (HasEventFlag(EF_FREE_MISSION) || HasEventFlag(EF_FREE_EASY)) return true;
  return std::nullopt;
}

bool AchievementEx::IsUnlocked() const {
  // The test is whether there is an answer, not whether it is yes: a definite no also ends here.
  if (const std::optional<bool> access = AccessWithoutCampaign()) return *access;
  // `IsReachedInCampaign` must come first: it is false without a locking part, which keeps the
  // next call from going through a null reference.
  return IsReachedInCampaign() && GetLockingPart()->HasEnoughGoldStars() &&
         (!lock_event || lock_event->ReceivedMaxReward());
}

bool AchievementEx::IsVisible() const {
  using enum LockedMissionVisibility;
  const LockedMissionVisibility shown = Missions::s_locked_mission_visibility;
  if (shown == LMV_SIDE_DISABLED || shown == LMV_ALL) return true;
  if (shown == LMV_MAIN_OR_DAILY_EVENT && (IsMainEvent() || !IsStaticEvent())) return true;
  // Gold stars and `lock_event` are left out, so an event can be listed before it can be played.
  return AccessWithoutCampaign().value_or(IsReachedInCampaign());
}

bool AchievementEx::IsSideEventEnabled() const {
  // The free flags do not count here: an unplayed side event must still be reached in the
  // campaign.
  return GetPlayed() || (IsStaticEvent() && !IsMainEvent() && IsReachedInCampaign());
}

bool AchievementEx::IsPlaneUnlocked() const {
  if (airplane_type == PlayerPlaneType::PPT_NONE || HasEventFlag(EF_FREE_PLANE)) return true;
  if (!player_controller::s_instance) return false;
  // Purchase is asked of the player's own model of that plane; without a controller or a model the
  // plane counts as locked.
  const Ref<PlayerPlaneModel> plane = player_controller::s_instance->GetPlayerPlaneModel(airplane_type);
  return plane && plane->IsPurchased();
}

// Mission parts

Ref<MissionPartData> AchievementEx::GetMissionPartData(MissionId id, int part, eDifficulty difficulty) const {
  for (const Ref<MissionPartData>& tuning : mission_part_list) {
    if (tuning->mission_part.IsEqualTo(id, part, difficulty)) return tuning;
  }
  return nullptr;
}

Ref<MissionPartData> AchievementEx::GetFirstMissionPartData() const {
  return mission_part_list.empty() ? nullptr : mission_part_list.front();
}

Ref<MissionPartData> AchievementEx::GetLastMissionPartData() const {
  return mission_part_list.empty() ? nullptr : mission_part_list.back();
}

int AchievementEx::GetFirstMissionPartIx() const {
  // -1 stands for no parts, which `GetLocalizedName` relies on.
  return mission_part_list.empty() ? -1 : Missions::GetMissionPartIx(mission_part_list.front()->mission_part);
}

/// Without a part, the defaults: nothing is forced or limited.
const MissionTuning& AchievementEx::FirstTuning() const {
  // Static, because the caller gets a reference that must outlive the call. Otherwise the
  // reference is into the first part, so do not keep it once the parts may be replaced.
  static const MissionTuning kDefaults;
  if (mission_part_list.empty()) return kDefaults;
  return *mission_part_list.front();
}

int AchievementEx::GetFirepower() const { return FirstTuning().firepower; }

int AchievementEx::GetSidePlanesUpgrade() const { return FirstTuning().side_planes; }

int AchievementEx::GetSpecialWeaponMaxAmmo() const { return FirstTuning().special_weapon; }

int AchievementEx::GetTailGunnerMaxAmmo() const { return FirstTuning().tail_gunner; }

float AchievementEx::GetCycleWeaponTime(int index) const {
  constexpr float kDefaultTime = 10;
  const std::vector<float>& times = FirstTuning().cycle_weapon_time;
  // With times 8 and 12, index 1 gives 12, while 2 and -1 give the default of 10.
  return index >= 0 && index < std::ssize(times) ? times[index] : kDefaultTime;
}

// Weapons

eSpecialWeaponType AchievementEx::GetCycleWeapon(std::size_t index) const {
  // Index 0 is the second weapon of the cycle, since the list leaves out the first.
  return index < cycle_weapons.size() ? cycle_weapons[index] : eSpecialWeaponType::SW_NONE;
}

bool AchievementEx::HasWeapon(eSpecialWeaponType type) const { return std::ranges::count(all_weapons, type) > 0; }

int AchievementEx::GetFirstFormationIx() const {
  // The order of `all_weapons` decides when several are formations.
  for (const eSpecialWeaponType weapon : all_weapons) {
    if (const int formation = PlayerSpecialWeapon::GetFormationIxFromWeaponType(weapon); formation != -1)
      return formation;
  }
  return -1;
}

}  // namespace vantora

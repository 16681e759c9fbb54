#pragma once

#include "engine/platform/calendar.h"
#include "game/progress/achievement.h"
#include "game/progress/reward.h"

namespace vantora {

class EventDBO;
struct MissionTuning;

/// A goal with rewards: either a global achievement placed below `Achievements`, or one difficulty of a playable event,
/// built from a row of an event list. Event records are destroyed at every rebuild, so hold them by `Ref`.
class AchievementEx : public Achievement {
 public:
  static void Describe(Type<AchievementEx>& type);

  RewardsPackage rewards;  ///< At most three, by rising condition.

  std::vector<Ref<MissionPartData>> mission_part_list;  ///< Its own copies of the tuning, in the order of play.
  std::uint64_t event_flags = 0;
  int m_progress = 0;  ///< The best so far.
  UtcTime validFrom = kMinTime;
  UtcTime validTo = kMinTime;
  bool isPlayable = false;
  bool isActive = false;
  std::vector<eSpecialWeaponType> cycle_weapons;  ///< Those after the first.
  std::vector<eSpecialWeaponType> all_weapons;
  Ref<AchievementEx> lock_event;       ///< Its last reward must be claimed before this one unlocks.
  Ref<AchievementEx> prev_diff_event;  ///< The same event, one difficulty lower.
  bool version_valid = false;
  int score = 0;  ///< The best so far.
  std::string old_save_id;

  /// None if the row is faulty. `named` says that the row's id already ends in its difficulty.
  static Ref<AchievementEx> CreateEventFromDBO(const EventDBO& row, eDifficulty difficulty, bool is_static, bool named);

  // Flags and saving

  bool HasEventFlag(EventFlag flag) const override { return event_flags & Bit(flag); }
  // In memory only, until `SaveFlags`.
  void SetEventFlag(EventFlag flag) { event_flags |= Bit(flag); }
  void ClearEventFlag(EventFlag flag) { event_flags &= ~Bit(flag); }
  void SetEventAsPlayed(bool played) override;
  void SaveFlags() const;
  void LoadState() override;
  /// Whether a mission that ended this way counts.
  bool ShouldSaveState(GameFinishedReason reason) const;
  /// Takes the mission's progress if it is the best so far, and saves it.
  void SaveState();
  /// To the best scores, and with `to_cloud_prefs` to the saved progress as well.
  void SaveScore(bool to_cloud_prefs) const;

  // Progress and rewards

  void CheckAchievement(int value, int max_value) override;
  int GetCurrentAchievementProgress() const override;
  int GetAchievementProgress() const override;
  int GetFirstRewardAmount() const override { return rewards.GetFirstRewardAmount(); }
  float GetProgressBarValue(int progress) const override { return rewards.GetProgressBarValue(progress); }
  RewardsPackage* GetRewardsPackage() override { return &rewards; }
  bool ReceivedMaxReward() const;
  bool ReceivedGoldStar() const;
  int GetDoneNotClaimedRewardsCount() const;
  int GetDoneRewardsValue(RewardType type, bool claimed) const;
  bool AllRewardsPicked() const;

  // Listing and unlocking

  std::string GetLocalizedName() const override;
  std::string GetLocalizedText1() const override { return GetLocalizedName(); }
  std::string GetDifficultyName() const;
  bool IsAchievementEx() const override { return true; }
  bool GetPlayedSomeDifficulty() const;
  bool IsVisible() const;
  bool IsUnlocked() const;
  bool IsSideEventEnabled() const;
  bool IsPlaneUnlocked() const;

  // Mission parts. The levels and limits are the first part's.

  Ref<MissionPartData> GetMissionPartData(MissionId id, int part, eDifficulty difficulty) const;
  Ref<MissionPartData> GetFirstMissionPartData() const override;
  Ref<MissionPartData> GetLastMissionPartData() const;
  /// The one whose place in the campaign and price decide whether the event is open.
  Ref<MissionPartData> GetLockingPart() const;
  int GetFirstMissionPartIx() const;
  int GetFirepower() const;
  int GetSidePlanesUpgrade() const;
  int GetSpecialWeaponMaxAmmo() const;
  int GetTailGunnerMaxAmmo() const;
  float GetCycleWeaponTime(int index) const;

  // Weapons

  eSpecialWeaponType GetCycleWeapon1() const { return GetCycleWeapon(0); }
  eSpecialWeaponType GetCycleWeapon2() const { return GetCycleWeapon(1); }
  bool HasWeapon(eSpecialWeaponType type) const;
  /// -1 if none of its weapons is a formation.
  int GetFirstFormationIx() const;

  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  static constexpr std::uint64_t Bit(EventFlag flag) { return std::uint64_t{1} << (Ordinal(flag) & 63); }

  bool CreateEventFromDBOInternal(const EventDBO& row, eDifficulty difficulty, bool is_static, bool named);
  void ReadWeapons(std::string_view text);
  void ReadFlags(std::string_view text, eDifficulty difficulty, bool is_static);
  bool CopyMissionParts(std::string_view text, eDifficulty difficulty, std::string_view settings);

  void ForgetReplacedAccount();
  void LoadGlobalState();
  void LoadEventState();
  void MigrateOldSave();
  void MigrateOldSurvival();
  void MigrateOldMission();
  void EaseEnemies();

  bool IsReached(const Reward& reward) const { return reward.condition <= GetAchievementProgress(); }
  const MissionTuning& FirstTuning() const;
  eSpecialWeaponType GetCycleWeapon(std::size_t index) const;
  bool IsReachedInCampaign() const;
  std::optional<bool> AccessWithoutCampaign() const;

  std::uint64_t m_row_flags = 0;  ///< `event_flags` before any saved state was added.
  int m_replace_count = 0;        ///< `CloudPrefsWrapper::ReplaceCount` at the last load.
};

}  // namespace vantora

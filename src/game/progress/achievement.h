#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/core/mission_id.h"
#include "game/destruction/enemy_type.h"
#include "game/player/player_plane_type.h"
#include "game/player/special_weapon_type.h"
#include "game/progress/event_flag.h"

namespace vantora {

class MissionPartData;
class Texture;
struct RewardsPackage;

VANTORA_ENUM(eAchievementType, AT_SCORE_MP_GOAL, AT_MISSION, AT_GLOBAL, AT_EVENT);
/// Progress is the counter, or its share of those spawned; or the goal is to win in a given plane, or to win with the
/// counter no higher than the condition.
VANTORA_ENUM(eAchievementCalcType, AC_NORMAL, AC_PERCENTAGE, AC_LEVEL_COMPLETED, AC_MAX, AC_COUNT);

/// A goal that is counted from the statistics. Content uses its subclass `AchievementEx`.
class Achievement : public Component {
 public:
  static void Describe(Type<Achievement>& type);

  MissionId mission_id = MissionId::NONE;  ///< NONE for a goal of the whole career.
  int mission_part = 1;
  eDifficulty mission_difficulty = eDifficulty::EASY;
  eGameMode game_mode = eGameMode::GM_ARCADE;
  std::string short_name;
  std::string text_1;
  std::string text_2;
  std::string text_1_long;
  std::string text_2_long;
  std::string identifier;       ///< It is saved under this; if empty, the object's name after its first 5 characters.
  std::string gpgs_identifier;  ///< Its name in the platform's games service.
  int condition_count = 0;
  eEnemyType enemy_type = eEnemyType::ENEMY;                     ///< What is counted.
  eSpecialWeaponType weapon_type = eSpecialWeaponType::SW_NONE;  ///< Counts this weapon's kills instead; not in events.
  PlayerPlaneType airplane_type = PlayerPlaneType::PPT_NONE;
  eAchievementCalcType calc_type = eAchievementCalcType::AC_NORMAL;
  Ref<Texture> icon;
  int points = 10;
  int percentage = 0;
  bool done = false;
  eAchievementType achievement_type = eAchievementType::AT_SCORE_MP_GOAL;
  bool m_claimed_reward = false;

  std::string GetIdentifier() const;
  /// The same event's identifier at another difficulty, counted from 0.
  std::string GetIdentifierWithDifficulty(int difficulty) const;
  const std::string& GetPlatformIdentifier() const { return gpgs_identifier; }
  std::string GetFacebookIdentifier() const { return GetIdentifier(); }
  bool IsMissionEqualTo(MissionId id, int part, eDifficulty difficulty, eGameMode mode) const;
  bool IsForCurrentMission() const;
  /// Looks three levels up.
  bool CompareParentName(std::string_view name) const;
  void CompleteAchievement() { done = true; }
  void FinalizeCompletedAchievementAndSave();
  bool HasClaimedReward() const { return m_claimed_reward; }
  void debugClearRewardClaim();
  float GetMissionProgressBarValue() const;

  virtual void LoadState() {}
  /// Sets `done` if the goal is met.
  virtual void CheckAchievement(int value, int max_value);
  /// As it stands in this moment, where `GetAchievementProgress` is the best so far.
  virtual int GetCurrentAchievementProgress() const { return 0; }
  virtual int GetAchievementProgress() const { return 0; }
  int GetConditionCount() const { return condition_count; }
  virtual int GetFirstRewardAmount() const { return 0; }
  virtual float GetProgressBarValue(int progress) const { return 0; }
  virtual RewardsPackage* GetRewardsPackage() { return nullptr; }
  virtual std::string GetLocalizedName() const { return short_name; }
  virtual std::string GetLocalizedText1() const { return text_1; }
  virtual bool HasEventFlag(EventFlag flag) const { return false; }
  /// A mission of the map, rather than a daily event.
  bool IsStaticEvent() const { return HasEventFlag(EventFlag::EF_STATIC); }
  /// A mission of the campaign itself, rather than a side event.
  bool IsMainEvent() const { return HasEventFlag(EventFlag::EF_MAIN); }
  bool GetPlayed() const { return HasEventFlag(EventFlag::EF_PLAYED); }
  virtual void SetEventAsPlayed(bool played) {}
  eDifficulty GetDifficulty() const;
  virtual Ref<MissionPartData> GetFirstMissionPartData() const { return nullptr; }
  virtual bool IsAchievementEx() const { return false; }

 private:
  bool IsMet(int value, int max_value) const;
  bool IsFlyingRequiredPlane() const;
};

}  // namespace vantora

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "game/progress/reward_type.h"

namespace vantora {

class AchievementEx;
template <class T>
class Type;

/// Something that the player gets for reaching a goal or for a purchase. It is safe to keep a copy and claim that: the
/// record that it belongs to is told, even one that was rebuilt meanwhile.
struct Reward {
  static void Describe(Type<Reward>& type);

  /// From [{"Reward_Type": "RT_COINS", "Reward": 500, "Condition": 10}, ...]. An `event` supplies the amounts that are
  /// left out, and all the rewards if the first element has only a condition.
  static std::vector<Reward> DeserializeRewards(std::string_view text, const AchievementEx* event);

  // Planes, double coins and freedom from adverts are owned for good.
  static bool HasPersistentReward(RewardType type);
  static void BuyPersistantRewardStatic(RewardType type);
  static void LoadPersistentRewardsState();
  void BuyPersistantReward() const { BuyPersistantRewardStatic(reward_type); }

  /// Pays. Whether it is due is for the caller to say.
  void ClaimReward();
  bool IsClaimed() const { return m_claimed; }
  /// Links it to `event`, as reward number `index`.
  void SetStateFromAchievementFlags(AchievementEx* event, int index);
  void SaveStateToAchievementFlags() const;
  /// Reads the claimed state as older versions saved it.
  void RewardLoadStateOLD(std::string_view state_name);

  RewardType reward_type = RewardType::RT_NONE;
  int reward = 0;     ///< The amount.
  int condition = 0;  ///< The progress at which it is due.
  bool m_claimed = false;
  int m_index = -1;
  Ref<AchievementEx> m_achievement;
  std::string m_event_id;  ///< Finds the record again after the list of events has been rebuilt.

 private:
  bool Relink();
  void Pay() const;

  static inline std::array<bool, Ordinal(RewardType::RT_COUNT)> s_persistent_rewards{};
  static inline bool s_loaded_from_device = false;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

/// Rewards by rising condition. A record has room for the claimed state of three.
struct RewardsPackage {
  static void Describe(Type<RewardsPackage>& type);

  void ClaimRewardsPackage();
  int GetFirstRewardAmount() const { return rewards_list.empty() ? 0 : rewards_list.front().reward; }
  int GetMaxRewardCondition() const { return rewards_list.empty() ? 0 : rewards_list.back().condition; }
  /// 0 to 1; each condition reached is a third.
  float GetProgressBarValue(int progress) const;
  bool IsScorePosition() const { return m_score_position; }

  void SetStateFromAchievementFlags(AchievementEx* event);
  void SaveStateToAchievementFlags() const;
  /// True if any was claimed.
  bool RewardsPackageLoadStateOLD(std::string_view state_name);

  std::vector<Reward> rewards_list;
  bool m_score_position = false;  ///< The conditions are places on a leaderboard, so lower is better.
};

}  // namespace vantora

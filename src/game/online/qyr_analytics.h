#pragma once

#include <string>
#include <string_view>

#include "engine/world/component.h"

namespace vantora {

/// Sends usage events and screen views to the collector, one request each. A hit that fails is lost.
class QyrAnalytics : public Component {
 public:
  static void Describe(Type<QyrAnalytics>& type);

  static inline std::string player_id;
  static inline std::string s_mission_name = "x";

  /// Made on demand and kept for the whole run.
  static Ref<QyrAnalytics> Instance();

  static void PostEvent(std::string_view category, std::string_view action, std::string_view label, int value);
  static void PostScreen(std::string_view screen);
  /// An event whose action names the current mission.
  static void PostMissionEvent(std::string_view category, std::string_view label, int value);
  static void PostMissionEvent(std::string_view category, int value);
  /// Posts under a category that names the next multiple of `group_size` above the value.
  static void PostMissionEventGroupBy(std::string_view category, std::string_view label, int value, int group_size,
                                      bool create_zero_group, bool post_normal_event);
  static void PostMissionEventGroupBy(std::string_view category, int value, int group_size, bool create_zero_group,
                                      bool post_normal_event);

  static void SetMissionInfo(std::string_view mission_name);
  static void SetMissionInfoDontPost(std::string_view mission_name) { s_mission_name = mission_name; }
  static void OnMissionBegin();
  static void OnMissionCompleted();
  static void OnMissionFailed(std::string_view reason);
  static void OnUpdateRankLevel(int rank);
  static void OnBuyItem(std::string_view item_id, int item_amount, std::string_view item_currency, int price,
                        std::string_view price_currency);
  static void OnBuyItemForGems(std::string_view item_id, int item_amount, std::string_view item_currency, int gems);
  static void OnBuyItemForRealMoney(std::string_view item_id, int gems, int price);
  static void OnReward(std::string_view reason, int gems);
  static void OnGetMissionCoins(int coins);
  static void OnGetMissionGems(int gems);
  static void SocialNetworkLogIn(std::string_view network, std::string_view action);
  static void SelectAccount(std::string_view account, std::string_view network);

 private:
  static Routine SendHitCR(std::string details);

  static inline Ref<QyrAnalytics> s_instance;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora

#pragma once

#include "engine/world/component.h"
#include "game/online/qyr_ads.h"

namespace vantora {

class GuiReward;
class UIPushButton;

/// The row of the achievements page that pays coins and gems for watching a video.
class GuiVideoAdRewards : public Component {
 public:
  static void Describe(Type<GuiVideoAdRewards>& type);

  Ref<UIPushButton> play_video_ad_button;
  Ref<GuiReward> gui_reward_1;  ///< Coins.
  Ref<GuiReward> gui_reward_2;  ///< Gems.

  /// True if the row has just appeared.
  bool UpdateGui();
  void OnPlayVideoAdClicked();
  void OnVideoAdClosedCallBack(QyrAdsShowResult result);

 private:
  int m_coins_reward = 0;
  int m_ingots_reward = 0;
};

}  // namespace vantora

#pragma once

#include "engine/world/component.h"
#include "game/online/qyr_ads.h"

namespace vantora {

class Particles;
class UILabel;
class UIPushButton;
class UISlider;
class UITexture;

/// Offers a lost plane back, for a price or a video, until a countdown in real time ends the mission.
class GuiRevive : public Component {
 public:
  static void Describe(Type<GuiRevive>& type);

  // Members that end in 1 belong to the layout without a video, and those in 2 to the one with it.
  Ref<UISlider> countdown_progress;
  Ref<UILabel> revive_label_1;  ///< The price.
  Ref<UILabel> revive_label_2;
  Ref<UILabel> revive_count_label;
  float revive_time = 5;
  Ref<UITexture> currency_ui_texture_1;
  Ref<UITexture> currency_ui_texture_2;
  Ref<UIPushButton> revive_button_1;
  Ref<UIPushButton> revive_button_2;
  Ref<UIPushButton> revive_video_ad_2;

  void ShowRevive();
  void HideRevive();
  void OnReviveClick();
  void OnReviveVideoAdClick();
  /// Takes a second off the countdown.
  void OnReviveCancel();
  void OnVideoAdClosedCallBack(QyrAdsShowResult result);
  void OnShopIAPHideCallback();
  void SetParticlesActive(bool active);

  void OnStart() override;
  void OnFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void ShowPrice(std::string_view text);
  void ShowLayout(bool with_video);
  void RestartCountdown(bool paused);
  /// Notes whether the pay button has become ready to take a press since the countdown last started.
  void NotePayButtonReady();
  /// Below which the countdown waits for now.
  float LeastTimeLeft() const;
  bool IsPayButtonReady() const;
  /// Minimised, or in another window with nothing pressed in this one since: the countdown waits for the player.
  static bool IsPlayerAway();
  void TimeOut();
  void Revive();
  Routine VideoReviveCR();
  /// Counts `m_timer` down to the end of the offer, and then ends the mission.
  Routine CountdownCR();

  float m_timer = 5;
  bool m_paused = false;
  bool m_finish_requested = false;
  bool m_pay_was_ready = false;  ///< Since the countdown last started, or the store sold the price.
  bool m_given_up = false;       ///< The player shortened the countdown himself.
  float m_wait_left = 0;         ///< Seconds that the countdown may still wait for the pay button in this offer.
  float m_revive_time = 5;
  std::vector<Ref<Particles>> m_particle_systems;
};

}  // namespace vantora

/*
 * Declares one row of widgets, filled from a single achievement. The page hands the row its
 * achievement first and then asks it to redraw, and later looks through the row's reward package
 * for something to collect.
 */
#pragma once

#include "engine/world/component.h"

namespace vantora {

class Achievement;
class GuiEventWeapon;
class GuiRewardsPackage;
class UICheckToggle;
class UILabel;
class UIPushButton;
class UISlider;
class UISprite;
class UITexture;

/// A row of the achievements page.
class GuiAchievementItem : public Component {
 public:
  static void Describe(Type<GuiAchievementItem>& type);

  Ref<UILabel> info_label;  ///< The name.
  Ref<UITexture> icon_ui_texture;
  bool hide_icon_on_complete = false;
  Ref<UISprite> completed_checker_sprite;
  Ref<UICheckToggle> star_ui_toggle;
  Ref<UILabel> count_label;
  Ref<UIPushButton> claim_reward_button;
  Ref<UILabel> reward_amount_label;
  Ref<UISprite> reward_sprite;
  Ref<UISlider> progress_slider;  ///< Within the present mission.
  // The page scrolls to the first row whose package has a reward to collect, so a row without a
  // package is passed over.
  Ref<GuiRewardsPackage> gui_rewards_package;
  Ref<GuiEventWeapon> gui_event_weapon;

  void SetAchievement(Ref<Achievement> achievement);
  Ref<Achievement> GetAchievement() const { return m_achievement; }
  void UpdateGui();

 private:
  void ShowEmpty();
  void ShowMissionProgress();

  Ref<Achievement> m_achievement;
};

}  // namespace vantora

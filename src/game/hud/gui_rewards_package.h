#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"

namespace vantora {

class Achievement;
class GuiReward;
class UICheckToggle;
class UIGrid;
class UILabel;
class UIPushButton;
class UISlider;
class UISprite;
class UITexture;
class UIWidget;
struct RewardsPackage;

/// The ladder of rewards of an event or achievement, with the progress along it.
class GuiRewardsPackage : public Component {
 public:
  static void Describe(Type<GuiRewardsPackage>& type);

  static constexpr int kNoScore = -1;

  Ref<UILabel> info_label;
  Ref<UILabel> count_label;
  Ref<UITexture> icon_ui_texture;  ///< What the event counts.
  Ref<UISprite> completed_checker_sprite;
  Ref<UICheckToggle> star_ui_toggle;
  Ref<UIPushButton> claim_reward_button;
  Ref<UILabel> reward_amount_label;
  Ref<UISprite> reward_sprite;
  Ref<UISlider> progress_slider;      ///< The best so far.
  Ref<UISlider> progress_cur_slider;  ///< This mission's.
  Ref<UILabel> progress_value_label;
  Ref<Object> score_root;
  Ref<UILabel> score_label;
  bool show_one_score_icon = false;  ///< Hides `icon_ui_texture` whenever there is a score.
  bool show_zero_score = false;
  Ref<Object> no_cannon_root;
  Ref<UITexture> airplane_icon;
  bool add_score_text_before_value = false;
  bool add_max_after_value = false;
  std::vector<Ref<GuiReward>> gui_rewards_list;  ///< One for each reward: any beyond them are never claimed.
  Ref<UIGrid> grid;
  Ref<UIWidget> rewards_background;  ///< Made as wide as the rewards that show.
  int rewards_background_add_width = 16;
  // With `use_colors`, the dark ones tint a reward until it is claimed.
  Color icon_color;
  Color icon_color_dark = Color::Grey(0.5f);
  Color label_color;
  Color label_color_dark = Color::Grey(0.5f);
  bool use_colors = false;

  void SetAchievement(Ref<Achievement> achievement) { m_achievement = achievement; }
  /// Binds the package of that record, for as long as the record exists.
  void SetRewardsPackage(Ref<Achievement> owner);
  RewardsPackage* GetRewardsPackage() const;

  void UpdateGui(int max_progress, int cur_progress, int score);
  void UpdateGui(int progress) { UpdateGui(progress, progress, kNoScore); }
  void UpdateGui();
  Ref<GuiReward> GetFirstRewardToCollect() const;
  /// Claims one reward that the progress reaches; false if there is none.
  bool ClaimNextReward(int progress);

 private:
  void ShowEmpty();
  void ShowIcons(bool has_score);
  std::string ProgressText(int progress) const;

  Ref<Achievement> m_package_owner;
  Ref<Achievement> m_achievement;
};

}  // namespace vantora

#pragma once

#include "engine/world/component.h"

namespace vantora {

class AchievementEx;
class EmojiLabel;
class GuiEventWeapon;
class GuiParticleStarter;
class GuiRewardsPackage;
class SoundSource;
class UILabel;
class UISlider;
class UITexture;
class UITweenAlpha;

/// Shows one event at one difficulty. It is enabled only while it counts down to the end of a live event.
class GuiEventDetails : public Component {
 public:
  static void Describe(Type<GuiEventDetails>& type);

  Ref<EmojiLabel> name_label;
  Ref<EmojiLabel> description_label;
  Ref<Object> mission_locked_ui_root;  ///< Without it a locked event is drawn like an open one.
  Ref<Object> mission_locked_star_icon;
  Ref<GuiEventWeapon> gui_event_weapon;
  Ref<GuiRewardsPackage> gui_rewards_package;
  /// By difficulty. A gradient texture and a label in a badge are coloured by how the player's firepower suits it.
  std::vector<Ref<Object>> difficulty_gos;
  Ref<UISlider> time_slider;
  Ref<UILabel> time_label;
  Ref<UITweenAlpha> time_label_tween;  ///< Blinks in the last five minutes; the label's own if none.
  Ref<Object> new_event_anim_2;
  Ref<Object> select_next_diff;
  Ref<Object> select_prev_diff;
  bool event_panel = false;        ///< One of the map's three.
  bool show_max_progress = false;  ///< The records, rather than this mission's figures.
  bool in_game = false;
  Ref<UISlider> progress_slider;  ///< For content alone.

  /// Does not redraw.
  void SetAchievement(Ref<AchievementEx> event);
  Ref<AchievementEx> GetAchievement() const { return m_achievement; }
  void UpdateGui();
  /// Only the reward ladder, where it is shown.
  void UpdateRewardsGui();
  void OnScrollSelected();
  void OnMenuPageActivated();
  void OnSetPlayingEventAndUpdateGui();
  void ClaimRewards();
  Routine ClaimRewardsWithParticlesCR();

  void OnFrame() override;

 private:
  void ShowDifficultyBadge();
  /// By how many levels the player's firepower falls short.
  int FirepowerShortfall() const;
  void ShowRewards();
  bool ClaimNextReward();
  void ShowTimeLeft(UtcTime now);
  void ShowFinished();
  Ref<UITweenAlpha> BlinkTween();

  Ref<AchievementEx> m_achievement;
  bool event_finished_right_away = false;
  float last_set_label_text_time = 0;  ///< 0 is never.
};

/// Holds the widgets of a page about an event's reward. It does nothing with them.
class GuiEventRewardPage : public Component {
 public:
  static void Describe(Type<GuiEventRewardPage>& type);

  Ref<UILabel> event_name_label;
  Ref<UITexture> enemy_type;
  Ref<GuiParticleStarter> coins_reward_particle_start;
  Ref<GuiParticleStarter> ingots_reward_particle_start;
  Ref<GuiParticleStarter> position_reward_particle_start;
  Ref<UILabel> final_position_label;
  Ref<UILabel> position_reward_label;
  Ref<UILabel> achieved_coins_label;
  Ref<UILabel> achieved_ingots_label;
  Ref<UILabel> achieved_score_value;
  Ref<UILabel> achieved_score_info;
  Ref<SoundSource> counting_sound;
};

}  // namespace vantora

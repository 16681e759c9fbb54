#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/online/qyr_ads.h"

namespace vantora {

class AchievementEx;
class EmojiLabel;
class GuiEventDetails;
class GuiScoreMp;
class SoundSource;
class UILabel;
class UIPushButton;
class UITexture;
class UIWidget;

/// The result of a mission: counts up the earnings, claims the event's rewards and offers to double the coins.
/// Store it inactive, on a page with `remove_from_stack`.
class GuiVictory : public Component {
 public:
  static void Describe(Type<GuiVictory>& type);

  static inline Ref<AchievementEx> s_played_event_ptr;
  // The event's records before the mission.
  static inline int s_last_high_score = 0;
  static inline int s_last_high_progress = 0;

  Ref<EmojiLabel> event_name;
  Ref<EmojiLabel> event_description;
  Ref<UILabel> event_counter_label;  ///< Stays "0 / 0".
  Ref<UITexture> event_counter_icon;
  Ref<UILabel> distance_label;               ///< Stays "0".
  Ref<UILabel> enemy_destroyed_label;        ///< Stays "0 %".
  Ref<UILabel> enemy_destroyed_count_label;  ///< Stays "0".
  Ref<UILabel> money_earned_label;
  Ref<UILabel> ingots_label;  ///< Gems.
  Ref<UILabel> silver_stars_label;
  Ref<UILabel> score_label;  ///< Stays "0"; the event panel shows the score.
  Color score_delta_color_plus;
  Ref<UILabel> score_delta_label;  ///< Neither improvement shows unless both labels are set.
  Ref<UILabel> progress_delta_label;
  Ref<UIPushButton> double_coins_button;
  Ref<GuiEventDetails> gui_event_details;
  // Store the headers and backgrounds inactive: the page only ever switches them on.
  Ref<Object> header_victory_go;
  Ref<Object> header_event_go;
  Ref<Object> header_game_over_go;
  Ref<Object> victory_bg;
  Ref<Object> game_over_bg;
  Ref<Object> continue_button;  ///< Needs a `GuiMenuButton` to the main menu, besides calling `OnContinueClick`.
  Ref<SoundSource> counting_sound;
  Ref<GuiScoreMp> score_mp;
  Ref<UILabel> score_mp_label;
  Ref<UIWidget> score_rank_waitingPanel;  ///< Shown, and never hidden again.

  GameFinishedReason m_game_finished_reason = GameFinishedReason::GFR_NONE;

  void SetGameFinishedReason(GameFinishedReason reason) { m_game_finished_reason = reason; }
  void OnContinueClick() { GetObject().SetActive(false); }
  void OnDoubleCoinsClick();
  void OnVideoAdClosedCallBack(QyrAdsShowResult result);
  /// A `maximum` of -1 is not shown. `force` keeps writing the final value for five seconds.
  Routine CountLabelCR(Ref<UILabel> label, int value, int start, int maximum, bool percentage, bool force);

  void OnStart() override;
  void OnDisable() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  bool IsEventStateSaved() const;
  void ShowHeaders();
  void ShowInitialTexts();
  void ShowImprovements();
  void ShowEventPanel();
  Routine ShowAchievementsCompletionCR();
  /// Keeps the page up until its count ends.
  void HoldContinue(bool held);
  Routine HandleAdsCR();
  Routine CheckVideoAdAvailableCR();

  int m_collected_coins = 0;
  int m_collected_gems = 0;
};

}  // namespace vantora

/*
 * Fills three small widgets with progress figures: a mode's score, the score multiplier and one
 * lifetime statistic. `UpdateGui` reads the figure afresh and keeps no copy, so a widget shows a
 * change when it is next called. `GuiStatsInfo` also redraws whenever it is enabled, while the
 * other two rely on a call or the "UpdateGui" message.
 */
#include "game/menus/gui_score.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/progress/player_inventory.h"
#include "game/progress/score_prefs.h"
#include "game/progress/stats.h"

namespace vantora {

VANTORA_COMPONENT(GuiScore);

void GuiScore::Describe(Type<GuiScore>& type) {
  type.Field("score_type", &GuiScore::score_type)
      .Field("score_label", &GuiScore::score_label)
      .Message("UpdateGui", &GuiScore::UpdateGui);
}

void GuiScore::UpdateGui() {
  SetNumber(score_label, score_type == eGameMode::GM_SURVIVE ? ScorePrefs::GetInt(ScoreTypes::Survival) : 0);
}

VANTORA_COMPONENT(GuiScoreMp);

void GuiScoreMp::Describe(Type<GuiScoreMp>& type) {
  type.Field("score_mp_label", &GuiScoreMp::score_mp_label)
      .Field("score_mp_progress_slider", &GuiScoreMp::score_mp_progress_slider)
      .Message("UpdateGui", &GuiScoreMp::UpdateGui);
}

void GuiScoreMp::UpdateGui() {
  const float multiplier = PlayerInventory::GetScoreMP();
  // The multiplier is split in two: the whole part goes to the label and the remainder to the
  // slider. A multiplier of 2.25 shows "x2" with the slider at 0.25.
  SetText(score_mp_label, "x" + std::to_string(FloorToInt(multiplier)));
  if (score_mp_progress_slider) score_mp_progress_slider->SetValue(Repeat(multiplier, 1));
}

VANTORA_COMPONENT(GuiStatsInfo);

void GuiStatsInfo::Describe(Type<GuiStatsInfo>& type) {
  type.Field("enemy_type", &GuiStatsInfo::enemy_type)
      .Field("info_label", &GuiStatsInfo::info_label)
      .Field("info_texture", &GuiStatsInfo::info_texture)
      .Message("UpdateGui", &GuiStatsInfo::UpdateGui);
}

void GuiStatsInfo::UpdateGui() {
  const Ref<Stats> career = Stats::GetGlobalStats();
  SetNumber(info_label, enemy_type == eEnemyType::BOSS_ITEM_4 ? career->bombs_count : career->GetValue(enemy_type));
}

}  // namespace vantora

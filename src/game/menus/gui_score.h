#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/destruction/enemy_type.h"

namespace vantora {

class UILabel;
class UISlider;
class UITexture;

/// The best score of a game mode; only survival has one.
class GuiScore : public Component {
 public:
  static void Describe(Type<GuiScore>& type);

  eGameMode score_type = eGameMode::GM_ARCADE;
  Ref<UILabel> score_label;

  void UpdateGui();
};

/// The score multiplier, and the way to the next.
class GuiScoreMp : public Component {
 public:
  static void Describe(Type<GuiScoreMp>& type);

  Ref<UILabel> score_mp_label;
  Ref<UISlider> score_mp_progress_slider;

  void UpdateGui();
};

/// One of the lifetime statistics.
class GuiStatsInfo : public Component {
 public:
  static void Describe(Type<GuiStatsInfo>& type);

  eEnemyType enemy_type = eEnemyType::NONE;  ///< `BOSS_ITEM_4` stands for the bombs dropped.
  Ref<UILabel> info_label;
  Ref<UITexture> info_texture;  ///< For content alone.

  void UpdateGui();
  void OnEnable() override { UpdateGui(); }
};

}  // namespace vantora

#pragma once

#include <string>

#include "engine/world/component.h"

namespace vantora {

class EmojiLabel;
class SoundSource;
class Texture;
class UILabel;
class UISlider;
class UITexture;

/// Those that `GuiPlayerInfo::Read` does not name show "0".
VANTORA_ENUM(GuiPlayerInfoType, GPI_COINS, GPI_GEMS, GPI_XP, GPI_SCORE_MP, GPI_ENERGY_FUEL, GPI_SCORE_ARCADE,
             GPI_SCORE_SURVIVAL, GPI_EVENT_POINTS, GPI_PLANE_NAME, GPI_PLANE_HEALTH, GPI_PLANE_ARMOR,
             GPI_PLANE_ATTACK_POWER, GPI_SURVIVAL_DISTANCE, GPI_SURVIVAL_MAX_DISTANCE,
             GPI_SURVIVAL_DISTANCE_AND_MAX_DISTANCE, GPI_SURVIVAL_SCORE_AND_MAX_SCORE, GPI_STARS, GPI_SCREEN_RESOLUTION,
             GPI_CURRENT_RANK_POINTS, GPI_NEXT_RANK_POINTS, GPI_RANK, GPI_TARGET_FPS, GPI_CANNON_LEVEL,
             GPI_TESTER_PASSED_MISSIONS_CNT, GPI_PLAYER_PHOTO, GPI_PLAYER_RANK_PHOTO, GPI_PLAYER_NEXT_RANK_PHOTO,
             GPI_PLAYER_RANK_NAME, GPI_NEXT_RANK, GPI_AIR_ENEMY, GPI_GROUND_ENEMY, GPI_HOUSE, GPI_VERSION,
             GPI_MONO_HEAP, GPI_MONEY_COUNTER, GPI_INGOTS_COUNTER, GPI_LEVEL_NAME, GPI_MONEY_COUNTER_ON_ENABLE,
             GPI_INGOTS_COUNTER_ON_ENABLE, GPI_GLES_VERSION_UNUSED, GPI_CURRENT_AND_NEXT_RANK_POINTS, GPI_GOLD_STAR);

/// Shows one figure of the player's: a balance, the rank, a statistic or a picture.
class GuiPlayerInfo : public Component {
 public:
  static void Describe(Type<GuiPlayerInfo>& type);

  GuiPlayerInfoType info_type = GuiPlayerInfoType::GPI_COINS;
  // Each output may be none.
  Ref<UILabel> info_label;
  Ref<EmojiLabel> info_emoji_label;
  Ref<UISlider> info_progress_slider;
  Ref<UILabel> info_progress_label;
  Ref<UITexture> info_texture;
  bool auto_update = false;         ///< Redraws every frame.
  Ref<SoundSource> counting_sound;  ///< Plays while a counter runs.
  bool lateUpdate = false;          ///< Redraws once, in the next frame.

  /// The balances that the counters showed last. All widgets share them, so only the first to redraw counts.
  static inline int s_prev_coins = 0;
  static inline int s_prev_ingots = 0;

  void UpdateGui();
  /// Counts for two real seconds. A `max_value` of -1 is not shown.
  Routine CountLabelCR(Ref<UILabel> label, int value, int start_value, int max_value, bool percentage);

  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Figure {
    std::string text = "0";
    float progress = 0;
    Ref<Texture> picture;
  };

  Figure Read();
  Figure CountTo(int balance, int& shown);
  void ShowProgress(float progress);
};

}  // namespace vantora

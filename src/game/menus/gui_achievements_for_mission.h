#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/core/mission_id.h"

namespace vantora {

class UILabel;
class UITexture;

/// Holds the widgets of a panel of a mission's goals. It does nothing with them.
class GuiAchievementsForMission : public Component {
 public:
  static void Describe(Type<GuiAchievementsForMission>& type);

  MissionId mission_id{};
  int mission_part = 1;
  eDifficulty difficulty = eDifficulty::EASY;
  Ref<UILabel> score_label;
  Ref<UILabel> mission_name_label;
  Ref<UILabel> recommended_plane_label;
  bool update_on_enable = false;
  bool set_mission_on_enable = false;
  Ref<UITexture> mission_ui_texture;
};

}  // namespace vantora

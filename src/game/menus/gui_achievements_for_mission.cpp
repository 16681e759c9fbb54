/*
 * Registers a component that only carries data, tying its settings and widgets to field names.
 */
#include "game/menus/gui_achievements_for_mission.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(GuiAchievementsForMission);

void GuiAchievementsForMission::Describe(Type<GuiAchievementsForMission>& type) {
  // The strings are separate from the member pointers, so renaming a member in C++ leaves its
  // registered name as it was. Changing a string changes the name under which the field is known.
  type.Field("mission_id", &GuiAchievementsForMission::mission_id)
      .Field("mission_part", &GuiAchievementsForMission::mission_part)
      .Field("difficulty", &GuiAchievementsForMission::difficulty)
      .Field("score_label", &GuiAchievementsForMission::score_label)
      .Field("mission_name_label", &GuiAchievementsForMission::mission_name_label)
      .Field("recommended_plane_label", &GuiAchievementsForMission::recommended_plane_label)
      .Field("update_on_enable", &GuiAchievementsForMission::update_on_enable)
      .Field("set_mission_on_enable", &GuiAchievementsForMission::set_mission_on_enable)
      .Field("mission_ui_texture", &GuiAchievementsForMission::mission_ui_texture);
}

}  // namespace vantora

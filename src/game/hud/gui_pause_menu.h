#pragma once

#include "engine/world/component.h"

namespace vantora {

class GuiAchievementsForMission;
class GuiEventDetails;

/// Stops the world and shows what the event asks for.
class GuiPauseMenu : public Component {
 public:
  static void Describe(Type<GuiPauseMenu>& type);

  Ref<GuiEventDetails> event_details;
  Ref<GuiAchievementsForMission> mission_achievements;  ///< Shown when no event is being played.
  Ref<Object> settings_button_go;                       ///< Gets the key selection back from the settings.

  void OnPauseClick();
  /// Ignored in the first two frames, so that the key that opened the menu does not close it.
  void OnResumeClick();
  void OnExitToMainMenu();

  void OnFrame() override;

 private:
  int m_frames_cnt = 0;
};

}  // namespace vantora

#pragma once

#include "engine/world/component.h"

namespace vantora {

class SoundSource;

/// Stands in for the menu and the player in a scene that has neither, such as the credits: its music plays at the
/// player's volume, and its buttons answer keys and pads as they do in the menus. The pause keys count as back there,
/// since pausing such a scene would only hold up the player's leaving it. Put it first in the scene, because the
/// buttons read the keys later in the same frame.
class GuiStandaloneScene : public Component {
 public:
  static void Describe(Type<GuiStandaloneScene>& type);

  Ref<SoundSource> music;  ///< May be none.

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace vantora

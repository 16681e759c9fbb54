#pragma once

#include "engine/world/component.h"

namespace vantora {

class GuiShopIAP;
class SoundSource;

/// The root of the scene that is loaded once and kept: the player, the weapons, the display and the dialogs. It shows
/// and hides the player as scenes change. Any field may be none. The players, the gunner and the weapons start
/// switched off and must be below this object; the rest may be roots of their own.
class GlobalPlayerData : public Component {
 public:
  static void Describe(Type<GlobalPlayerData>& type);

  Ref<Object> player_instance;  ///< Moved to the hub of each scene; the controller is on or below it.
  Ref<Object> player_2_instance;
  Ref<Object> tail_gunner_instance;
  Ref<Object> weapons_instance;  ///< Weapon sets, bullet pools and explosion sets.
  Ref<Object> shop_instance;
  Ref<Object> hud_instance;
  Ref<GuiShopIAP> iap_dialog_instance;
  Ref<Object> settings_dialog_instance;
  Ref<SoundSource> loading_screen_music_instance;

  static inline Ref<GlobalPlayerData> s_instance;
  static inline float s_loading_screen_volume = 1;  ///< The loading music's own volume.

  static void LoadGlobalPlayerData();
  /// None before the scene is loaded.
  static Ref<Object> GetSafeWeaponsInstance() { return s_instance ? s_instance->weapons_instance : nullptr; }
  /// Brings the player into a mission.
  void InitAlreadyLoaded();
  void DeactivateStaticPlayer();

  void OnCreate() override;
  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void KeepInterface();
  Routine HideInMenuCR();
};

}  // namespace vantora

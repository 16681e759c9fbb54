#pragma once

#include "engine/world/component.h"

namespace vantora {

class GuiHudWeaponSlot;

/// The picker of two weapons that opens at the plane, for keys, pad and mouse.
class GuiHudWeaponSelectionDynamic : public Component {
 public:
  static void Describe(Type<GuiHudWeaponSelectionDynamic>& type);

  Ref<GuiHudWeaponSlot> hud_weapon_up;
  Ref<GuiHudWeaponSlot> hud_weapon_down;

  void OnTrySelectDynamicWeaponUp() { Select(hud_weapon_up); }
  void OnTrySelectDynamicWeaponDown() { Select(hud_weapon_down); }
  void OnTrySelectDynamicWeapon(Object* slot_object);
  void UpdateGuiMy();
  /// Fires the selected weapon and closes the picker. Start it on a component that stays active.
  Routine OnActivateDynamicWeapon();

  void OnEnable() override;

 private:
  void Select(Ref<GuiHudWeaponSlot> slot);

  Ref<GuiHudWeaponSlot> m_selected_weapon;
};

}  // namespace vantora

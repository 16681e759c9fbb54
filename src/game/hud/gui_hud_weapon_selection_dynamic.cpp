/*
 * Keeps track of which of two weapon slots is picked, shows it by the slots' glow, and fires it on
 * request. The select messages only move the selection; firing goes through the slot's own click.
 * The selection is cleared on every opening and after firing.
 */
#include "game/hud/gui_hud_weapon_selection_dynamic.h"

#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/hud/gui_hud.h"
#include "game/hud/gui_hud_weapon_slot.h"

namespace vantora {

VANTORA_COMPONENT(GuiHudWeaponSelectionDynamic);

void GuiHudWeaponSelectionDynamic::Describe(Type<GuiHudWeaponSelectionDynamic>& type) {
  type.Field("hud_weapon_up", &GuiHudWeaponSelectionDynamic::hud_weapon_up)
      .Field("hud_weapon_down", &GuiHudWeaponSelectionDynamic::hud_weapon_down)
      .Message("OnTrySelectDynamicWeaponUp", &GuiHudWeaponSelectionDynamic::OnTrySelectDynamicWeaponUp)
      .Message("OnTrySelectDynamicWeaponDown", &GuiHudWeaponSelectionDynamic::OnTrySelectDynamicWeaponDown)
      .Message("OnTrySelectDynamicWeapon", &GuiHudWeaponSelectionDynamic::OnTrySelectDynamicWeapon);
}

void GuiHudWeaponSelectionDynamic::OnEnable() {
  m_selected_weapon = nullptr;
  UpdateGuiMy();
}

void GuiHudWeaponSelectionDynamic::Select(Ref<GuiHudWeaponSlot> slot) {
  // A missing slot leaves the selection as it was.
  if (slot && Change(m_selected_weapon, slot)) UpdateGuiMy();
}

void GuiHudWeaponSelectionDynamic::OnTrySelectDynamicWeapon(Object* slot_object) {
  for (const Ref<GuiHudWeaponSlot>& slot : {hud_weapon_up, hud_weapon_down}) {
    if (slot && &slot->GetObject() == slot_object) return Select(slot);
  }
}

void GuiHudWeaponSelectionDynamic::UpdateGuiMy() {
  for (const GuiHudWeaponSlot* slot : {hud_weapon_up, hud_weapon_down}) {
    // With nothing selected, no slot matches and both glows go off.
    if (slot) SetShown(slot->button_glow, slot == m_selected_weapon);
  }
}

Routine GuiHudWeaponSelectionDynamic::OnActivateDynamicWeapon() {
  if (m_selected_weapon) {
    // The click itself already asks the display to hide the picker, so the rest of this routine
    // may run while the picker is inactive. With nothing selected, there is no wait and the picker
    // just closes.
    m_selected_weapon->OnWeaponClick();
    co_await NextFrame();
  }
  m_selected_weapon = nullptr;
  UpdateGuiMy();
  GuiHud::HideWeaponSelectionDynamic();
}

}  // namespace vantora

/*
 * Fills the HUD's special weapon slots and opens and closes the weapon picker, which appears at
 * the player's position on the screen. The static functions reach the picker through `s_instance`,
 * so other screens can call them without holding the HUD. A click on the picker hides it and
 * starts a routine that changes the clock's scale for a while.
 */
#include "game/hud/gui_hud.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_widget.h"
#include "game/core/globals.h"
#include "game/core/gui_my.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud_weapon_selection_dynamic.h"
#include "game/hud/gui_hud_weapon_slot.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

void GuiHud::SetGuiWeapon(int slot_ix, PlayerSpecialWeapon* weapon) {
  // The loop does not stop at the first match, so slots that share an index all get the weapon.
  for (GuiHudWeaponSlot* slot : m_gui_hud_weapons) {
    if (slot && slot->slot_ix == slot_ix) slot->SetSpecialWeapon(weapon);
  }
}

void GuiHud::WeaponActivated(PlayerSpecialWeapon* weapon) {
  if (weapon) {
    weapon->ActivateWeapon();
    if (player_controller::s_instance) player_controller::s_instance->ResetLastTouchTime();
  }
  // Redraws even for a null weapon, when nothing was activated.
  Redraw();
}

void GuiHud::OnWeaponSelectionClick() {
  PlatformUtils::LockFingerId();
  HideWeaponSelectionDynamic();
  StartRoutine(WeaponSelectionCR());
}

Routine GuiHud::WeaponSelectionCR() {
  Clock::SetScale(s_weapon_selection_time_scale);
  co_await Seconds(2 * s_weapon_selection_time_scale);
  // If something else has changed the scale meanwhile, it is theirs now.
  if (std::abs(Clock::Scale() - s_weapon_selection_time_scale) < 0.01f) Clock::SetScale(globals::s_game_time_scale);
}

void GuiHud::ShowWeaponSelectionDynamic() {
  if (s_instance) s_instance->ShowWeaponSelectionDynamicInternal();
}

void GuiHud::ShowWeaponSelectionDynamicInternal() {
  if (!weapon_selection_dynamic) return;
  Object& picker = weapon_selection_dynamic->GetObject();
  // Without a camera or a player the picker still opens, at the place it had before.
  if (m_ui_camera && player_controller::s_instance) {
    picker.SetPosition(m_ui_camera->ScreenToWorld(WithZ(player_controller::s_instance->m_screen_pos, 0)));
  }
  picker.SetActive(true);
  UpdateGui();
  GUIMy::ShowCursor();
}

void GuiHud::HideWeaponSelectionDynamic() {
  // With no picker up the cursor is left alone, so `GuiRevive` can call this whenever it opens an
  // offer.
  if (!IsWeaponSelectionDynamicActive()) return;
  GUIMy::HideCursor();
  SetShown(s_instance->weapon_selection_dynamic, false);
}

bool GuiHud::IsWeaponSelectionDynamicActive() { return IsShown(Part(&GuiHud::weapon_selection_dynamic)); }

}  // namespace vantora

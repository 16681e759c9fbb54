/*
 * Draws one special weapon as a button and passes a click on it to the display. Setting a weapon
 * redraws the slot at once; later changes in ammunition or readiness show only when `UpdateGui` is
 * called again. A click checks for itself whether the weapon can fire and does not rely on the
 * greyed look.
 */
#include "game/hud/gui_hud_weapon_slot.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/world/type.h"
#include "game/hud/gui_hud.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

VANTORA_COMPONENT(GuiHudWeaponSlot);

void GuiHudWeaponSlot::Describe(Type<GuiHudWeaponSlot>& type) {
  type.Field("slot_ix", &GuiHudWeaponSlot::slot_ix)
      .Field("weapon_sprite", &GuiHudWeaponSlot::weapon_sprite)
      .Field("upgrade_label", &GuiHudWeaponSlot::upgrade_label)
      .Field("button_glow", &GuiHudWeaponSlot::button_glow)
      .Message("UpdateGui", &GuiHudWeaponSlot::UpdateGui)
      .Message("OnWeaponClick", &GuiHudWeaponSlot::OnWeaponClick);
}

void GuiHudWeaponSlot::SetSpecialWeapon(PlayerSpecialWeapon* weapon) {
  m_special_weapon = weapon;
  UpdateGui();
}

void GuiHudWeaponSlot::UpdateGui() {
  constexpr float kUnusableAlpha = 0.25f;
  // While the parent is switched off, the slot keeps its old look, so it needs another call once
  // the parent is on.
  if (const Object* parent = GetObject().Parent(); parent && !parent->IsActiveSelf()) return;
  SetShown(weapon_sprite, m_special_weapon);
  if (!m_special_weapon) return;

  const bool has_ammo = m_special_weapon->weapon_type != eSpecialWeaponType::SW_BOMB;
  SetShown(upgrade_label, has_ammo);
  if (has_ammo) SetNumber(upgrade_label, m_special_weapon->GetAmmo());

  if (!weapon_sprite) return;
  if (const Ref<UISprite> icon = m_special_weapon->GetUISprite()) weapon_sprite->CopySprite(*icon);
  const bool animated = player_controller::s_instance && player_controller::s_instance->IsAnimated();
  // An animated player greys every slot. Otherwise a weapon that cannot be activated gives alpha
  // 0.25 in slot 0 but 1 in slot 666.
  const bool unusable = animated || (!m_special_weapon->IsActivable() && slot_ix != kMainWeaponSlot);
  weapon_sprite->SetAlpha(unusable ? kUnusableAlpha : 1);
}

void GuiHudWeaponSlot::OnWeaponClick() {
  const Ref<player_controller> player = player_controller::s_instance;
  const bool can_fire = player && player->alive && !player->IsAnimated();
  if (can_fire && m_special_weapon && m_special_weapon->IsActivable() && GuiHud::s_instance) {
    GuiHud::s_instance->WeaponActivated(m_special_weapon);
  }
  // Closes the picker even when nothing was fired.
  GuiHud::HideWeaponSelectionDynamic();
}

}  // namespace vantora

#pragma once

#include "engine/world/component.h"

namespace vantora {

class PlayerSpecialWeapon;
class UILabel;
class UISprite;

/// A button of the display that shows a special weapon and fires it.
class GuiHudWeaponSlot : public Component {
 public:
  static void Describe(Type<GuiHudWeaponSlot>& type);

  /// A slot with this index is not greyed out when its weapon cannot be fired.
  static constexpr int kMainWeaponSlot = 666;

  int slot_ix = 0;  ///< Which of the plane's active weapons it shows: 0 or 1.
  Ref<UISprite> weapon_sprite;
  Ref<UILabel> upgrade_label;  ///< The ammunition.
  Ref<Object> button_glow;     ///< Shown while the picker is on this slot.

  void SetSpecialWeapon(PlayerSpecialWeapon* weapon);
  Ref<PlayerSpecialWeapon> GetSpecialWeapon() const { return m_special_weapon; }
  void UpdateGui();
  void OnWeaponClick();

 private:
  Ref<PlayerSpecialWeapon> m_special_weapon;
};

}  // namespace vantora

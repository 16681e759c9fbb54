#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/player/weapon_slot_type.h"

namespace vantora {

class GuiEventWeapon;
class PlayerPlaneModel;
class PlayerSpecialWeapon;
class PlayerWeaponUpgradeInfo;
class SoundSource;
class UICheckToggle;
class UILabel;
class UISprite;
class UITexture;

/// One weapon of the flown plane in the shop: shows its level and price, and sells the next level or one unit of
/// ammunition. Every reference may be none, but without `locked_root` the slot is never locked.
class GuiShopWeaponSlot : public Component {
 public:
  static void Describe(Type<GuiShopWeaponSlot>& type);

  eWeaponSlotType weapon_slot_type = eWeaponSlotType::WST_ACTIVE;
  int slot_ix = 0;  ///< In the plane's list for that slot type.
  Ref<UISprite> weapon_sprite;
  Ref<GuiEventWeapon> gui_event_weapon;         ///< Used when there is no `weapon_sprite`.
  std::vector<Ref<UISprite>> progress_sprites;  ///< The level pips; levels wrap every ten.
  Ref<UISprite> progress_sprite_on;             ///< The look that a lit pip copies.
  Ref<UISprite> progress_sprite_off;
  Ref<UILabel> price_1;
  Ref<UILabel> price_2;  ///< On the big firepower button, as are the second icon and the second button.
  Ref<UITexture> currency_1_ui_texture;
  Ref<UITexture> currency_2_ui_texture;
  Ref<UILabel> item_name_1;  ///< Always blank, as is the second.
  Ref<UILabel> item_name_2;
  Ref<Object> buy_button_root;
  Ref<Object> buy_button_root_2;
  Ref<UICheckToggle> ui_toggle;
  Ref<UILabel> upgrade_label;
  Ref<Object> info_icon;       ///< In place of the level while the weapon is not owned.
  Ref<Object> unequip_button;  ///< Always hidden.
  Ref<Object> locked_root;
  Ref<Object> change_weapon_button_go;       ///< Bind it to `OnNextMainWeapon` or `OnNextFormation`.
  Ref<Object> side_planes_formation_locked;  ///< In place of `locked_root` while the firepower is too low.
  Ref<SoundSource> buy_sound;
  Ref<Object> broken_armor_icon_go;      ///< For events in which one hit kills.
  Ref<Object> broken_cannon_icon_go;     ///< For events without a cannon.
  Ref<Object> wingman_airplane_icon_go;  ///< Only held for the scene, as is the next.
  Ref<UITexture> upgrade_firepower_ui_texture;
  Ref<Object> upgrade_effect_root;                                  ///< Its `Particles` emit once on a purchase.
  std::vector<Ref<UITexture>> upgrade_firepower_ui_texture_list;    ///< Glow when more firepower is advised.
  std::vector<Ref<UITexture>> upgrade_firepower_ui_texture_list_2;  ///< The same, on the big button.

  /// By how many levels the firepower falls short of the mission.
  static constexpr std::array<Color, 5> s_upgrade_offset_colors{
      {{1, 1, 1}, {1, 0.7216f, 0}, {1, 0.5f, 0}, {1, 0.3137f, 0}, {1, 0, 0}}};
  /// From easy to hopeless, for an event's difficulty.
  static constexpr std::array<Color, 7> s_upgrade_offset_diff_colors{{{0.427f, 0.749f, 0},
                                                                      {0.796f, 0.894f, 0.345f},
                                                                      {1, 0.7216f, 0},
                                                                      {1, 0.5f, 0},
                                                                      {1, 0.3137f, 0},
                                                                      {1, 0, 0},
                                                                      {0.5f, 0.1f, 0.22f}}};
  /// The level before the firepower purchase under way; -1 at any other time.
  static inline int s_prev_firepower_upgrade = -1;

  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;
  void OnEnable() override { ShowChangeButtonFully(); }
  void UpdateGui();
  void BuyItem();
  void OnNextFormation();
  void OnNextMainWeapon();
  Ref<PlayerSpecialWeapon> GetSpecialWeapon() const { return m_special_weapon; }
  void BuyButtonActivate(bool active);

 private:
  bool IsFirepowerSlot() const { return weapon_slot_type == eWeaponSlotType::WST_FIREPOWER; }
  Ref<PlayerSpecialWeapon> FindWeapon(PlayerPlaneModel& plane) const;
  int UnlockLevel() const;
  Component* IconOrSelf();
  void DrawIcon();
  void DrawLevel();
  bool DrawLock(const PlayerPlaneModel& plane);
  void DrawChangeButton(const PlayerPlaneModel& plane);
  void DrawOffer(bool slot_open);
  void DrawNoOffer();
  void DrawPrice(bool for_sale);
  void DrawPips();
  void DrawFirepowerAdvice();
  void DrawBuyButtons(bool owned);
  void UpgradeWeapon(PlayerSpecialWeapon& weapon);
  void ShowSuperWeaponHint();
  Routine FadeInChangeButtonCR();
  void ShowChangeButtonFully();

  Ref<PlayerSpecialWeapon> m_special_weapon;
  Ref<PlayerWeaponUpgradeInfo> m_upgrade_info;  ///< What is on offer.
  bool m_buy_enabled = false;
  bool m_sw_tutorial_shown = false;
};

}  // namespace vantora

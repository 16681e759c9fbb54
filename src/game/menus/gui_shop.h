#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/player/player_plane_type.h"
#include "game/player/weapon_slot_type.h"

namespace vantora {

class GuiShopWeaponSlot;
class PlayerSpecialWeapon;
class UICheckToggle;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
class UITweenPlayer;
class UIWidget;

struct GuiShopPlaneIconData {
  static void Describe(Type<GuiShopPlaneIconData>& type);

  PlayerPlaneType plane_type = PlayerPlaneType::PPT_NONE;
  Ref<UISprite> sprite;
};

/// The shop's slots of one slot type.
struct GuiWeaponSlotData {
  std::vector<Ref<GuiShopWeaponSlot>> m_gui_weapon_slots;
  Ref<GuiShopWeaponSlot> m_selected_slot;  ///< The first that has a toggle.
};

/// Shows the price of the flown plane while it is not owned.
class GuiShopWeaponUpgradeInfo : public Component {
 public:
  static void Describe(Type<GuiShopWeaponUpgradeInfo>& type);

  Ref<UISlider> upgrade_slider;
  Ref<UILabel> price_label;
  Ref<UILabel> price_text_label;
  Ref<Object> upgrade_button_root;
  Ref<UILabel> weapon_name_label;
  Ref<UILabel> upgrade_label;
  Ref<UITexture> currency_ui_texture;
  bool airplane_only = false;  ///< Without effect.
  Ref<UILabel> m_buy_label;

  void OnStart() override;
  void UpdateGui();
};

/// The page that a mission opens with, paused, where weapons are bought. Its PLAY button is where play begins. It finds
/// its slots and price panels below its own object. Every reference may be none.
class GuiShop : public Component {
 public:
  static void Describe(Type<GuiShop>& type);

  Ref<UIWidget> safe_area_weapons;     ///< Holds the slots.
  float safe_area_weapons_bottom = 0;  ///< Room under them in portrait, for the big firepower button.
  Ref<UITweenPlayer> play_tween_fade_in;
  // These six are only held for the scene.
  Ref<Object> equip_button;
  Ref<Object> buy_plane;
  Ref<Object> buy_ammo_button;
  Ref<Object> buy_upgrade_button;
  Ref<UILabel> plane_price_label;
  Ref<UILabel> debug_info_label;
  Ref<UICheckToggle> shop_tab_ui_toggle;
  Ref<UICheckToggle> main_weapon_ui_toggle;
  Ref<UICheckToggle> coins_ui_toggle;
  std::vector<GuiShopPlaneIconData> plane_icons;
  Ref<Object> buy_item_effect_root;      ///< Moved to a slot on a purchase; its `Particles` emit once.
  Ref<Object> unlock_item_effect_root;   ///< The same when a slot unlocks.
  Ref<Object> super_weapon_tutorial_go;  ///< Shown once, after the first ammunition is bought.

  static inline Ref<GuiShop> s_instance;

  static Ref<GuiShop> GetInstance() { return s_instance; }
  static void ClearStaticData() { s_instance = nullptr; }
  /// The key selection is on the button that opens the store.
  static bool IsCoinsButtonSelected();

  void OnCreate() override { AwakeInit(); }
  void OnStart() override;
  void OnFrame() override;

  /// Only the first call does anything, so after a scene change the caller sets `s_instance` itself.
  void AwakeInit();
  void OnShowShop();
  /// The PLAY button.
  void OnHideShop();
  void UpdateGui();
  /// Among the slots that have a toggle.
  Ref<GuiShopWeaponSlot> FindWeaponSlot(const PlayerSpecialWeapon* weapon) const;
  Ref<UISprite> FindPlaneIconSprite(PlayerPlaneType plane_type) const;
  Ref<GuiShopWeaponSlot> GetSelectedSlot() const { return m_last_selected_slot; }
  void OnBuyItem();
  void OnShopTabClicked();
  void OnCoinsTabClicked();
  void OnCoinsAddClicked();

 private:
  void FitSafeArea();

  bool m_initialised = false;
  std::array<GuiWeaponSlotData, Ordinal(eWeaponSlotType::WST_COUNT)> m_slots_data;
  Ref<GuiShopWeaponSlot> m_last_selected_slot;
  std::vector<Ref<GuiShopWeaponUpgradeInfo>> m_gui_weapon_upgrade_infos;
};

}  // namespace vantora

/*
 * Runs the shop, from gathering its slots and price panels to handing over to the flight.
 * `AwakeInit` has to come first, since `UpdateGui` walks the lists that it fills. `OnShowShop`
 * fits the page to the screen and draws it, and `OnFrame` draws the airplane while the page is
 * active. `OnHideShop` saves, readies the player's plane and lets the world run again. Buying is
 * passed on to the slot selected last.
 */
#include "game/menus/gui_shop.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_tween.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/core/gui_my.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/destruction/bonus_particler.h"
#include "game/hud/gui_hud.h"
#include "game/menus/gui_airplane.h"
#include "game/menus/gui_shop_weapon_slot.h"
#include "game/online/billing_item.h"
#include "game/online/billing_system.h"
#include "game/online/qyr_ads.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"

namespace vantora {
namespace {

// A toggle may be missing from the content; the click on its tab then does nothing.
void SwitchOn(UICheckToggle* toggle) {
  if (toggle) toggle->SetOn(true);
}

}  // namespace

void GuiShopPlaneIconData::Describe(Type<GuiShopPlaneIconData>& type) {
  type.Field("plane_type", &GuiShopPlaneIconData::plane_type).Field("sprite", &GuiShopPlaneIconData::sprite);
}

VANTORA_COMPONENT(GuiShopWeaponUpgradeInfo);

void GuiShopWeaponUpgradeInfo::Describe(Type<GuiShopWeaponUpgradeInfo>& type) {
  using Self = GuiShopWeaponUpgradeInfo;
  type.Field("upgrade_slider", &Self::upgrade_slider)
      .Field("price_label", &Self::price_label)
      .Field("price_text_label", &Self::price_text_label)
      .Field("upgrade_button_root", &Self::upgrade_button_root)
      .Field("weapon_name_label", &Self::weapon_name_label)
      .Field("upgrade_label", &Self::upgrade_label)
      .Field("currency_ui_texture", &Self::currency_ui_texture)
      .Field("airplane_only", &Self::airplane_only);
}

void GuiShopWeaponUpgradeInfo::OnStart() {
  // Inactive children are searched too, so the label is found even if the button starts hidden.
  if (upgrade_button_root) m_buy_label = upgrade_button_root->GetInTree<UILabel>(Inactive::kInclude);
  SetShown(upgrade_button_root, false);
}

// Serves planes that are still to be bought: the weapon's name, upgrade and button give way to the
// price of the plane. With no plane, or one that is owned or free, the panel is left as it is.
void GuiShopWeaponUpgradeInfo::UpdateGui() {
  const Ref<PlayerPlaneModel> plane = PlayerPlaneModel::Flown();
  if (!plane || plane->IsPurchasedOrFree()) return;
  if (upgrade_slider) upgrade_slider->SetValue(0);
  SetText(weapon_name_label, " ");
  SetText(upgrade_label, " ");
  SetShown(upgrade_button_root, false);

  // A plane may have no item for sale. The price is then blank and its caption hidden, and no
  // currency picture is passed on.
  const Ref<BillingItem> item = BillingSystem::GetItem(plane->billing_item_type);
  SetShown(price_text_label, item != nullptr);
  SetText(price_label, item ? std::to_string(item->price) : " ");
  ShowTexture(currency_ui_texture, item ? PlayerInventory::GetCurrencyTexture(item->currency_type) : nullptr);
}

VANTORA_COMPONENT(GuiShop);
VANTORA_CLASS_STATE(GuiShop, ClassState::Reset(Lasting::kScene, &GuiShop::ClearStaticData),
                    ClassState::StartingValues(GuiShop::s_instance));

void GuiShop::Describe(Type<GuiShop>& type) {
  type.Field("safe_area_weapons", &GuiShop::safe_area_weapons)
      .Field("safe_area_weapons_bottom", &GuiShop::safe_area_weapons_bottom)
      .Field("play_tween_fade_in", &GuiShop::play_tween_fade_in)
      .Field("equip_button", &GuiShop::equip_button)
      .Field("buy_plane", &GuiShop::buy_plane)
      .Field("buy_ammo_button", &GuiShop::buy_ammo_button)
      .Field("buy_upgrade_button", &GuiShop::buy_upgrade_button)
      .Field("plane_price_label", &GuiShop::plane_price_label)
      .Field("debug_info_label", &GuiShop::debug_info_label)
      .Field("shop_tab_ui_toggle", &GuiShop::shop_tab_ui_toggle)
      .Field("main_weapon_ui_toggle", &GuiShop::main_weapon_ui_toggle)
      .Field("coins_ui_toggle", &GuiShop::coins_ui_toggle)
      .Field("plane_icons", &GuiShop::plane_icons)
      .Field("buy_item_effect_root", &GuiShop::buy_item_effect_root)
      .Field("unlock_item_effect_root", &GuiShop::unlock_item_effect_root)
      .Field("super_weapon_tutorial_go", &GuiShop::super_weapon_tutorial_go);
  type.Message("OnShowShop", &GuiShop::OnShowShop)
      .Message("OnHideShop", &GuiShop::OnHideShop)
      .Message("UpdateGui", &GuiShop::UpdateGui)
      .Message("OnBuyItem", &GuiShop::OnBuyItem)
      .Message("OnShopTabClicked", &GuiShop::OnShopTabClicked)
      .Message("OnCoinsTabClicked", &GuiShop::OnCoinsTabClicked)
      .Message("OnCoinsAddClicked", &GuiShop::OnCoinsAddClicked);
}

// Goes by the object's name, so renaming that button in the content makes this return false
// without any error.
bool GuiShop::IsCoinsButtonSelected() {
  const Ref<Object> selection = UIInputCamera::selectedObjectQyr();
  return selection && selection->Name() == "Button_Plus_Coins_#667";
}

void GuiShop::AwakeInit() {
  // A second call returns here; otherwise every slot would be added to its group again.
  if (std::exchange(m_initialised, true)) return;
  s_instance = this;
  m_gui_weapon_upgrade_infos = GetObject().GetAllInTree<GuiShopWeaponUpgradeInfo>(Inactive::kInclude);
  for (const Ref<GuiShopWeaponSlot>& slot : GetObject().GetAllInTree<GuiShopWeaponSlot>(Inactive::kInclude)) {
    // `at` throws if a slot's type has no group, instead of writing outside the array.
    GuiWeaponSlotData& group = m_slots_data.at(Ordinal(slot->weapon_slot_type));
    group.m_gui_weapon_slots.push_back(slot);
    // The first slot with a toggle, in the order of the search, starts as the selected one of its
    // group.
    if (!group.m_selected_slot && slot->ui_toggle) group.m_selected_slot = slot;
  }
}

// In the main menu the shop opens by itself; in a mission it waits for `OnShowShop` to be called.
void GuiShop::OnStart() {
  if (Missions::s_main_menu_loaded) OnShowShop();
}

void GuiShop::OnFrame() { gui_airplane::DrawAirplane(); }

void GuiShop::OnShowShop() {
  FitSafeArea();
  // The first pass works out the event's firepower level, which the slots drawn before it depend on.
  UpdateGui();
  UpdateGui();
  if (play_tween_fade_in) play_tween_fade_in->PlayForward();
  SetShown(buy_item_effect_root, false);
  GUIMy::ShowCursor();
}

// In landscape with a safe area, its bottom share is negated: 0.05 becomes -0.05. Otherwise the
// fixed offset applies, provided the firepower button value is 1. If neither holds, the default
// anchor is set, which also clears what an earlier opening left.
void GuiShop::FitSafeArea() {
  if (!safe_area_weapons) return;
  const Ref<UIWidget> safe_area = GuiHud::s_instance ? GuiHud::s_instance->safe_area : nullptr;
  UIAnchor bottom;
  if (safe_area && PlatformUtils::IsLandscape()) {
    bottom.relative = -safe_area->Anchor(UISide::kBottom).relative;
  } else if (PlayerInventory::s_firepower_upgrade_button_new == 1) {
    bottom.absolute = safe_area_weapons_bottom;
  }
  safe_area_weapons->SetAnchor(UISide::kBottom, bottom);
}

// The order matters: the world stays paused until the plane, weapons, damage and bonuses are set
// up for what was bought or equipped here, so the flight does not begin with the old ones. The
// page switches itself off last.
void GuiShop::OnHideShop() {
  if (Achievements::s_event_playing) Achievements::s_event_playing->SetEventAsPlayed(true);
  CloudPrefsWrapper::SaveItemsOnDevice();
  GuiHud::HidePlaneSelection();
  QyrAds::HideBannerAds();

  // The weapon-shop page of the menu has no plane to start.
  if (const Ref<player_controller> player = player_controller::s_instance) {
    player->DeactivateAllTemporalShields();
    player->UpdatePlaneModel();
    player->ActivateOrCycleWeapons();
  }
  DamageManager::Init();
  // Read again on each way out, so a reward gained in the shop counts from this flight on.
  BonusParticler::s_auto_pick_up_airplane = Reward::HasPersistentReward(RewardType::RT_DOUBLE_COINS);
  player_controller::WorldPause(false);
  player_controller::PlayMusicAndSounds(true);

  GuiHud::UpdateGui();
  GuiHud::GameStartedFromShop();
  gui_airplane::Deactivate();
  GUIMy::HideCursor();
  GetObject().SetActive(false);
}

void GuiShop::UpdateGui() {
  // The panels are drawn before the slots, so where both write to the same widget the slot has the
  // last word.
  for (const Ref<GuiShopWeaponUpgradeInfo>& panel : m_gui_weapon_upgrade_infos) panel->UpdateGui();
  for (const GuiWeaponSlotData& group : m_slots_data) {
    for (const Ref<GuiShopWeaponSlot>& slot : group.m_gui_weapon_slots) slot->UpdateGui();
  }
}

// Looks only in the group of the weapon's own slot type and passes over slots without a toggle.
// The result is null for a null weapon or one that no such slot holds, so callers must test it.
Ref<GuiShopWeaponSlot> GuiShop::FindWeaponSlot(const PlayerSpecialWeapon* weapon) const {
  if (!weapon) return nullptr;
  for (const Ref<GuiShopWeaponSlot>& slot : m_slots_data.at(Ordinal(weapon->slot_type)).m_gui_weapon_slots) {
    if (slot->ui_toggle && slot->GetSpecialWeapon().Get() == weapon) return slot;
  }
  return nullptr;
}

// If a plane type is listed twice, the first entry wins; a type that is not listed gives null.
Ref<UISprite> GuiShop::FindPlaneIconSprite(PlayerPlaneType plane_type) const {
  for (const GuiShopPlaneIconData& icon : plane_icons) {
    if (icon.plane_type == plane_type) return icon.sprite;
  }
  return nullptr;
}

// Before any slot has been selected there is nothing to buy, and the click is ignored.
void GuiShop::OnBuyItem() {
  if (m_last_selected_slot) m_last_selected_slot->BuyItem();
}

void GuiShop::OnShopTabClicked() { SwitchOn(main_weapon_ui_toggle); }

void GuiShop::OnCoinsTabClicked() { SwitchOn(coins_ui_toggle); }

void GuiShop::OnCoinsAddClicked() { SwitchOn(shop_tab_ui_toggle); }

}  // namespace vantora

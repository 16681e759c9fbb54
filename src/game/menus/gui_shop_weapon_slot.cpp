/*
 * Draws one weapon slot of the shop for the flown plane and sells the next level or round of its
 * weapon. UpdateGui picks the weapon, its next offer and whether it can be bought, and keeps them
 * in members; BuyItem works from these, after refreshing them. A firepower purchase also leaves
 * the old level in a static that all slots share, so that the redraw of the shop can tell which
 * slots it has just unlocked. That static must be back at -1 once the redraw is done.
 */
#include "game/menus/gui_shop_weapon_slot.h"

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_event_weapon.h"
#include "game/menus/gui_shop.h"
#include "game/online/qyr_analytics.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/player/player_weapon_upgrade_info.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"

namespace vantora {
namespace {

using enum eWeaponSlotType;

// The pips show one row of ten levels at a time; see DrawPips.
constexpr int kLevelsPerRow = 10;
constexpr float kUnownedAlpha = 0.5f;
constexpr float kWithheldAmmoAlpha = 0.25f;
constexpr int kManyMainWeapons = 5;
// The key under which the cloud preferences remember the hint; with another key, players who have
// seen it would see it again.
constexpr std::string_view kHintShownItem = "sw_tutorial_shown";

// An event with SW_WEAPON_1 counts like one with no weapon: the player may still change the main
// weapon.
bool EventImposesWeapon() {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  return event && event->weapon_type != eSpecialWeaponType::SW_NONE &&
         event->weapon_type != eSpecialWeaponType::SW_WEAPON_1;
}

Color ShortfallColor(int levels_short) {
  const auto& colors = GuiShopWeaponSlot::s_upgrade_offset_colors;
  // Levels beyond either end take the nearest colour: with four colours, 6 levels short gives the
  // last and -2 the first. The table needs at least one entry.
  return colors[Clamp(levels_short, 0, static_cast<int>(colors.size()) - 1)];
}

/// Fires an effect, after moving it onto `place` if there is one.
void Burst(Object* effect, Component* place = nullptr) {
  if (!effect) return;
  if (place) {
    // The effect is moved, not copied, so one object serves all slots and stays below the last one
    // it was fired on.
    effect->SetParent(&place->GetObject());
    effect->SetLocalPosition(kZero);
  }
  effect->SetActive(true);
  if (const Ref<Particles> particles = effect->Get<Particles>()) particles->Emit(1);
}

void SetTexture(UITexture* widget, Ref<Texture> texture) {
  if (widget) widget->SetTexture(texture);
}

void ShowGlow(const std::vector<Ref<UITexture>>& glows, bool shown, Color color = kWhite) {
  for (const Ref<UITexture>& glow : glows) {
    // Hidden glows keep their last colour, so callers that hide them need not pass one.
    if (glow && shown) glow->SetColor(color);
    SetShown(glow, shown);
  }
}

}  // namespace

VANTORA_COMPONENT(GuiShopWeaponSlot);
VANTORA_CLASS_STATE(GuiShopWeaponSlot, ClassState::StartingValues(GuiShopWeaponSlot::s_prev_firepower_upgrade));

void GuiShopWeaponSlot::Describe(Type<GuiShopWeaponSlot>& type) {
  using Self = GuiShopWeaponSlot;
  type.Field("weapon_slot_type", &Self::weapon_slot_type)
      .Field("slot_ix", &Self::slot_ix)
      .Field("weapon_sprite", &Self::weapon_sprite)
      .Field("gui_event_weapon", &Self::gui_event_weapon)
      .Field("progress_sprites", &Self::progress_sprites)
      .Field("progress_sprite_on", &Self::progress_sprite_on)
      .Field("progress_sprite_off", &Self::progress_sprite_off)
      .Field("price_1", &Self::price_1)
      .Field("price_2", &Self::price_2)
      .Field("currency_1_ui_texture", &Self::currency_1_ui_texture)
      .Field("currency_2_ui_texture", &Self::currency_2_ui_texture)
      .Field("item_name_1", &Self::item_name_1)
      .Field("item_name_2", &Self::item_name_2)
      .Field("buy_button_root", &Self::buy_button_root)
      .Field("buy_button_root_2", &Self::buy_button_root_2)
      .Field("ui_toggle", &Self::ui_toggle)
      .Field("upgrade_label", &Self::upgrade_label)
      .Field("info_icon", &Self::info_icon)
      .Field("unequip_button", &Self::unequip_button)
      .Field("locked_root", &Self::locked_root)
      .Field("change_weapon_button_go", &Self::change_weapon_button_go)
      .Field("side_planes_formation_locked", &Self::side_planes_formation_locked)
      .Field("buy_sound", &Self::buy_sound)
      .Field("broken_armor_icon_go", &Self::broken_armor_icon_go)
      .Field("broken_cannon_icon_go", &Self::broken_cannon_icon_go)
      .Field("wingman_airplane_icon_go", &Self::wingman_airplane_icon_go)
      .Field("upgrade_firepower_ui_texture", &Self::upgrade_firepower_ui_texture)
      .Field("upgrade_effect_root", &Self::upgrade_effect_root)
      .Field("upgrade_firepower_ui_texture_list", &Self::upgrade_firepower_ui_texture_list)
      .Field("upgrade_firepower_ui_texture_list_2", &Self::upgrade_firepower_ui_texture_list_2)
      .Watch("m_buy_enabled", &Self::m_buy_enabled);
  type.Message("UpdateGui", &Self::UpdateGui)
      .Message("BuyItem", &Self::BuyItem)
      .Message("OnNextFormation", &Self::OnNextFormation)
      .Message("OnNextMainWeapon", &Self::OnNextMainWeapon)
      .Message("BuyButtonActivate", &Self::BuyButtonActivate);
}

void GuiShopWeaponSlot::OnStart() { SetShown(unequip_button, false); }

void GuiShopWeaponSlot::CheckContent(std::vector<std::string>& problems) const {
  CheckSpendsOnPurpose(buy_button_root, "buy_button_root", problems);
  CheckSpendsOnPurpose(buy_button_root_2, "buy_button_root_2", problems);
}

// Lasts only until the next UpdateGui, where DrawBuyButtons decides again whether the button is
// shown.
void GuiShopWeaponSlot::BuyButtonActivate(bool active) { SetShown(buy_button_root, active); }

// Drawing

void GuiShopWeaponSlot::UpdateGui() {
  const Ref<PlayerPlaneModel> plane = PlayerPlaneModel::Flown();
  // With no plane flown, the slot stays as it was last drawn.
  if (!plane) return;
  const bool owned = plane->IsPurchasedOrFree();
  m_special_weapon = FindWeapon(*plane);
  // Cleared first, so that an offer for the previous weapon cannot outlive a change of plane that
  // leaves this slot empty.
  m_upgrade_info = nullptr;
  bool needs_firepower = false;
  if (m_special_weapon) {
    m_special_weapon->GetUpgradeInfo();
    m_upgrade_info = m_special_weapon->GetNextUpgradeInfo();
    DrawIcon();
    DrawLevel();
    // The result closes the sale in DrawOffer below, so the lock has to be drawn before the offer.
    needs_firepower = DrawLock(*plane);
    DrawChangeButton(*plane);
  } else {
    SetShown(weapon_sprite, false);
    SetShown(upgrade_label, false);
    SetShown(info_icon, false);
  }

  if (m_upgrade_info) {
    DrawOffer(owned && !needs_firepower);
  } else {
    DrawNoOffer();
  }
  SetText(item_name_1, " ");
  SetText(item_name_2, " ");
  // Comes after the offer, since both DrawOffer and DrawNoOffer set m_buy_enabled, which the
  // buttons take their state from.
  DrawBuyButtons(owned);
  if (const Ref<UIWidget> widget = Get<UIWidget>()) widget->SetAlpha(owned ? 1 : kUnownedAlpha);
  // For a plane that is not owned, the slot is either hidden or, if
  // s_locked_airplane_transparent_shop is above 0, shown at half alpha with nothing for sale.
  GetObject().SetActive(globals::s_shop_visible && (owned || PlayerInventory::s_locked_airplane_transparent_shop > 0));
  if (IsFirepowerSlot()) GuiHud::PlaneSelectionUpdateFirepowerGui();
}

Ref<PlayerSpecialWeapon> GuiShopWeaponSlot::FindWeapon(PlayerPlaneModel& plane) const {
  // A plane may have fewer weapons of this type than the shop has slots; with two weapons, the
  // slot with slot_ix 2 stays empty. The check holds for the firepower slot as well.
  if (slot_ix >= std::ssize(plane.GetSlotWeapons(weapon_slot_type))) return nullptr;
  if (IsFirepowerSlot()) return plane.GetFirepowerWeapon();
  return plane.GetSpecialWeaponOrReplacement(plane.GetSlotWeapon(weapon_slot_type, slot_ix));
}

void GuiShopWeaponSlot::DrawIcon() {
  if (weapon_sprite) {
    const Ref<UISprite> icon = m_special_weapon->GetUISpriteForGuiShopWeaponSlot();
    if (icon) weapon_sprite->CopySprite(*icon);
    SetShown(weapon_sprite, icon != nullptr);
  } else if (gui_event_weapon) {
    SetShown(gui_event_weapon, true);
    gui_event_weapon->SetAchievement(Achievements::s_event_playing);
    gui_event_weapon->UpdateGui();
  }
  SetShown(broken_armor_icon_go, Achievements::HasPlayingEventFlag(EventFlag::EF_ONE_HIT));
  SetShown(broken_cannon_icon_go, Achievements::HasPlayingEventFlag(EventFlag::EF_NO_CANNON_ICON));
  // A badge takes the icon's place, so this has to follow the code that shows the icon. Without a
  // badge object, the icon stays even if the event has the flag. The cannon badge hides the event
  // weapon too; the armour badge does not.
  if (IsShown(broken_armor_icon_go) || IsShown(broken_cannon_icon_go)) SetShown(weapon_sprite, false);
  if (IsShown(broken_cannon_icon_go)) SetShown(gui_event_weapon, false);
}

void GuiShopWeaponSlot::DrawLevel() {
  if (!upgrade_label) return;
  const int level = m_special_weapon->GetUpgradeOrAmmoEventHack();
  SetShown(info_icon, level < 0);
  SetShown(upgrade_label, level >= 0 || !info_icon);
  // Levels count from 0 but are shown from 1, so level 0 reads "1". The dash is seen only in a
  // slot without an info_icon, which otherwise stands in for the label.
  upgrade_label->SetText(level < 0 ? "-" : std::to_string(level + 1));
}

// The firepower level that opens this slot; 0 for one that is never locked.
int GuiShopWeaponSlot::UnlockLevel() const {
  switch (weapon_slot_type) {
    // The first active slot has a level of its own; any further active slot shares the other one.
    case WST_ACTIVE: return slot_ix == 0 ? PlayerSpecialWeapon::s_slot_price_sw : PlayerSpecialWeapon::s_slot_price_tg;
    case WST_PASIVE: return PlayerSpecialWeapon::s_slot_price_rocket;
    case WST_BOMB: return PlayerSpecialWeapon::s_slot_price_bomb;
    case WST_SIDE_PLANES: return PlayerSpecialWeapon::s_slot_price_side_plane;
    default: return 0;
  }
}

// True while it waits for more firepower. A weapon that the player has already never does.
bool GuiShopWeaponSlot::DrawLock(const PlayerPlaneModel& plane) {
  // A slot without a locked_root never reports a lock, so firepower does not hold back its sale.
  if (!locked_root) return false;
  const bool optional = weapon_slot_type == WST_PASIVE || weapon_slot_type == WST_SIDE_PLANES;
  // Weapons in the optional slots start at -1, the others at 0. So a rocket at 0 is already the
  // player's and stays open, while a bomb at 0 still waits for firepower.
  const bool untouched = m_special_weapon->GetUpgradeOrAmmo() == (optional ? -1 : 0);
  const Ref<PlayerSpecialWeapon> firepower = plane.GetFirepowerWeapon();
  // Reaching the level is enough: with an unlock level of 3, firepower 2 keeps the slot locked and
  // 3 opens it. A missing firepower weapon counts as 0.
  const bool needs_firepower = untouched && (firepower ? firepower->upgrade : 0) < UnlockLevel();
  const bool event_locked = m_special_weapon->IsLockedByEvent();

  // True only in the redraw that follows a firepower purchase, as the static is -1 otherwise. With
  // an unlock level of 3, a purchase from 2 to 3 leaves 2 here and fires the effect once; one from
  // 3 to 4 does not.
  const bool was_locked = untouched && s_prev_firepower_upgrade != -1 && s_prev_firepower_upgrade < UnlockLevel();
  if (was_locked && !needs_firepower && !event_locked && GuiShop::s_instance) {
    Burst(GuiShop::s_instance->unlock_item_effect_root, IconOrSelf());
  }
  SetShown(side_planes_formation_locked, needs_firepower);
  // Reads what the line above has just set: where the formation's own lock is shown, it replaces
  // the general one. A lock by an event alone always uses the general one.
  locked_root->SetActive((needs_firepower || event_locked) && !IsShown(side_planes_formation_locked));
  // The event's lock is left out, as DrawOffer asks for it itself.
  return needs_firepower;
}

Component* GuiShopWeaponSlot::IconOrSelf() {
  if (weapon_sprite) return weapon_sprite;
  return this;
}

void GuiShopWeaponSlot::DrawChangeButton(const PlayerPlaneModel& plane) {
  // The main weapon needs at least two allowed choices and no event that imposes one. Other slots
  // offer a change only for a weapon that the player has, which is what a level other than -1
  // means.
  const bool has_choice = IsFirepowerSlot() ? plane.GetMainWeaponChangeAllowedCnt() >= 2 && !EventImposesWeapon()
                                            : !m_special_weapon->IsMultiWeaponLockedByEvent() &&
                                                  m_special_weapon->GetUpgradeEventHack() != -1;
  SetShown(change_weapon_button_go, has_choice && plane.IsPurchasedOrFree());
}

void GuiShopWeaponSlot::DrawOffer(bool slot_open) {
  const bool maxed = m_special_weapon->GetUpgradeOrAmmoEventHack() >= m_special_weapon->GetMaxUpgradeOrAmmo();
  const bool for_sale = slot_open && !maxed && !m_special_weapon->IsLockedByEvent();
  // Stricter than for_sale, which only decides whether the price is shown. With a price of 500 and
  // a balance of 300, the player sees the price but the button is disabled; a balance of exactly
  // 500 is enough.
  m_buy_enabled = for_sale && !m_upgrade_info->locked &&
                  PlayerInventory::GetCurrency(m_upgrade_info->currency_type) >= m_upgrade_info->GetPrice();
  DrawPips();
  // Uses m_buy_enabled, so it must come after that is set.
  if (m_special_weapon->IsFirepower()) DrawFirepowerAdvice();
  DrawPrice(for_sale);
}

void GuiShopWeaponSlot::DrawNoOffer() {
  m_buy_enabled = false;
  // There is no upgrade info here, and DrawPrice reads it only when something is for sale.
  DrawPrice(false);
  ShowGlow(upgrade_firepower_ui_texture_list, false);
  ShowGlow(upgrade_firepower_ui_texture_list_2, false);
  for (const Ref<UISprite>& pip : progress_sprites) {
    if (pip && progress_sprite_off) pip->CopySprite(*progress_sprite_off);
  }
}

void GuiShopWeaponSlot::DrawPrice(bool for_sale) {
  const std::string price = for_sale ? std::to_string(m_upgrade_info->GetPrice()) : " ";
  const Ref<Texture> icon = for_sale ? PlayerInventory::GetCurrencyTexture(m_upgrade_info->currency_type) : nullptr;
  const bool on_big_button = IsFirepowerSlot() && PlayerInventory::s_firepower_upgrade_button_new != 0;
  // The price moves to the big button's label, but stays here if the scene has no such label, so
  // that it is not lost. The currency icons below follow the same rule.
  SetText(price_1, on_big_button && price_2 ? " " : price);
  SetText(price_2, on_big_button ? price : " ");
  SetTexture(currency_1_ui_texture, on_big_button && currency_2_ui_texture ? nullptr : icon);
  SetTexture(currency_2_ui_texture, on_big_button ? icon : nullptr);
}

void GuiShopWeaponSlot::DrawPips() {
  if (!progress_sprite_on || !progress_sprite_off) return;
  const PlayerSpecialWeapon& weapon = *m_special_weapon;
  const int level = weapon.GetUpgradeOrAmmoEventHack();
  // Finds the row that holds the level: 13 gives 10, so the pips stand for 10 to 19 and the first
  // four are lit. A level of -1 gives 0 and lights none, because the remainder of -1 is -1.
  const int row_start = level - level % kLevelsPerRow;
  const Ref<PlayerInventory> inventory = PlayerInventory::s_instance;

  for (int i = 0; i < std::ssize(progress_sprites); ++i) {
    const Ref<UISprite> pip = progress_sprites[i];
    if (!pip) continue;
    bool lit = row_start + i <= level;
    if (weapon.UsingAmmo() && inventory) {
      // Rounds above an event's limit are only set aside, and show faintly.
      const int limit = weapon.GetEventMaxAmmo();
      // Ammunition is a count, so the test is "less than", where levels from 0 use "at most". With
      // a limit of 3, 3 rounds usable and 2 set aside, pips 0 to 2 are lit fully and pips 3 and 4
      // faintly.
      lit = i < (i < limit ? level : limit + inventory->GetEventClampedAmmo(weapon.ammo_type));
      pip->SetAlpha(i < limit ? 1 : kWithheldAmmoAlpha);
    }
    const UISprite& look = lit ? *progress_sprite_on : *progress_sprite_off;
    pip->CopySprite(look);
    pip->SetRgb(look.GetColor());
    if (lit && weapon.IsFirepower()) {
      const bool advises = PlayerSpecialWeapon::s_show_suitable_upgrade;
      // Each pip is coloured by how far its own level is from the suitable one: with a suitable
      // level of 5 and level 2, the lit pips are 5, 4 and 3 short. Without advice, all take the
      // first colour.
      pip->SetRgb(ShortfallColor(advises ? weapon.GetSuitableUpgrade() - (row_start + i) : 0));
    }
  }
}

void GuiShopWeaponSlot::DrawFirepowerAdvice() {
  const int level = m_special_weapon->GetUpgradeEventHack();
  const int levels_short = m_special_weapon->GetSuitableUpgrade() - level;
  // Glows only for an upgrade that can be bought now. Level 0 glows even when it is suitable
  // already, and from s_firepower_upgrade_effect upwards nothing does. At level 2 with 4 suitable,
  // the colour is that for 2 levels short.
  const bool advised =
      m_buy_enabled && (levels_short > 0 || level == 0) && level < PlayerSpecialWeapon::s_firepower_upgrade_effect;
  ShowGlow(upgrade_firepower_ui_texture_list, advised, ShortfallColor(levels_short));
  ShowGlow(upgrade_firepower_ui_texture_list_2, advised && PlayerInventory::s_firepower_upgrade_button_new == 1,
           ShortfallColor(levels_short));
}

void GuiShopWeaponSlot::DrawBuyButtons(bool owned) {
  if (!buy_button_root) return;
  const int layout = PlayerInventory::s_firepower_upgrade_button_new;
  SetButtonEnabled(buy_button_root, m_buy_enabled);
  SetButtonEnabled(buy_button_root_2, m_buy_enabled);
  // A slot with no second button keeps the first in every layout.
  SetShown(buy_button_root, owned && (!buy_button_root_2 || layout == 0));
  SetShown(buy_button_root_2, owned && layout == 1);
}

// Buying

void GuiShopWeaponSlot::BuyItem() {
  if (!m_upgrade_info || !m_special_weapon || !m_buy_enabled) return;
  // The balance, the level or the stock may have changed since the slot was drawn, by a sync or a purchase in the
  // store, so the offer is worked out again before anything is paid.
  UpdateGui();
  if (!m_upgrade_info || !m_special_weapon || !m_buy_enabled) return;
  // Copied before anything changes, because the redraw in UpgradeWeapon points the members at the
  // next offer.
  const Ref<PlayerSpecialWeapon> weapon = m_special_weapon;
  const CurrencyType currency = m_upgrade_info->currency_type;
  const int price = m_upgrade_info->GetPrice();

  // Has to be noted before the level rises, or DrawLock could not see which unlock levels were
  // crossed.
  if (weapon->IsFirepower()) s_prev_firepower_upgrade = weapon->upgrade;
  const int before = weapon->GetUpgradeOrAmmo();
  weapon->AddAmmoOrUpgrade(1);
  // A weapon already at its top, or ammunition with nowhere to go, takes nothing, and so is not paid for.
  if (weapon->GetUpgradeOrAmmo() == before) {
    // No level was gained, so the note is withdrawn; otherwise a later redraw could take it for a
    // fresh purchase.
    s_prev_firepower_upgrade = -1;
    return UpdateGui();
  }
  QyrAnalytics::OnBuyItem(NameOf(weapon->weapon_type), 1, "Upgrade", price, NameOf(currency));
  // Paid only once the weapon has really gained something, and before UpgradeWeapon, so that its
  // redraw judges every offer by the reduced balance.
  PlayerInventory::AddCurrency(currency, -price);
  UpgradeWeapon(*weapon);
  if (weapon->UsingAmmo()) ShowSuperWeaponHint();
}

void GuiShopWeaponSlot::UpgradeWeapon(PlayerSpecialWeapon& weapon) {
  weapon.UpdateWeaponByUpgrade();
  if (player_controller::s_instance) player_controller::s_instance->SaveInventoryState();
  // Blocks another purchase until a redraw has worked out the next offer, which matters when there
  // is no shop to redraw at once.
  m_buy_enabled = false;
  const Ref<GuiShop> shop = GuiShop::s_instance;
  if (shop) shop->UpdateGui();
  // The shop's redraw has to lie between setting the static in BuyItem and this reset: earlier, no
  // unlock effect would fire, and without it the effect could fire again.
  s_prev_firepower_upgrade = -1;

  if (buy_sound) buy_sound->Play();
  if (shop) Burst(shop->buy_item_effect_root, gui_event_weapon ? gui_event_weapon.Get() : IconOrSelf());
  Burst(upgrade_effect_root);
  if (IsFirepowerSlot() || weapon_slot_type == WST_SIDE_PLANES) GuiHud::PlaneSelectionActivateMainWeapon();
  if (const Ref<PlayerPlaneModel> plane = IsFirepowerSlot() ? PlayerPlaneModel::Flown() : nullptr) {
    plane->PlayUpgradeEffect();
  }
}

void GuiShopWeaponSlot::ShowSuperWeaponHint() {
  const Ref<Object> hint = GuiShop::s_instance ? GuiShop::s_instance->super_weapon_tutorial_go : nullptr;
  // The order counts: with no hint object nothing is marked, and once this slot's flag is set, the
  // preferences are not read again.
  if (!hint || std::exchange(m_sw_tutorial_shown, true) || CloudPrefsWrapper::GetInt(kHintShownItem) == 1) return;
  CloudPrefsWrapper::SetInt(kHintShownItem, 1);
  if (PlatformUtils::IsLandscape() || globals::IsLandscapePrefered()) hint->SetActive(true);
}

// Choosing

void GuiShopWeaponSlot::OnNextFormation() {
  // The weapon is the one from the last UpdateGui; the call after this one fetches whatever has
  // taken its place.
  if (const Ref<PlayerPlaneModel> plane = PlayerPlaneModel::Flown()) plane->SetNextMultiWeapon(m_special_weapon);
  UpdateGui();
}

void GuiShopWeaponSlot::OnNextMainWeapon() {
  const Ref<PlayerPlaneModel> plane = PlayerPlaneModel::Flown();
  if (plane && !EventImposesWeapon()) {
    plane->SetNextMainWeapon();
    // On a long list, the button's blinking out tells that it has come full circle.
    if (plane->weapon_1 == plane->weapon_1_orig && plane->GetMainWeaponChangeAllowedCnt() >= kManyMainWeapons) {
      StartRoutine(FadeInChangeButtonCR());
    }
  }
  // The redraws run even if an event kept the weapon from changing.
  GuiHud::PlaneSelectionActivateMainWeapon();
  UpdateGui();
  if (GuiShop::s_instance) GuiShop::s_instance->UpdateGui();
}

Routine GuiShopWeaponSlot::FadeInChangeButtonCR() {
  const Ref<UIWidget> button = change_weapon_button_go ? change_weapon_button_go->Get<UIWidget>() : nullptr;
  if (!button) co_return;
  for (float time_left = 1; time_left > 0;) {
    // Invisible for the first three quarters of the second, then up in the last one: with 0.25
    // left the alpha is 0, with 0.125 it is 0.5.
    button->SetAlpha(Clamp01(1 - 4 * time_left));
    time_left -= Clock::Delta();
    co_await NextFrame();
  }
  // The loop ends without drawing the state at 0 left, so the last alpha may fall short of 1; at
  // 0.01 left it was 0.96.
  ShowChangeButtonFully();
  UpdateGui();
}

// Also when the shop closes during the fade, or the button would stay invisible in later missions.
void GuiShopWeaponSlot::ShowChangeButtonFully() {
  if (const auto button = change_weapon_button_go ? change_weapon_button_go->Get<UIWidget>() : nullptr) {
    button->SetAlpha(1);
  }
}

}  // namespace vantora

/*
 * Chooses the pictures that stand for an event: an icon, the weapons it is played with, or the
 * plane that it still needs. Each redraw hides the weapon sprites, shows those that apply and
 * finally settles whether the icon or the weapons stay, since both may have been turned on by
 * then. Weapon pictures are copied from the weapons themselves, taken from the player's plane
 * where that fits and otherwise from the inventory. Up to three weapons can appear, each count
 * with its own set of sprites.
 */
#include "game/menus/gui_event_weapon.h"

#include <span>

#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/global_resources.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/player_inventory.h"

namespace vantora {

namespace {

using enum eSpecialWeaponType;

/// An event's level of wingmen when it sets none.
constexpr int kNoSidePlanes = -2;

// Null when the inventory does not exist yet or has no such weapon, so callers test the result.
Ref<PlayerSpecialWeapon> InventoryWeapon(eSpecialWeaponType type) {
  return PlayerInventory::s_instance ? PlayerInventory::s_instance->GetWeapon(type) : nullptr;
}

// The first sprite speaks for the whole set.
bool IsFirstShown(const std::vector<Ref<UISprite>>& sprites) { return !sprites.empty() && IsShown(sprites.front()); }

/// The weapons after the first: those that it takes turns with, or else the wingmen.
std::vector<eSpecialWeaponType> FurtherWeapons(const AchievementEx& event) {
  // Cycle weapons come before wingmen: an event with both shows only the weapons that take turns.
  // One or two of them make two or three pictures in all.
  if (event.GetCycleWeapon1() != SW_NONE) {
    if (event.GetCycleWeapon2() == SW_NONE) return {event.GetCycleWeapon1()};
    return {event.GetCycleWeapon1(), event.GetCycleWeapon2()};
  }
  // Wingmen are left out when the event sets or allows none, when it names no weapon, and when its
  // weapon is itself a formation, which would otherwise be pictured twice.
  const bool alone = event.GetSidePlanesUpgrade() == kNoSidePlanes ||
                     event.HasEventFlag(EventFlag::EF_NO_SIDE_PLANES) || event.weapon_type == SW_NONE ||
                     PlayerSpecialWeapon::GetFormationIxFromWeaponType(event.weapon_type) != -1;
  if (alone) return {};
  return {SW_FORMATION_2};
}

Ref<Texture> RuleIcon(const AchievementEx& event) {
  // The first flag that matches wins, so an event with both the chase and the speed flag gets the
  // chase icon.
  const EventIconType icon = event.HasEventFlag(EventFlag::EF_CHASE_ICON)     ? EventIconType::EIT_CHASE_ICON
                             : event.HasEventFlag(EventFlag::EF_ONE_HIT_ICON) ? EventIconType::EIT_ONE_HIT_ICON
                             : event.HasEventFlag(EventFlag::EF_SPEED_ICON)   ? EventIconType::EIT_SPEED_ICON
                                                                              : EventIconType::EIT_NONE;
  return icon == EventIconType::EIT_NONE ? nullptr : GlobalResources::GetEventFlagIcon(icon);
}

}  // namespace

VANTORA_COMPONENT(GuiEventWeapon);

void GuiEventWeapon::Describe(Type<GuiEventWeapon>& type) {
  type.Field("icon_ui_texture", &GuiEventWeapon::icon_ui_texture)
      .Field("icon_weapon_ui_sprite", &GuiEventWeapon::icon_weapon_ui_sprite)
      .Field("icon_2_weapons_ui_sprites", &GuiEventWeapon::icon_2_weapons_ui_sprites)
      .Field("icon_2_weapons_arrows", &GuiEventWeapon::icon_2_weapons_arrows)
      .Field("icon_3_weapons_ui_sprites", &GuiEventWeapon::icon_3_weapons_ui_sprites)
      .Field("icon_3_weapons_arrows", &GuiEventWeapon::icon_3_weapons_arrows)
      .Field("weapons_only", &GuiEventWeapon::weapons_only)
      .Field("always_unlocked", &GuiEventWeapon::always_unlocked)
      .Field("in_game", &GuiEventWeapon::in_game)
      .Message("UpdateGui", &GuiEventWeapon::UpdateGui);
}

void GuiEventWeapon::UpdateGui() {
  if (!m_achievement) return;
  const bool available = IsAvailable();
  // An event that is unavailable shows the plane it needs, but only if that plane is what is
  // locked. If the cause is something else, the texture is given nothing to show.
  ShowTexture(icon_ui_texture, available ? GlobalResources::GetEventIcon(m_achievement->enemy_type)
                               : m_achievement->IsPlaneUnlocked()
                                   ? nullptr
                                   : GlobalResources::GetAirplaneIcon(m_achievement->airplane_type));
  // ShowWeapons only turns sprites on, so those left from the previous event have to be hidden
  // first.
  HideWeapons();
  if (available && icon_weapon_ui_sprite) ShowWeapons();
  // Must come last, because it looks at which weapon sprites are showing to decide about the icon.
  if (icon_ui_texture) ShowRuleIcon(available);
}

bool GuiEventWeapon::IsAvailable() const {
  // Global achievements skip the checks on unlocking, version and plane.
  if (always_unlocked || m_achievement->achievement_type == eAchievementType::AT_GLOBAL) return true;
  return m_achievement->IsUnlocked() && m_achievement->version_valid && m_achievement->IsPlaneUnlocked();
}

void GuiEventWeapon::HideWeapons() {
  SetShown(icon_weapon_ui_sprite, false);
  for (UISprite* sprite : icon_2_weapons_ui_sprites) SetShown(sprite, false);
  for (UISprite* sprite : icon_3_weapons_ui_sprites) SetShown(sprite, false);
  SetShown(icon_2_weapons_arrows, false);
  SetShown(icon_3_weapons_arrows, false);
}

void GuiEventWeapon::ShowWeapons() {
  std::vector<Ref<UISprite>> sources{GetWeaponSprite(m_achievement->weapon_type, 0)};
  // Without a picture for the event's own weapon nothing is drawn, even if further weapons have
  // one.
  if (!sources.front()) return;
  // Both sets must be present before further weapons are considered; otherwise the single sprite
  // is used.
  if (!icon_2_weapons_ui_sprites.empty() && !icon_3_weapons_ui_sprites.empty()) {
    for (const eSpecialWeaponType weapon : FurtherWeapons(*m_achievement)) {
      sources.push_back(GetWeaponSprite(weapon, static_cast<int>(sources.size())));
    }
    if (m_achievement->GetCycleWeapon1() != SW_NONE && m_achievement->HasEventFlag(EventFlag::EF_CYCLE)) {
      // Three weapons without arrows of their own fall back on the arrows for two.
      SetShown(sources.size() == 3 && icon_3_weapons_arrows ? icon_3_weapons_arrows : icon_2_weapons_arrows, true);
    }
  }

  using Sprites = std::span<const Ref<UISprite>>;
  const Sprites targets = sources.size() == 1
                              ? Sprites(&icon_weapon_ui_sprite, 1)
                              : Sprites(sources.size() == 2 ? icon_2_weapons_ui_sprites : icon_3_weapons_ui_sprites);
  for (std::size_t i = 0; i < std::min(sources.size(), targets.size()); ++i) {
    // A missing picture leaves its place empty and does not move the others up: if the second of
    // three is missing, the first and third sprites are shown.
    if (!sources[i] || !targets[i]) continue;
    targets[i]->CopySprite(*sources[i]);
    SetShown(targets[i], true);
  }
}

void GuiEventWeapon::ShowRuleIcon(bool available) {
  if (weapons_only || m_achievement->IsMainEvent()) return SetShown(icon_ui_texture, false);
  // The icon for a locked plane stays as UpdateGui set it.
  if (!available) return;

  const Ref<Texture> rule = RuleIcon(*m_achievement);
  if (rule) ShowTexture(icon_ui_texture, rule);
  const bool not_about_shooting =
      m_achievement->enemy_type == eEnemyType::PLAYER_HIT || m_achievement->enemy_type == eEnemyType::DISTANCE;
  // Only the single weapon sprite gives way to the icon. Sets of two or three stay, and the next
  // test then hides the icon instead, so an event with a rule and two weapons shows the weapons.
  if (rule || (not_about_shooting && IsShown(icon_ui_texture))) SetShown(icon_weapon_ui_sprite, false);
  if (IsShown(icon_weapon_ui_sprite) || IsFirstShown(icon_2_weapons_ui_sprites) ||
      IsFirstShown(icon_3_weapons_ui_sprites)) {
    SetShown(icon_ui_texture, false);
  }
}

Ref<UISprite> GuiEventWeapon::GetWeaponSprite(eSpecialWeaponType weapon_type, int position) const {
  if (!m_achievement) return nullptr;
  // Formations are tried first, as their picture comes from the plane's wingmen and depends on the
  // formation's number. If none is found, the ordinary search still runs.
  if (const Ref<UISprite> formation = FormationSprite(weapon_type)) return formation;
  const Ref<PlayerSpecialWeapon> weapon = FindWeapon(weapon_type, position);
  return weapon ? weapon->GetUISprite() : nullptr;
}

Ref<UISprite> GuiEventWeapon::FormationSprite(eSpecialWeaponType formation) const {
  const bool is_formation = formation == SW_FORMATION_1 || formation == SW_FORMATION_2 || formation == SW_FORMATION_3;
  if (!is_formation || !player_controller::s_instance) return nullptr;
  const PlayerPlaneType type = m_achievement->airplane_type;
  const auto plane = player_controller::s_instance->GetPlayerPlaneModel(
      type == PlayerPlaneType::PPT_NONE ? PlayerPlaneType::PPT_SPITFIRE : type);
  const Ref<PlayerSpecialWeapon> wingmen = plane ? plane->GetSidePlaneWeapon() : nullptr;
  return wingmen ? wingmen->GetMultiWeaponUISprite(PlayerSpecialWeapon::GetFormationIxFromWeaponType(formation))
                 : nullptr;
}

Ref<PlayerSpecialWeapon> GuiEventWeapon::FindWeapon(eSpecialWeaponType weapon_type, int position) const {
  const Ref<PlayerPlaneModel> plane =
      player_controller::s_instance ? player_controller::s_instance->GetActivePlaneModel() : nullptr;
  // A main event, or a widget that shows only weapons, needs a picture even when no weapon is set,
  // so the plane's main gun stands in.
  if (weapon_type == SW_NONE && (weapons_only || m_achievement->IsMainEvent()))
    return plane ? plane->GetMainWeapon() : nullptr;
  // The bomb flag replaces only the first weapon, which is why the position is passed down; at
  // position 1 or 2 the weapon's own type decides.
  if ((position == 0 && m_achievement->HasEventFlag(EventFlag::EF_BOMB_ICON)) ||
      (weapon_type == SW_BOMB_ONLY && m_achievement->GetCycleWeapon1() != SW_NONE)) {
    return InventoryWeapon(SW_BOMB_SPITFIRE);
  }

  const bool own = plane && (in_game || weapons_only);
  // Prefers the plane's own weapon and falls back on the given inventory type when the plane has
  // none or there is no plane.
  const auto either = [](Ref<PlayerSpecialWeapon> weapon, eSpecialWeaponType typical) {
    return weapon ? weapon : InventoryWeapon(typical);
  };
  switch (weapon_type) {
    case SW_NONE: return nullptr;
    // The main gun is taken from the plane only in a mission or in a widget for weapons alone. The
    // second, third and skin weapons below use the plane wherever there is one.
    case SW_WEAPON_1: return either(own ? plane->GetMainWeapon() : nullptr, SW_MAIN_CANNON);
    case SW_WEAPON_2: return either(plane ? plane->GetWeapon2() : nullptr, SW_FIREBALL);
    case SW_WEAPON_3: return either(plane ? plane->GetWeapon3() : nullptr, SW_DNA_CANNON);
    case SW_WEAPON_SKIN: return either(plane ? plane->GetWeaponSkin() : nullptr, SW_FLAMETHROWER);
    // Other types are looked for on the plane only during a mission; in the menus they come
    // straight from the inventory.
    default: return either(plane && in_game ? plane->FindWeapon(weapon_type) : nullptr, weapon_type);
  }
}

}  // namespace vantora

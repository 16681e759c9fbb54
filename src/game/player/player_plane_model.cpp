/*
 * Holds one plane's weapons and decides which of them fire. GetAllWeapons gathers five of the slot
 * lists into m_weapons on first use and initialises the weapons; lookups by type and most bulk
 * changes go through it, while weapons_other and weapons_firepower stay outside. Switching centres
 * on ActivateEventWeapon, which turns the requested type and the event's companions into this
 * plane's own types and then activates or stops each gathered weapon. What is requested depends on
 * Achievements::s_event_playing and on the turn in player_controller::s_cycle_weapon_ix. At the
 * end, a small component shows the object that matches the flown plane's type.
 */
#include "game/player/player_plane_model.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/particles/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/world/type.h"
#include "game/core/input_my.h"
#include "game/hud/gui_hud.h"
#include "game/player/object_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"
#include "game/player/player_temporal_shield.h"
#include "game/player/player_weapon_upgrade_info.h"
#include "game/player/tail_gunner_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/player_inventory.h"

namespace vantora {
namespace {

using enum eSpecialWeaponType;
using enum eWeaponSlotType;

// The position is also the index into weapons_active, for input as well as for the display, so
// reordering this array moves weapons to other buttons.
constexpr eWeaponSlotInput kWeaponButtons[] = {eWeaponSlotInput::WSI_TIMEWARP, eWeaponSlotInput::WSI_ROCKET};
constexpr int kHudButtonSlots = 5;
// Counts the first weapon too, which leaves room for nine companions.
constexpr std::size_t kMostEventWeapons = 10;

eSpecialWeaponType EventWeapon() {
  return Achievements::s_event_playing ? Achievements::s_event_playing->weapon_type : SW_NONE;
}

// SW_NONE is not "no weapon" here: ResolveEventWeapon turns it into the plane's main weapon, so
// the plane keeps firing in place of the gunner.
eSpecialWeaponType ExceptTailGunner(eSpecialWeaponType type) { return type == SW_TAIL_GUNNER ? SW_NONE : type; }

/// Weapons are switched in flight, so their list has a room of its own.
struct WeaponTypes {
  // Covers just the filled part. The span points into this object and must not outlive it.
  std::span<eSpecialWeaponType> All() { return {types.data(), count}; }
  // Does not check for room; the caller has to keep count below kMostEventWeapons.
  void Add(eSpecialWeaponType type) { types[count++] = type; }

  std::array<eSpecialWeaponType, kMostEventWeapons> types{};
  std::size_t count = 0;
};

/// An event that does not cycle its weapons fires them all at once.
WeaponTypes WithEventCompanions(eSpecialWeaponType first) {
  WeaponTypes types;
  // Added even if it is SW_NONE, since that later resolves to the main weapon.
  types.Add(first);
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  if (!event || event->HasEventFlag(EventFlag::EF_CYCLE)) return types;
  for (const eSpecialWeaponType type : event->cycle_weapons) {
    // An SW_NONE among the companions is skipped, as it would resolve to the main weapon and fire
    // that as well. Companions beyond the room are left out.
    if (type != SW_NONE && types.count < kMostEventWeapons) types.Add(type);
  }
  return types;
}

}  // namespace

VANTORA_COMPONENT(PlayerPlaneModel);

void PlayerPlaneModel::Describe(Type<PlayerPlaneModel>& type) {
  using Self = PlayerPlaneModel;
  type.Field("plane_type", &Self::plane_type)
      .Field("plane_renderer", &Self::plane_renderer)
      .Field("plane_name", &Self::plane_name)
      .Field("skins_planes", &Self::skins_planes)
      .Field("main_plane_type", &Self::main_plane_type)
      .Field("main_weapon_change_allowed_cnt", &Self::main_weapon_change_allowed_cnt)
      .Field("weapon_1", &Self::weapon_1)
      .Field("weapon_2", &Self::weapon_2)
      .Field("weapon_3", &Self::weapon_3)
      .Field("weapon_skin", &Self::weapon_skin)
      .Field("replace_weapon", &Self::replace_weapon)
      .Field("replace_super_weapon", &Self::replace_super_weapon)
      .Field("replace_with_super_weapon", &Self::replace_with_super_weapon)
      .Field("billing_item_type", &Self::billing_item_type)
      .Field("formation_ix", &Self::formation_ix)
      .Field("missile_ix", &Self::missile_ix)
      .Field("material_hit", &Self::material_hit)
      .Field("shadow", &Self::shadow)
      .Field("temporal_shield", &Self::temporal_shield)
      .Field("upgrade_effect_particle", &Self::upgrade_effect_particle)
      .Field("freeze_texture", &Self::freeze_texture)
      .Field("screen_speed_smooth_time", &Self::screen_speed_smooth_time)
      .Field("weapons_main", &Self::weapons_main)
      .Field("weapons_active", &Self::weapons_active)
      .Field("weapons_pasive", &Self::weapons_pasive)
      .Field("weapons_bombs", &Self::weapons_bombs)
      .Field("side_planes", &Self::side_planes)
      .Field("weapons_other", &Self::weapons_other)
      .Field("weapons_firepower", &Self::weapons_firepower);
}

// Gathers the problems instead of stopping at the first, so one pass reports them together.
void PlayerPlaneModel::CheckContent(std::vector<std::string>& problems) const {
  if (plane_type == PlayerPlaneType::PPT_NONE) problems.push_back("plane_type is not set");
  if (weapons_main.empty()) problems.push_back("weapons_main is empty");
  // ActivateEventWeapon goes by a weapon's slot_type, not by the list that holds it, so a mismatch
  // here would send the weapon down the wrong branch. The main, active and other lists are not
  // held to this rule.
  for (const eWeaponSlotType slot : {WST_PASIVE, WST_BOMB, WST_SIDE_PLANES, WST_FIREPOWER}) {
    for (const Ref<PlayerSpecialWeapon>& weapon : GetSlotWeapons(slot)) {
      if (weapon && weapon->slot_type != slot) problems.push_back(weapon->Name() + " needs the slot " + NameOf(slot));
    }
  }
  // Stored inactive, a weapon is not created with the player: it keeps neither its level nor its prices.
  for (const eWeaponSlotType slot : ValuesOf<eWeaponSlotType>()) {
    for (const Ref<PlayerSpecialWeapon>& weapon : GetSlotWeapons(slot)) {
      if (weapon && !weapon->GetObject().IsActiveSelf()) problems.push_back(weapon->Name() + " must be stored active");
    }
  }
  // Levels call up the gunner by type, and only these lists are searched by type.
  const auto is_gunner = [](const Ref<PlayerSpecialWeapon>& weapon) {
    return weapon && weapon->weapon_type == eSpecialWeaponType::SW_SUPER_TAIL_GUNNER;
  };
  // These are the five lists that InitWeaponsArray gathers; the two places have to be kept in
  // step.
  if (std::ranges::none_of(std::initializer_list<const WeaponList*>{&weapons_main, &weapons_active, &weapons_pasive,
                                                                    &weapons_bombs, &side_planes},
                           [&](const WeaponList* list) { return std::ranges::any_of(*list, is_gunner); })) {
    problems.push_back("needs a weapon of the type SW_SUPER_TAIL_GUNNER outside weapons_other, for the levels' gunner");
  }
}

Ref<PlayerPlaneModel> PlayerPlaneModel::Flown() {
  return player_controller::s_instance ? player_controller::s_instance->GetActivePlaneModel() : nullptr;
}

// Called whenever the plane is shown again, not just once, and needs the controller to exist
// already.
void PlayerPlaneModel::InitPlaneModel() {
  player_controller::s_instance->SetScreenSpeedSmoothTime(screen_speed_smooth_time);
  InitWeapons();
  GetObject().SetLocalRotation(kNoRotation);
  if (freeze_texture) ShaderGlobals().SetTexture("_FreezeTexGlobal", freeze_texture);
  // Switched for planes without a texture too, as the keyword is global and would otherwise stay
  // on from the plane flown before.
  Keywords::Switch("QYR_FREEZE_LIGHT_ON", freeze_texture != nullptr);
}

// The order of the lists matters: FindWeapon returns the first match, and CloneWeaponUpgrades
// pairs the weapons of two planes by position. Empty entries are dropped, so loops over m_weapons
// need no null test.
void PlayerPlaneModel::InitWeaponsArray() {
  m_weapons.clear();
  for (const WeaponList* list : {&weapons_main, &weapons_active, &weapons_pasive, &weapons_bombs, &side_planes}) {
    std::ranges::copy_if(*list, std::back_inserter(m_weapons), [](const auto& weapon) { return weapon != nullptr; });
  }
}

void PlayerPlaneModel::InitWeapons() {
  // Called to fill the list. The first time, it initialises the weapons itself and the loop below
  // does so again, so InitWeapon has to bear being repeated.
  GetAllWeapons();
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons) weapon->InitWeapon();
  ShowWeaponsOnHud();
}

// Unlike `InitWeapons` this leaves the display alone: it is also asked of planes that are not being flown.
const PlayerPlaneModel::WeaponList& PlayerPlaneModel::GetAllWeapons() {
  // An empty list stands for "not gathered yet". Once it is filled, later changes to the slot
  // lists are not picked up until InitWeaponsArray runs again.
  if (m_weapons.empty()) {
    InitWeaponsArray();
    for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons) weapon->InitWeapon();
  }
  return m_weapons;
}

void PlayerPlaneModel::ShowWeaponsOnHud() {
  const Ref<GuiHud> hud = GuiHud::s_instance;
  if (!hud) return;
  hud->SetGuiWeapon(Ordinal(eWeaponSlotInput::WSI_NONE), nullptr);
  for (int slot = 0; slot < kHudButtonSlots; ++slot) {
    // Of the five slots the first two have buttons; slots 2 to 4 are set to null, which clears
    // what another plane may have put there.
    const bool has_button = slot < std::ssize(kWeaponButtons);
    // Shows the replacement, so the button displays the same weapon that ActivateSuperWeapon would
    // fire.
    hud->SetGuiWeapon(slot, has_button ? GetSpecialWeaponOrReplacement(EntryAt(weapons_active, slot)) : nullptr);
  }
}

// Finding weapons

const PlayerPlaneModel::WeaponList& PlayerPlaneModel::GetSlotWeapons(eWeaponSlotType slot_type) const {
  // Static, because the method returns a reference that must stay valid after the call.
  static const WeaponList kNoWeapons;
  switch (slot_type) {
    case WST_ACTIVE: return weapons_active;
    case WST_PASIVE: return weapons_pasive;
    case WST_MAIN: return weapons_main;
    case WST_OTHER: return weapons_other;
    case WST_BOMB: return weapons_bombs;
    case WST_SIDE_PLANES: return side_planes;
    case WST_FIREPOWER: return weapons_firepower;
    default: return kNoWeapons;
  }
}

Ref<PlayerSpecialWeapon> PlayerPlaneModel::GetSlotWeapon(eWeaponSlotType slot_type, int index) const {
  return EntryAt(GetSlotWeapons(slot_type), index);
}

Ref<PlayerSpecialWeapon> PlayerPlaneModel::FindWeapon(eSpecialWeaponType weapon_type) {
  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) {
    if (weapon->weapon_type == weapon_type) return weapon;
  }
  return nullptr;
}

Ref<PlayerSpecialWeapon> PlayerPlaneModel::GetMainWeapon() {
  const Ref<PlayerSpecialWeapon> chosen = FindWeapon(weapon_1);
  // Falls back to the first main weapon if the plane has none of the type weapon_1. The result can
  // still be null, and it can be a weapon of another slot, since FindWeapon searches all five
  // lists.
  return chosen ? chosen : EntryAt(weapons_main, 0);
}

Ref<PlayerSpecialWeapon> PlayerPlaneModel::GetFirepowerWeapon() const {
  if (PlayerInventory::IsUsingFirepowerPerPlane()) {
    for (const Ref<PlayerSpecialWeapon>& weapon : weapons_firepower) {
      if (weapon && weapon->IsFirepower()) return weapon;
    }
  }
  // Also reached with firepower kept per plane, if this plane's list holds no firepower weapon.
  return PlayerInventory::s_instance ? PlayerInventory::s_instance->GetWeapon(SW_FIREPOWER) : nullptr;
}

bool PlayerPlaneModel::UsingWeapon(eSpecialWeaponType weapon_type) {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  // An event with weapons of its own takes the place of the main gun unless it lists SW_WEAPON_1,
  // so then the event alone is asked. EventWeapon() is SW_NONE without an event, which makes the
  // use of event here valid.
  if (EventWeapon() != SW_NONE && !event->HasWeapon(SW_WEAPON_1)) return event->HasWeapon(weapon_type);
  const Ref<PlayerSpecialWeapon> main_gun = GetMainWeapon();
  return main_gun && main_gun->weapon_type == weapon_type;
}

Ref<PlayerSpecialWeapon> PlayerPlaneModel::GetSpecialWeaponOrReplacement(PlayerSpecialWeapon* weapon) {
  if (!weapon || weapon->slot_type != WST_ACTIVE || weapon->weapon_type != replace_super_weapon) return weapon;
  const bool has_rule =
      replace_weapon != SW_NONE && replace_super_weapon != SW_NONE && replace_with_super_weapon != SW_NONE;
  if (!has_rule || !UsingWeapon(replace_weapon)) return weapon;
  const Ref<PlayerSpecialWeapon> replacement = FindWeapon(replace_with_super_weapon);
  // The swap takes place if the plane is using replace_weapon, the button holds
  // replace_super_weapon, and the plane owns a replace_with_super_weapon whose UsingAmmo() holds.
  // If one of these fails, the original weapon stays.
  return replacement && replacement->UsingAmmo() ? replacement.Get() : weapon;
}

// Firing

void PlayerPlaneModel::HandleInput() {
  const Ref<player_controller> player = player_controller::s_instance;
  if (!player->alive || player->IsAnimated()) return;
  for (int button = 0; button < std::ssize(kWeaponButtons); ++button) {
    const Ref<PlayerSpecialWeapon> weapon = EntryAt(weapons_active, button);
    if (!weapon || weapon->slot_type != WST_ACTIVE) continue;
    if (InputMy::GetSpecialWeaponKey(kWeaponButtons[button]) && weapon->IsActivable()) {
      // Returning here allows one weapon per call; with both keys held, the earlier entry of
      // kWeaponButtons wins if it can be activated.
      return ActivateSuperWeapon(button);
    }
  }
}

void PlayerPlaneModel::ActivateSuperWeapon(int weapon_ix) {
  const Ref<PlayerSpecialWeapon> weapon = GetSpecialWeaponOrReplacement(EntryAt(weapons_active, weapon_ix));
  if (!weapon) return;
  weapon->ActivateWeapon();
  GuiHud::HideWeaponSelectionDynamic();
}

void PlayerPlaneModel::ActivateWeapon(eSpecialWeaponType weapon_type) {
  if (const auto weapon = FindWeapon(weapon_type)) weapon->ActivateWeapon();
}

void PlayerPlaneModel::ActivateBomb() {
  if (const auto bomb = GetBombWeapon()) bomb->ActivateWeapon();
}

bool PlayerPlaneModel::IsBombReloading() const {
  const Ref<PlayerSpecialWeapon> bomb = GetBombWeapon();
  return bomb && bomb->IsWeaponReloading();
}

bool PlayerPlaneModel::IsWeaponReloading(eSpecialWeaponType weapon_type) {
  const Ref<PlayerSpecialWeapon> weapon = FindWeapon(weapon_type);
  return weapon && weapon->IsWeaponReloading();
}

bool PlayerPlaneModel::IsWeaponActive(eSpecialWeaponType weapon_type) {
  const Ref<PlayerSpecialWeapon> weapon = FindWeapon(weapon_type);
  return weapon && weapon->IsWeaponActive();
}

// Turns the names that stand for "whatever the plane has there" into its own weapon's type.
eSpecialWeaponType PlayerPlaneModel::ResolveEventWeapon(eSpecialWeaponType weapon_type) {
  Ref<PlayerSpecialWeapon> weapon;
  if (weapon_type == SW_NONE || weapon_type == SW_WEAPON_1) {
    weapon = GetMainWeapon();
    // A main weapon from the bomb slot is reported as SW_BOMB_ONLY instead of by its own type.
    if (weapon && weapon->slot_type == WST_BOMB) return SW_BOMB_ONLY;
  }
  if (weapon_type == SW_WEAPON_2) weapon = GetWeapon2();
  if (weapon_type == SW_WEAPON_3) weapon = GetWeapon3();
  if (weapon_type == SW_WEAPON_SKIN) weapon = GetWeaponSkin();
  return weapon ? weapon->weapon_type : weapon_type;
}

// One call both arms and disarms, so the weapons of the previous choice need no separate stop. An
// attack_time of 0 leaves the weapons' own time untouched.
void PlayerPlaneModel::ActivateEventWeapon(eSpecialWeaponType weapon_type, float attack_time) {
  WeaponTypes wanted = WithEventCompanions(weapon_type);
  // Two entries may resolve to the same type, for example SW_NONE and SW_WEAPON_1. That does no
  // harm, because the loop below runs over the weapons and activates a match once.
  for (eSpecialWeaponType& type : wanted.All()) type = ResolveEventWeapon(type);

  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) {
    const eWeaponSlotType slot = weapon->slot_type;
    // With EF_NO_SIDE_PLANES set, side planes fall through to the test by type and are stopped
    // unless the event asks for them by type. Passive weapons do the same with EF_NO_MISSILES.
    if (slot == WST_SIDE_PLANES && !Achievements::HasPlayingEventFlag(EventFlag::EF_NO_SIDE_PLANES)) {
      SwitchSidePlanes(*weapon, weapon_type);
    } else if (slot == WST_PASIVE && !Achievements::HasPlayingEventFlag(EventFlag::EF_NO_MISSILES)) {
      // The variant is selected before the activation that is to use it.
      weapon->SetEventSelectedWeapon(missile_ix);
      weapon->ActivateWeapon();
    } else if (slot == WST_OTHER) {
      // Runs whatever the event asks for. Weapons of this slot get here from the gathered lists,
      // not from weapons_other.
      weapon->ActivateWeapon();
    } else if (std::ranges::count(wanted.All(), weapon->weapon_type) > 0) {
      if (attack_time != 0) weapon->SetAttackTime(attack_time);
      weapon->ActivateWeapon();
    } else {
      weapon->DeactivateWeapon();
    }
  }
}

void PlayerPlaneModel::SwitchSidePlanes(PlayerSpecialWeapon& wingmen, eSpecialWeaponType requested) const {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  int formation = event ? event->GetFirstFormationIx() : -1;
  // Without an event, or with one that sets no formation, the plane's own formation is flown. Past
  // this test event cannot be null, as the -1 for a missing event has been dealt with.
  if (formation == -1) {
    formation = formation_ix;
  } else if (event->HasEventFlag(EventFlag::EF_CYCLE)) {
    // In a cycle that has formations, the wingmen fly only in their turn.
    formation = PlayerSpecialWeapon::GetFormationIxFromWeaponType(requested);
    // This turn belongs to a weapon that is no formation, so the wingmen pause until a turn that
    // names one.
    if (formation == -1) return wingmen.DeactivateWeapon();
  }
  wingmen.SetEventSelectedWeapon(formation);
  wingmen.ActivateWeapon();
}

void PlayerPlaneModel::ActivateMainOrEventWeapon() {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  const int turn = player_controller::s_cycle_weapon_ix;
  // A turn outside the list falls back to the event's own weapon. With three entries, turn 2 takes
  // the last one, while -1 or 3 uses EventWeapon().
  const bool cycling = event && turn >= 0 && turn < std::ssize(event->all_weapons);
  ActivateEventWeapon(cycling ? ExceptTailGunner(event->all_weapons[turn]) : EventWeapon());
}

// ActivateMainOrEventWeapon filters the gunner out of a cycle's turn but lets it through as the
// event's own weapon; here it is replaced in that case too.
void PlayerPlaneModel::ActivateMainOrEventWeaponExceptTailGunner() {
  ActivateEventWeapon(ExceptTailGunner(EventWeapon()));
}

// Stops the main list alone; side planes, passive weapons and bombs carry on. The raw list may
// hold empty entries, hence the null test.
void PlayerPlaneModel::DeactivateMainOrEventWeapon() {
  for (const Ref<PlayerSpecialWeapon>& weapon : weapons_main) {
    if (weapon) weapon->DeactivateWeapon();
  }
}

// Also works for a plane that has not been flown yet: GetAllWeapons then gathers and initialises
// its weapons first.
void PlayerPlaneModel::DeactivateAllWeapons() {
  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) weapon->DeactivateWeapon();
}

void PlayerPlaneModel::DeactivateAllWeaponsExcept(eSpecialWeaponType weapon_type) {
  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) {
    if (weapon->weapon_type != weapon_type) weapon->DeactivateWeapon();
  }
}

// Levels

void PlayerPlaneModel::UpgradeWeaponWithBonus(eBonusType bonus_type) {
  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) weapon->UpgradeWeaponWithBonus(bonus_type);
  // Asked separately because weapons_firepower is not among the gathered lists, and the weapon may
  // be the shared one from the inventory.
  if (const auto firepower = GetFirepowerWeapon()) firepower->UpgradeWeaponWithBonus(bonus_type);
  if (bonus_type == eBonusType::BONUS_SIDE_PLANES || bonus_type == eBonusType::BONUS_WEAPON) {
    StartRoutine(PlayUpgradeEffectDoubleCR());
  }
}

void PlayerPlaneModel::UpgradeAllFirepowerWeapons() {
  // Nothing is refreshed while the gunner is in control.
  if (TailGunnerController::IsOn()) return;
  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) {
    if (!weapon->UsingFirepowerUpgrade()) continue;
    weapon->GetUpgradeInfo();
    // Weapons that are not firing are not rebuilt here.
    if (weapon->IsWeaponActive()) weapon->UpdateWeaponByUpgrade();
  }
}

// Pairs weapons by position and does not compare types, so the source has to be in the same order
// as this plane's own list. Positions for which the source has no weapon keep their levels.
void PlayerPlaneModel::CloneWeaponUpgrades(const WeaponList& source_weapons) {
  const WeaponList& own = GetAllWeapons();
  for (int i = 0; i < std::ssize(own); ++i) {
    const Ref<PlayerSpecialWeapon> source = EntryAt(source_weapons, i);
    if (!source) continue;
    own[i]->upgrade = source->upgrade;
    own[i]->SetUpgradeEventHack(source->GetUpgradeEventHack());
    // Comes after both levels are copied, so the weapon is rebuilt from the new values.
    own[i]->UpdateWeaponByUpgrade();
  }
}

void PlayerPlaneModel::SetBulletsSpeedRatio(float ratio) {
  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) weapon->SetBulletsSpeedRatio(ratio);
}

void PlayerPlaneModel::SetBulletsFirerateRatio(float ratio) {
  for (const Ref<PlayerSpecialWeapon>& weapon : GetAllWeapons()) weapon->SetBulletsFirerateRatio(ratio);
}

void PlayerPlaneModel::PlayUpgradeEffect() {
  if (!upgrade_effect_particle) return;
  // The particle object may be inactive, so it is switched on before the burst.
  upgrade_effect_particle->GetObject().SetActive(true);
  upgrade_effect_particle->Emit(1);
}

Routine PlayerPlaneModel::PlayUpgradeEffectDoubleCR() {
  PlayUpgradeEffect();
  co_await Seconds(1);
  PlayUpgradeEffect();
}

VANTORA_COMPONENT(PlayerPlaneSkinActivator);

void PlayerPlaneSkinActivator::PlayerPlaneSkinActivatorInfo::Describe(Type<PlayerPlaneSkinActivatorInfo>& type) {
  type.Field("plane_type", &PlayerPlaneSkinActivatorInfo::plane_type)
      .Field("plane_go", &PlayerPlaneSkinActivatorInfo::plane_go);
}

void PlayerPlaneSkinActivator::Describe(Type<PlayerPlaneSkinActivator>& type) {
  type.Field("plane_skins_info", &PlayerPlaneSkinActivator::plane_skins_info);
}

// The choice is made on enabling; a later change of plane shows here once the component is enabled
// again. If no plane is flown, the objects stay as they were.
void PlayerPlaneSkinActivator::OnEnable() {
  const Ref<PlayerPlaneModel> flown = PlayerPlaneModel::Flown();
  if (!flown) return;
  for (const PlayerPlaneSkinActivatorInfo& skin : plane_skins_info) {
    if (skin.plane_go) skin.plane_go->SetActive(skin.plane_type == flown->plane_type);
  }
}

}  // namespace vantora

/*
 * Treats several objects as one weapon, of which the selected one is switched on and the others
 * off. The group holds the level: `GetUpgradeInfo` settles what an event or a pick-up makes of it,
 * and `ActivateChoice` prepares the chosen member, activates it by message and, for wingmen, sends
 * it the damage worked out from that level. The two concrete kinds differ mainly in where `Member`
 * finds its objects, a plain list or a list of formations. The level in force must be up to date
 * before activation, as a negative one switches the members off.
 */
#include "game/player/player_special_weapon_group.h"

#include "engine/ui/ui_sprite.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/player/object_list.h"
#include "game/player/player_weapon_upgrade_info.h"
#include "game/player/tail_gunner_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {
namespace {

// An event gives its wingmen a strength of 0 to 9, or one of these.
constexpr int kStrengthNotSet = -2;
constexpr int kNoWingmen = -1;
constexpr int kFullDamageStrength = 10;

int EventStrength() {
  return Achievements::s_event_playing ? Achievements::s_event_playing->GetSidePlanesUpgrade() : kStrengthNotSet;
}

// With a `max_upgrade` of 5, strength 4 gives 5 * 6 / 10 - 1 = 2 and strength 9 gives 5. Strength
// 0 comes to -1 and is lifted to 0, so that only `kNoWingmen` removes them. Callers must sort out
// `kStrengthNotSet` first, which would otherwise become level 0.
int LevelOfStrength(int strength, int max_upgrade) {
  if (strength == kNoWingmen) return -1;
  const int tenths = std::min(strength, kFullDamageStrength) + 1;
  return Clamp(tenths * (max_upgrade + 1) / 10 - 1, 0, max_upgrade);
}

int EventFormation() {
  return Achievements::s_event_playing ? Achievements::s_event_playing->GetFirstFormationIx() : -1;
}

// Accepts null, so callers may pass an empty slot straight on.
void SwitchOff(Object* member) {
  if (!member) return;
  member->Send("DeactivateWeapon");
  member->SetActive(false);
}

}  // namespace

VANTORA_COMPONENT(PlayerSpecialWeaponGroup);

void PlayerSpecialWeaponGroup::Describe(Type<PlayerSpecialWeaponGroup>& type) {
  type.Base<PlayerSpecialWeaponScaled>();
}

void PlayerSpecialWeaponGroup::CheckContent(std::vector<std::string>& problems) const {
  PlayerSpecialWeapon::CheckContent(problems);
  if (IsWingmen() && bonus_type != eBonusType::BONUS_SIDE_PLANES)
    problems.push_back("wingmen need the bonus_type BONUS_SIDE_PLANES, or no pick-up adds to them");
  if (IsWingmen() && exclusive) problems.push_back("exclusive wingmen and super weapons block one another");
  // Each activation registers the choice anew, and the player's registry has room for only a few.
  for (int i = 0; i < GetWeaponsCount(); ++i) {
    const Ref<Object> member = Member(i);
    const Ref<PlayerSpecialWeapon> weapon = member ? member->Get<PlayerSpecialWeapon>() : nullptr;
    if (!weapon) continue;
    if (weapon->weapon_type != eSpecialWeaponType::SW_NONE)
      problems.push_back(member->Name() + " is a choice of the group, so its weapon_type must be SW_NONE");
    if (weapon->exclusive)
      problems.push_back(member->Name() + " is a choice of the group, so it must not be exclusive");
  }
}

void PlayerSpecialWeaponGroup::InitWeapon() {
  PlayerSpecialWeapon::InitWeapon();
  for (int i = 0; i < GetWeaponsCount(); ++i) {
    const Ref<Object> member = Member(i);
    if (const auto weapon = member ? member->Get<PlayerSpecialWeapon>() : nullptr) weapon->InitWeapon();
  }
}

// The base's activation is not called; the chosen member receives its own "ActivateWeapon"
// instead.
void PlayerSpecialWeaponGroup::ActivateWeapon() { GetUpgradeEventHack() < 0 ? DeactivateWeapon() : ActivateChoice(); }

void PlayerSpecialWeaponGroup::DeactivateWeapon() {
  // Goes through all members and not just the selected one, so nothing stays on after a change of
  // choice.
  for (int i = 0; i < GetWeaponsCount(); ++i) SwitchOff(Member(i));
}

bool PlayerSpecialWeaponGroup::IsActivable() const { return !IsBlocked() && GetUpgradeEventHack() >= 0; }

void PlayerSpecialWeaponGroup::ActivateChoice() {
  const DamageUpgradeInfo damage_info = MakeDamageInfo();
  for (int i = 0; i < GetWeaponsCount(); ++i) {
    const Ref<Object> member = Member(i);
    if (!member || i != GetSelectedWeaponIx()) {
      SwitchOff(member);
      continue;
    }
    member->SetActive(true);
    // The level must be in place before the member is told to activate, or it would start with an
    // old one.
    PrepareMember(*member);
    member->Send("ActivateWeapon");
    if (IsWingmen()) member->Send("OnSetSidesPlanesDamageInfo", damage_info);
  }
}

DamageUpgradeInfo PlayerSpecialWeaponGroup::MakeDamageInfo() const {
  const int level = GetUpgradeEventHack();
  // Only wingmen are weakened, and an event may give them their full strength.
  const bool weakened = IsWingmen() && EventStrength() < kFullDamageStrength;
  const float share = weakened ? DamageManager::s_wingmans_damage_ratio : 1;
  const float rate = BaseDamageRate() * share;
  // For a base rate of 100, a wingman share of 0.5 and a level factor of 3, `damage_ratio` is 50
  // and `damage` 150.
  return {.damage_ratio = rate, .damage = LevelFactor(level) * rate, .upgrade = level, .max_upgrade = max_upgrade};
}

void PlayerSpecialWeaponGroup::SetSelectedWeapon(int weapon_ix) {
  // Only the upper end is limited: of three members, index 7 becomes 2.
  SetEventSelectedWeapon(std::min(weapon_ix, GetWeaponsCount() - 1));
  if (GetUpgradeEventHack() >= 0) ActivateChoice();
}

void PlayerSpecialWeaponGroup::UpgradeWeaponWithBonus(eBonusType picked) {
  if (picked != bonus_type || m_bonus_upgrade >= max_upgrade) return;
  RaiseBonusLevel();
  // The result is not needed; during an event the call moves the raised level into
  // `m_event_upgrade`.
  GetUpgradeInfo();
  // While the tail gunner is on, the new level is recorded but not applied here.
  if (!TailGunnerController::IsOn()) ApplyBonusLevel();
}

bool PlayerSpecialWeaponGroup::IsForbiddenByEvent() const {
  if (IsWingmen()) return Achievements::HasPlayingEventFlag(EventFlag::EF_NO_SIDE_PLANES);
  return slot_type == eWeaponSlotType::WST_PASIVE && Achievements::HasPlayingEventFlag(EventFlag::EF_NO_MISSILES);
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeaponGroup::GetUpgradeInfo() {
  // Asked first, so that neither a pick-up nor an event strength can bring back what the event
  // forbids.
  if (IsForbiddenByEvent()) {
    SetUpgradeEventHack(-1);
    return nullptr;
  }
  const bool raised = m_bonus_upgrade != -1;
  if (Achievements::s_event_playing && IsWingmen() && max_upgrade > 0 &&
      (raised || EventStrength() != kStrengthNotSet)) {
    // A level raised by pick-ups goes before the event's strength, which would otherwise undo the
    // gain at the next call.
    SetUpgradeEventHack(raised ? m_bonus_upgrade : LevelOfStrength(EventStrength(), max_upgrade));
    return Priced(m_common_upgrade_info, price_min);
  }
  // Clears what an earlier event imposed, so the owned level is in force again.
  SetUpgradeEventHack(kNoEventUpgrade);
  return RecordOf(upgrade);
}

bool PlayerSpecialWeaponGroup::IsMultiWeaponLockedByEvent() const {
  // An event that names a formation locks the choice even though the wingmen themselves may fly.
  return IsForbiddenByEvent() || (IsWingmen() && EventFormation() != -1);
}

Ref<UISprite> PlayerSpecialWeaponGroup::GetMultiWeaponUISprite(int weapon_ix) const {
  const Ref<Object> member = Member(weapon_ix);
  return member ? member->Get<UISprite>() : nullptr;
}

Ref<UISprite> PlayerSpecialWeaponGroup::GetUISprite() {
  const Ref<UISprite> icon = GetMultiWeaponUISprite(GetSelectedWeaponIx());
  return icon ? icon : PlayerSpecialWeapon::GetUISprite();
}

Ref<UISprite> PlayerSpecialWeaponGroup::GetUISpriteForGuiShopWeaponSlot() {
  const bool cycled = IsWingmen() && Achievements::HasPlayingEventFlag(EventFlag::EF_CYCLE);
  // A forbidden group shows its first member; under EF_CYCLE wingmen show the event's first
  // formation. If no member is found there, the icon of the current choice is used.
  const int imposed = IsForbiddenByEvent() ? 0 : cycled ? EventFormation() : -1;
  return Member(imposed) ? GetMultiWeaponUISprite(imposed) : GetUISprite();
}

VANTORA_COMPONENT(PlayerSpecialWeaponMulti);

void PlayerSpecialWeaponMulti::Describe(Type<PlayerSpecialWeaponMulti>& type) {
  type.Base<PlayerSpecialWeaponGroup>()
      .Field("weapons_gos", &PlayerSpecialWeaponMulti::weapons_gos)
      .Field("m_event_weapon_ix", &PlayerSpecialWeaponMulti::m_event_weapon_ix);
}

Ref<Object> PlayerSpecialWeaponMulti::Member(int index) const { return EntryAt(weapons_gos, index); }

void PlayerSpecialWeaponMulti::ActivateWeapon() {
  if (GetUpgradeEventHack() >= 0) GetObject().SetActive(true);
  // For a negative level this reaches the override of `DeactivateWeapon` below, so the group's own
  // object is hidden as well.
  PlayerSpecialWeaponGroup::ActivateWeapon();
}

void PlayerSpecialWeaponMulti::DeactivateWeapon() {
  PlayerSpecialWeaponGroup::DeactivateWeapon();
  GetObject().SetActive(false);
}

void PlayerSpecialWeaponMulti::PrepareMember(Object& member) {
  const Ref<PlayerSpecialWeapon> weapon = member.Get<PlayerSpecialWeapon>();
  if (!weapon) return;
  // Both the owned and the event's level are copied, so that the member arrives at the same level
  // in force as the group.
  weapon->upgrade = upgrade;
  weapon->SetUpgradeEventHack(m_event_upgrade);
}

VANTORA_COMPONENT(PlayerSpecialWeaponSidePlanesFormation);

void PlayerSpecialWeaponSidePlanesFormation::Describe(Type<PlayerSpecialWeaponSidePlanesFormation>& type) {
  type.Field("gui_airplane_visible", &PlayerSpecialWeaponSidePlanesFormation::gui_airplane_visible);
}

VANTORA_COMPONENT(PlayerSpecialWeaponSidePlanes);

void PlayerSpecialWeaponSidePlanes::Describe(Type<PlayerSpecialWeaponSidePlanes>& type) {
  type.Base<PlayerSpecialWeaponGroup>()
      .Field("formations", &PlayerSpecialWeaponSidePlanes::formations)
      .Field("m_event_formation_ix", &PlayerSpecialWeaponSidePlanes::m_event_formation_ix);
}

Ref<Object> PlayerSpecialWeaponSidePlanes::Member(int index) const {
  const auto formation = EntryAt(formations, index);
  // The list holds components, while the group switches whole objects, so the object that carries
  // the formation is returned.
  return formation ? &formation->GetObject() : nullptr;
}

}  // namespace vantora

/*
 * Runs weapons that fire for a set time and then clean up after themselves. Activation shows the
 * objects, sends them their damage and starts a shared timer, which calls `EndAttack` when the
 * time is up and `HideSpentAttack` after a pause for the particles to die out. Wingmen's weapons
 * skip the timer and get their damage by message from outside instead of working it out.
 */
#include "game/player/player_special_weapon_timed.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/particles/particles.h"
#include "engine/world/type.h"
#include "game/combat/particle_damage.h"
#include "game/combat/weapon_particles.h"
#include "game/combat/weapons.h"
#include "game/hud/gui_hud.h"
#include "game/player/object_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_weapon_upgrade_info.h"

namespace vantora {
namespace {

// Seconds between the end of the attack and the hiding of its objects, so that particles in flight
// are not cut off.
constexpr float kDieOutTime = 2;

/// Scales the particle damage of the cannons under `level` so that all their barrels together deal 1.
void ShareParticleDamage(const Object& level) {
  std::vector<Ref<particle_damage_raycast_shuriken>> damagers;
  float total = 0;
  for (const Ref<weapons>& gun : level.GetAllInTree<weapons>()) {
    if (!gun->bullet_particler_go) continue;
    const auto damager = gun->bullet_particler_go->Get<particle_damage_raycast_shuriken>();
    if (!damager) continue;
    damagers.push_back(damager);
    // Each barrel counts. Damage 3 on two barrels and damage 2 on two more make a total of 10, so
    // the shares become 0.3 and 0.2, and 2 x 0.3 + 2 x 0.2 is 1.
    total += damager->damage * static_cast<float>(gun->cannon_list.size());
  }
  // Without cannons or damage there is nothing to share, and the division below would have a zero
  // divisor.
  if (total <= 0) return;
  // Derived from `damage`, which stays as it is, so running this again for the same level gives
  // the same shares.
  for (const auto& damager : damagers) damager->m_damage_calc = damager->damage / total;
}

}  // namespace

VANTORA_COMPONENT(PlayerSpecialWeaponTimed);

void PlayerSpecialWeaponTimed::Describe(Type<PlayerSpecialWeaponTimed>& type) {
  type.Base<PlayerSpecialWeapon>().Field("special_weapon_gos", &PlayerSpecialWeaponTimed::special_weapon_gos);
}

void PlayerSpecialWeaponTimed::StartAttackTimer() {
  if (m_attack_time != 0 && !side_weapon) StartRoutine(ActivateWeaponTimedCR());
}

Routine PlayerSpecialWeaponTimed::ActivateWeaponTimedCR() {
  const Ref<player_controller> player = player_controller::s_instance;
  constexpr float kBlink = player_controller::kShieldBlinkTime;
  // The main or event weapon is silent during a super attack and comes back once the attack has
  // ended.
  if (super_damage) player->GetActivePlaneModel()->DeactivateMainOrEventWeapon();
  // The shield outlasts the attack by the blink time, so blinking starts about when the firing
  // stops and the player has a warning before the protection goes.
  if (player_invulnerable) player->ActivateTemporalShield(m_attack_time + kBlink, kBlink);
  co_await Seconds(m_attack_time);

  EndAttack();
  if (super_damage) player->GetActivePlaneModel()->ActivateMainOrEventWeapon();
  GuiHud::Invalidate();
  co_await Seconds(kDieOutTime);
  // The weapon may have been fired again during the pause. Hiding its objects then would cut the
  // new attack short.
  if (!IsWeaponActive()) HideSpentAttack();
}

void PlayerSpecialWeaponTimed::PassOnWingmanDamage(Object& receiver, const DamageUpgradeInfo& damage_info) const {
  if (!side_weapon) return;
  // A ratio of 0.5 and a damage of 40 send 20. A ratio of 0 sends no figure, but the receiver
  // still gets the whole damage record below.
  if (super_damage_ratio != 0) receiver.Send("OnSetDamagePerSecond", super_damage_ratio * damage_info.damage);
  receiver.Send("OnUpgradeWeaponByAnimation", damage_info);
}

VANTORA_COMPONENT(PlayerSpecialWeaponFlamethrower);

void PlayerSpecialWeaponFlamethrower::Describe(Type<PlayerSpecialWeaponFlamethrower>& type) {
  using Self = PlayerSpecialWeaponFlamethrower;
  type.Base<PlayerSpecialWeaponTimed>()
      .Field("flame_particle_shuriken", &Self::flame_particle_shuriken)
      .Message("OnSetSidesPlanesDamageInfo", &Self::OnSetSidesPlanesDamageInfo);
}

void PlayerSpecialWeaponFlamethrower::InitWeapon() {
  PlayerSpecialWeapon::InitWeapon();
  for (const Ref<Particles>& flame : flame_particle_shuriken) {
    flame->GetObject().SetActive(false);
    // Drops particles already emitted, so that none show up when the flame is first lit.
    flame->Clear();
  }
}

void PlayerSpecialWeaponFlamethrower::ActivateWeapon() {
  PlayerSpecialWeapon::ActivateWeapon();
  GetObject().SetActive(true);
  for (const Ref<Particles>& flame : flame_particle_shuriken) {
    flame->GetObject().SetActive(true);
    flame->Play();
    // A wingman's flames get nothing here; their damage arrives through
    // `OnSetSidesPlanesDamageInfo`.
    if (SetsOwnDamage()) flame->GetObject().Send("OnSetDamagePerSecond", DamageRate());
  }
  SetAllActive(special_weapon_gos, true);
  StartAttackTimer();
}

// Does both steps at once, where the timer leaves a pause between them.
void PlayerSpecialWeaponFlamethrower::DeactivateWeapon() {
  EndAttack();
  HideSpentAttack();
}

void PlayerSpecialWeaponFlamethrower::DeactivateWeaponParticles() {
  for (const Ref<Particles>& flame : flame_particle_shuriken) flame->Stop();
}

void PlayerSpecialWeaponFlamethrower::OnSetSidesPlanesDamageInfo(const DamageUpgradeInfo& damage_info) {
  for (const Ref<Particles>& flame : flame_particle_shuriken) PassOnWingmanDamage(flame->GetObject(), damage_info);
}

void PlayerSpecialWeaponFlamethrower::EndAttack() {
  PlayerSpecialWeapon::DeactivateWeapon();
  DeactivateWeaponParticles();
}

void PlayerSpecialWeaponFlamethrower::HideSpentAttack() { SetAllActive(special_weapon_gos, false); }

VANTORA_COMPONENT(PlayerSpecialWeaponGeneric);

void PlayerSpecialWeaponGeneric::Describe(Type<PlayerSpecialWeaponGeneric>& type) {
  using Self = PlayerSpecialWeaponGeneric;
  type.Base<PlayerSpecialWeaponTimed>()
      .Field("attack_2_weapon_gos", &Self::attack_2_weapon_gos)
      .Field("attack_2_enabled", &Self::attack_2_enabled)
      .Field("attack_2_time", &Self::attack_2_time)
      .Field("collect_upgrades", &Self::collect_upgrades)
      .Field("particle_damage_recalc", &Self::particle_damage_recalc)
      .Message("OnSetSidesPlanesDamageInfo", &Self::OnSetSidesPlanesDamageInfo);
}

void PlayerSpecialWeaponGeneric::CheckContent(std::vector<std::string>& problems) const {
  PlayerSpecialWeapon::CheckContent(problems);
  const auto records = GetObject().GetAllInTree<PlayerWeaponUpgradeInfo>(Inactive::kInclude);
  // `HideLevels` hides the object of each record, so a record on the weapon's own object would
  // take the chosen level down with it. A single record there is fine, since it is also the one
  // shown again.
  if (collect_upgrades && Get<PlayerWeaponUpgradeInfo>() && records.size() > 1) {
    problems.push_back("the record on its own object would hide the level records below it");
  }
}

int PlayerSpecialWeaponGeneric::PlayerWeaponNameComparer(const PlayerWeaponUpgradeInfo& a,
                                                         const PlayerWeaponUpgradeInfo& b) {
  // Gives -1 when `a` sorts first, 1 when `b` does and 0 for equal names: for `a` before `b` it is
  // 0 - 1.
  return NameLess(b.Name(), a.Name()) - NameLess(a.Name(), b.Name());
}

void PlayerSpecialWeaponGeneric::OnCreate() {
  // Done before the base's set-up, so that the list and the highest level are already in place
  // when that runs.
  if (collect_upgrades) CollectLevelRecords();
  PlayerSpecialWeapon::OnCreate();
}

void PlayerSpecialWeaponGeneric::CollectLevelRecords() {
  // Replaces whatever the list held. Hidden records must be included, because levels not in use
  // are switched off.
  upgrade_info = GetObject().GetAllInTree<PlayerWeaponUpgradeInfo>(Inactive::kInclude);
  std::ranges::sort(upgrade_info, [](const auto& a, const auto& b) { return PlayerWeaponNameComparer(*a, *b) < 0; });
  m_common_upgrade_info = Get<PlayerWeaponUpgradeInfo>();
  if (upgrade_info.empty()) return;
  const int last = static_cast<int>(upgrade_info.size()) - 1;
  // Three level records give a highest level of 2. A lone record on the weapon's own object gives
  // 0, so the configured maximum is kept: with 5 set, it stays 5.
  max_upgrade = m_common_upgrade_info ? std::max(max_upgrade, last) : last;
}

void PlayerSpecialWeaponGeneric::InitWeapon() {
  PlayerSpecialWeapon::InitWeapon();
  for (const Ref<PlayerWeaponUpgradeInfo>& record : upgrade_info) {
    if (record) record->InitUpgrade();
  }
}

void PlayerSpecialWeaponGeneric::ActivateWeapon() {
  // No level means no weapon, so whatever may still be showing is taken down.
  if (GetUpgradeEventHack() < 0) return DeactivateWeapon();
  PlayerSpecialWeapon::ActivateWeapon();
  UpdateWeaponByUpgrade();
  SetAllActive(special_weapon_gos, true);
  // Sent after the objects are switched on, as is the damage.
  SendToAll(special_weapon_gos, "OnSetAttackTime", m_attack_time);
  if (SetsOwnDamage()) SendToAll(special_weapon_gos, "OnSetDamagePerSecond", DamageRate());
  StartAttackTimer();
}

// Also serves as `EndAttack`, so this weapon vanishes as soon as its time is up and leaves nothing
// for the later hiding step.
void PlayerSpecialWeaponGeneric::DeactivateWeapon() {
  PlayerSpecialWeapon::DeactivateWeapon();
  HideLevels();
  SetAllActive(special_weapon_gos, false);
  SetAllActive(attack_2_weapon_gos, false);
}

void PlayerSpecialWeaponGeneric::HideLevels() {
  for (const Ref<PlayerWeaponUpgradeInfo>& record : upgrade_info) {
    if (record) record->DeactivateUpgrade();
  }
}

void PlayerSpecialWeaponGeneric::UpdateWeaponByUpgrade() {
  // Clears the previous level first, so that two never show together; without a current record,
  // all stay hidden.
  HideLevels();
  const Ref<PlayerWeaponUpgradeInfo> record = GetUpgradeInfo();
  if (!record) return;
  record->ActivateUpgrade();
  // The shares add up to 1 for the level as a whole, and the record is then not sent a damage
  // rate.
  if (particle_damage_recalc) {
    ShareParticleDamage(record->GetObject());
  } else if (SetsOwnDamage()) {
    record->SetDamagePerSecond(DamageRate());
  }
}

void PlayerSpecialWeaponGeneric::SetBulletsSpeedRatio(float ratio) {
  PlayerSpecialWeapon::SetBulletsSpeedRatio(ratio);
  BroadcastToAll(special_weapon_gos, "OnSetBulletsSpeedRatio", ratio);
}

void PlayerSpecialWeaponGeneric::SetBulletsFirerateRatio(float ratio) {
  PlayerSpecialWeapon::SetBulletsFirerateRatio(ratio);
  BroadcastToAll(special_weapon_gos, "OnSetBulletsFirerateRatio", ratio);
}

void PlayerSpecialWeaponGeneric::OnSetSidesPlanesDamageInfo(const DamageUpgradeInfo& damage_info) {
  for (const Ref<Object>& object : special_weapon_gos) {
    if (object) PassOnWingmanDamage(*object, damage_info);
  }
}

VANTORA_COMPONENT(PlayerSpecialWeaponParticles);

void PlayerSpecialWeaponParticles::Describe(Type<PlayerSpecialWeaponParticles>& type) {
  type.Base<PlayerSpecialWeaponTimed>()
      .Field("weapon_particles", &PlayerSpecialWeaponParticles::weapon_particles)
      .Field("next_upgrade_info", &PlayerSpecialWeaponParticles::next_upgrade_info);
}

void PlayerSpecialWeaponParticles::InitWeapon() {
  PlayerSpecialWeapon::InitWeapon();
  if (weapon_particles) weapon_particles->InitWeapon();
}

void PlayerSpecialWeaponParticles::ActivateWeapon() {
  if (GetUpgradeEventHack() < 0) return DeactivateWeapon();
  // Returns before the base activation, so a weapon without particles is not made active.
  if (!weapon_particles) return;
  PlayerSpecialWeapon::ActivateWeapon();
  GetObject().SetActive(true);
  // Must be set before the particles are activated, so that they start with the current damage.
  weapon_particles->damage = DamageRate();
  weapon_particles->ActivateWeapon();
  UpdateWeaponByUpgrade();
  SetAllActive(special_weapon_gos, true);
  StartAttackTimer();
}

void PlayerSpecialWeaponParticles::DeactivateWeapon() {
  EndAttack();
  HideSpentAttack();
}

void PlayerSpecialWeaponParticles::UpdateWeaponByUpgrade() {
  if (weapon_particles) weapon_particles->UpdateWeaponByUpgrade(this);
}

// Only stops the particles; they and the weapon's object stay shown until `HideSpentAttack`.
void PlayerSpecialWeaponParticles::EndAttack() {
  PlayerSpecialWeapon::DeactivateWeapon();
  if (weapon_particles) weapon_particles->StopWeaponParticles();
}

void PlayerSpecialWeaponParticles::HideSpentAttack() {
  if (weapon_particles) weapon_particles->DeactivateWeapon();
  SetAllActive(special_weapon_gos, false);
  // Hides the weapon's own object too, which is why `ActivateWeapon` switches it on again.
  GetObject().SetActive(false);
}

}  // namespace vantora

/*
 * Runs a gun's life apart from the single shot: it prepares the bullet source and the muzzle
 * effects, times the shots, and passes on damage, speed and aim. `OnCreate` derives the working
 * values from the content's fields. Firing starts and stops through `EnableShooting`, whose flag
 * `m_shooting_enabled` makes repeated requests harmless, and `StartCadence` hands the current
 * delay and period to a timer that calls `OnCannonFire`. Code that changes either value must
 * therefore do so before the start, or restart the cadence.
 */
#include "game/combat/weapons.h"

#include <fmt/core.h>

#include "engine/animation/animation.h"
#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/render/light.h"
#include "engine/world/type.h"
#include "game/combat/bullet.h"
#include "game/combat/bullet_set.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/particle_damage.h"
#include "game/combat/shared_instances.h"
#include "game/combat/weapon_raycast.h"
#include "game/combat/weapon_set.h"
#include "game/core/game_object_manager.h"
#include "game/core/layers.h"
#include "game/player/player_controller.h"

namespace vantora {

namespace {

constexpr float kDefaultBulletSpeed = 150;
/// Rates, ratios and times up to this count as not given.
constexpr float kNegligible = 0.01f;

// 4 shots a second give 0.25 s; a rate of 0 or less gives 0 instead of an endless or negative
// period.
float PeriodOf(float rate) { return rate > 0 ? 1 / rate : 0; }

/// Exchanges a template for its shared copy, and answers that copy's emitter.
Ref<Particles> ShareEmitter(Ref<Object>& held) {
  if (!held) return nullptr;
  // Has to be read before the exchange, after which `held` names the copy. An object that was no
  // template is not marked to outlive its scene.
  const bool copied = held->IsTemplate();
  held = GameObjectManager::CreatePrefabInstance(held, false);
  if (copied && SharingScope::IsLasting()) held->KeepAcrossScenes();
  return held->Get<Particles>();
}

// Matches a placeholder by its object's name. Any other name keeps the placeholder, while a mount
// that the model leaves empty answers none, and that cannon is then skipped.
Ref<Object> MountFor(const Ref<Object>& placeholder, const WeaponsDef& mounts) {
  const std::string& name = placeholder->Name();
  if (name == "mid") return mounts.cannon_mid;
  if (name == "left") return mounts.cannon_left;
  if (name == "right") return mounts.cannon_right;
  if (name == "back_mid") return mounts.cannon_back_mid;
  if (name == "back_left") return mounts.cannon_back_left;
  if (name == "back_right") return mounts.cannon_back_right;
  return placeholder;
}

}  // namespace

VANTORA_COMPONENT(weapons);
VANTORA_CLASS_STATE(weapons, ClassState::StartingValues(weapons::s_enemy_shooting_enabled));

void weapons::Describe(Type<weapons>& type) {
  type.Field("bullet_canon_mng", &weapons::bullet_canon_mng)
      .Field("bullet_type", &weapons::bullet_type)
      .Field("bullet_particler_go", &weapons::bullet_particler_go)
      .Field("fixed_bullet_particler", &weapons::fixed_bullet_particler)
      .Field("fixed_particler_shadow", &weapons::fixed_particler_shadow)
      .Field("bullet_speed", &weapons::bullet_speed)
      .Field("cannon_list", &weapons::cannon_list)
      .Field("cannon_firerate", &weapons::cannon_firerate)
      .Field("cannon_autofire", &weapons::cannon_autofire)
      .Field("canon_use_pitch", &weapons::canon_use_pitch)
      .Field("shoot_enemy_height", &weapons::shoot_enemy_height)
      .Field("shoot_to_enemy", &weapons::shoot_to_enemy)
      .Field("one_shot_per_cannon", &weapons::one_shot_per_cannon)
      .Field("spread_range_angle", &weapons::spread_range_angle)
      .Field("spread_range_offset", &weapons::spread_range_offset)
      .Field("spread_cnt", &weapons::spread_cnt)
      .Field("spread_rot_angle", &weapons::spread_rot_angle)
      .Field("spread_rot_axis_XYZ", &weapons::spread_rot_axis_XYZ)
      .Field("spread_rot_time", &weapons::spread_rot_time)
      .Field("spread_firerate", &weapons::spread_firerate)
      .Field("spread_pos_offset", &weapons::spread_pos_offset)
      .Field("spread_pos_angle_weight", &weapons::spread_pos_angle_weight)
      .Field("shoot_particle_go_list", &weapons::shoot_particle_go_list)
      .Field("shoot_particle_external", &weapons::shoot_particle_external)
      .Field("light_list", &weapons::light_list)
      .Field("shoot_sound", &weapons::shoot_sound)
      .Field("shoot_sound_list", &weapons::shoot_sound_list)
      .Field("sound_only_first_bullet", &weapons::sound_only_first_bullet)
      .Field("sound_randomize_pitch", &weapons::sound_randomize_pitch)
      .Field("first_shoot_delay", &weapons::first_shoot_delay)
      .Field("first_shoot_delay_offset", &weapons::first_shoot_delay_offset)
      .Field("play_animation", &weapons::play_animation)
      .Field("play_anim_backward", &weapons::play_anim_backward)
      .Field("animation_list", &weapons::animation_list)
      .Field("on_enable_autofire", &weapons::on_enable_autofire)
      .Field("use_forced_enemy_to_follow", &weapons::use_forced_enemy_to_follow)
      .Watch("m_shooting_enabled", &weapons::m_shooting_enabled)
      .Watch("m_bomb_reloading_timer", &weapons::m_bomb_reloading_timer)
      .Static("s_enemy_shooting_enabled", &s_enemy_shooting_enabled)
      .Message("SetWeaponAttackParams", &weapons::SetWeaponAttackParams)
      .Message("OnEnableShooting", &weapons::OnEnableShooting)
      .Message("OnDisableShooting", &weapons::OnDisableShooting)
      .Message("OnSpawn", &weapons::OnSpawn)
      .Message("OnDestroyMy", &weapons::OnDestroyMy)
      .Message("OnCannonFire", &weapons::OnCannonFire)
      .Message("SetShootDelayForChain", &weapons::SetShootDelayForChain)
      .Message("OnSetDamagePerSecond", &weapons::OnSetDamagePerSecond)
      .Message("OnSetBulletsSpeedRatio", &weapons::OnSetBulletsSpeedRatio)
      .Message("OnSetBulletsFirerateRatio", &weapons::OnSetBulletsFirerateRatio)
      .Message("OnInitPrefabCannons", &weapons::OnInitPrefabCannons)
      .Message("OnSetRaycastTarget", &weapons::OnSetRaycastTarget)
      .Message("OnResetRaycastTarget", &weapons::OnResetRaycastTarget);
}

void weapons::OnCreate() {
  // Must come before the sharing below: `ShareEmitter` asks the scope whether its copies are to
  // last.
  const SharingScope sharing(*this);
  m_player_weapon = GetObject().Layer() == kLayerPlayer;
  ShareBulletSource();
  PrepareMuzzles();
  // The angle between neighbours: 5 bullets over 40 degrees leave 4 gaps of 10. A single bullet
  // has no gap, and would divide by zero.
  m_spread_angle_part = spread_cnt > 1 ? spread_range_angle / (spread_cnt - 1) : 0;
  if (spread_firerate > 0) m_spread_cannon_timer = 1 / spread_firerate;
  // Needs the bullet source from above, and keeps the speed from before any ratio is applied to
  // the emitter.
  m_orig_bullet_speed = GetOrigBulletSpeed();
  SetFirerate(cannon_firerate);
  InitWeapon();
  if (!m_player_weapon) TakeAim({});
}

void weapons::ShareBulletSource() {
  bullet_canon_mng = BulletsManager::CreatePrefabInstance(bullet_canon_mng);
  m_bullet_particle_system = ShareEmitter(bullet_particler_go);
  // The bullet set is asked only when content gave neither source; either one alone is enough to
  // keep it out.
  if (!bullet_canon_mng && !bullet_particler_go) BulletSet::SetWeaponBullet(*this);
}

void weapons::PrepareMuzzles() {
  // Empty lights and flashes get an entry too, so that an index means the same muzzle in the
  // content's list and in the list built here.
  for (const Light* light : light_list) m_light_intensity_list.push_back(light ? light->intensity : 0);
  SwitchLightsOff();
  for (Ref<Object>& flash : shoot_particle_go_list) m_shoot_particle_system_list.push_back(ShareEmitter(flash));
}

void weapons::SwitchLightsOff() {
  for (const Light* light : light_list) {
    if (light) light->GetObject().SetActive(false);
  }
}

void weapons::OnEnable() {
  SwitchLightsOff();
  // A reload cut short by switching off does not carry over.
  m_bomb_reloading_timer = 0;
  if (on_enable_autofire) EnableShooting(true);
}

// Also while a scene is torn down: the player's guns live on, and their timers with them.
void weapons::OnDisable() { OnDestroyMy(); }

void weapons::OnSpawn() {
  InitWeapon();
  if (cannon_autofire) EnableShooting(true);
}

// Comes as a message and from `OnDisable`, so it may run twice; the second time finds the shooting
// already stopped.
void weapons::OnDestroyMy() {
  EnableShooting(false);
  if (play_animation) play_animation->Stop();
}

Ref<Object> weapons::Cannon(std::size_t index) const {
  return index < cannon_list.size() ? cannon_list[index] : nullptr;
}

// Sent by `WeaponSet::InitWeapons` to a gun whose cannons are still placeholders. A flash entry
// with the same index is pointed at the new mount as well, but the emitters that `PrepareMuzzles`
// collected stay.
void weapons::OnInitPrefabCannons(const WeaponsDef* mounts) {
  if (!mounts) return;
  for (std::size_t i = 0; i < cannon_list.size(); ++i) {
    if (!cannon_list[i]) continue;
    cannon_list[i] = MountFor(cannon_list[i], *mounts);
    if (cannon_list[i] && i < shoot_particle_go_list.size()) shoot_particle_go_list[i] = cannon_list[i];
  }
}

// Starting and stopping

void weapons::EnableShooting(bool enable) {
  // Without this a repeated start would begin the cadence again and delay the next shot.
  if (enable == m_shooting_enabled) return;
  if (!enable) return StopShooting();
  // An inactive gun refuses to start and its flag stays false, so a later request can succeed.
  // Stopping is handled above this test, so that it works on an inactive gun too.
  if (!GetObject().IsActive()) return;
  m_shooting_enabled = true;
  MountBullets();
  StartCadence();
  if (shoot_sound && shoot_sound->loop) shoot_sound->Play();
}

void weapons::StartCadence() {
  // A restart while firing, as from `SetShootDelay`, would otherwise leave the old timer running
  // beside the new one.
  CancelTimers();
  StartTimer(m_first_shoot_delay, m_cannon_timer, [this] { OnCannonFire(); });
  m_spread_rot_time = 0;
}

void weapons::StopShooting() {
  m_shooting_enabled = false;
  CancelTimers();
  if (FiresBursts()) {
    // For a gun without bursts this method leaves routines alone, so a bomb's reload counts on
    // after the shooting stops.
    StopAllRoutines();
    SwitchLightsOff();  // Their fading has just been stopped too.
    m_spread_rot_time = 0;
    if (fixed_bullet_particler && m_bullet_particle_system) m_bullet_particle_system->Stop();
  }
  // A looping sound lasts as long as the shooting; a sound that does not loop is neither started
  // nor stopped here.
  if (shoot_sound && shoot_sound->loop) shoot_sound->Stop();
}

Routine weapons::StopShootingCR(float delay) {
  co_await Seconds(delay);
  EnableShooting(false);
}

// For bullets that sit on their cannon: each cannon gets one at the start of the shooting, unless
// it already has a child, so starting again does not stack a second one.
void weapons::MountBullets() {
  const Ref<bullet> model = bullet_canon_mng ? bullet_canon_mng->GetBullet() : nullptr;
  if (!model || !model->parent_cannon) return;
  for (Object* cannon : cannon_list) {
    if (cannon && cannon->ChildCount() == 0)
      bullet_canon_mng->EmitBullet(cannon, cannon->Position(), cannon->Rotation());
  }
}

// Aim, rate and delay are set before the start because `StartCadence` reads them. If the gun is
// already firing, the start does nothing, and it is the restart in `SetShootDelay` that brings in
// the new values. A rate up to `kNegligible` falls back to the gun's own.
void weapons::SetWeaponAttackParams(const WeaponAttackParams& attack) {
  TakeAim(attack);
  SetFirerate(attack.firerate > kNegligible ? attack.firerate : cannon_firerate);
  if (attack.shoots_delay != 0) {
    SetShootDelay(attack.shoots_delay);
  } else {
    InitWeapon();
  }
  EnableShooting(true);
  // The time counts from the end of the delay: 3 s of shooting after a delay of 0.5 s stops at 3.5
  // s. Without a time the gun fires until something else stops it.
  if (attack.shoot_time > kNegligible) StartRoutine(StopShootingCR(attack.shoot_time + attack.shoots_delay));
}

// Turns an attack's direction into angles. With a spread of 30 an `attacks_lerp` of 0, 0.5 or 1
// gives -30, 0 or 30, which fans out a group of attacks. The fixed rotation is added to that
// spread when the cannon sets the direction, and kept apart in `m_attack_rot` otherwise. A
// direction defined by the weapon leaves both angles at 0.
void weapons::TakeAim(const WeaponAttackParams& attack) {
  using enum ShootDirectionType;
  m_attack_rot = m_attack_rot_spread = 0;
  m_shoot_dir_type = attack.shoot_direction_type;
  if (m_shoot_dir_type == WEAPON_DEFINED) {
    m_shoot_dir_type = shoot_to_enemy ? SHOOT_TO_PLAYER : CANNON;
    return;
  }
  m_attack_rot_spread = Lerp(-attack.shoot_rotation_spread, attack.shoot_rotation_spread, attack.attacks_lerp);
  (m_shoot_dir_type == CANNON ? m_attack_rot_spread : m_attack_rot) += attack.shoot_rotation;
}

// Cadence

void weapons::InitWeapon() { m_first_shoot_delay = first_shoot_delay + first_shoot_delay_offset; }

// Firing restarts at once with the new delay; a gun at rest uses it at its next start, unless
// `InitWeapon` resets it first.
void weapons::SetShootDelay(float delay) {
  m_first_shoot_delay = delay + first_shoot_delay_offset;
  if (m_shooting_enabled) StartCadence();
}

void weapons::SetFirerate(float shots_per_second) { m_cannon_timer = PeriodOf(shots_per_second); }

// The ratio applies to the untouched `cannon_firerate`, so repeated calls do not pile up. At 4
// shots a second a ratio of 2 gives a period of 0.125 s and a delay of 0.5 s, while a ratio up to
// 1.1 gives a delay of 0.1 s, each before the offset. The rate is set first because the delay may
// restart the cadence.
void weapons::OnSetBulletsFirerateRatio(float ratio) {
  if (ratio <= kNegligible) return;
  SetFirerate(cannon_firerate * ratio);
  SetShootDelay(ratio > 1.1f ? 1 / ratio : 0.1f);
  m_bomb_reloading_timer = 0;
}

// Bullets

void weapons::OnSetDamagePerSecond(float damage_per_second) {
  // Shares the damage among the bullets of one second: 100 at 5 shots from 2 cannons is 10 a
  // bullet, or 20 if the cannons take turns under `one_shot_per_cannon`. With no rate or no cannon
  // a bullet carries the whole amount.
  const float bullets_per_second = cannon_firerate * (one_shot_per_cannon ? 1 : static_cast<float>(cannon_list.size()));
  const float damage = bullets_per_second > 0 ? damage_per_second / bullets_per_second : damage_per_second;
  if (bullet_canon_mng) {
    bullet_canon_mng->SetBulletsDamage(damage);
  } else if (m_bullet_particle_system) {
    if (const auto dealer = m_bullet_particle_system->Get<particle_damage_raycast_shuriken>())
      dealer->SetDamageCalc(damage);
  }
}

void weapons::OnSetBulletsSpeedRatio(float ratio) {
  // Based on the stored speed, so a ratio replaces the last one instead of multiplying it. Bullets
  // from a pool are not affected.
  if (m_bullet_particle_system) m_bullet_particle_system->speed = m_orig_bullet_speed * ratio;
}

float weapons::GetBulletSpeed() const { return bullet_speed != 0 ? bullet_speed : GetOrigBulletSpeed(); }

float weapons::GetOrigBulletSpeed() const {
  // Once stored, this value wins over the emitter's speed, which a ratio may have changed by then.
  if (m_orig_bullet_speed != 0) return m_orig_bullet_speed;
  if (m_bullet_particle_system) return m_bullet_particle_system->speed;
  const Ref<bullet> model = bullet_canon_mng ? bullet_canon_mng->GetBullet() : nullptr;
  return model ? model->speed : kDefaultBulletSpeed;
}

void weapons::SetBulletParticleSystem(Particles* emitter) { m_bullet_particle_system = emitter; }

// Keeps the collider's object, not the target it belongs to, and takes it out of a record that the
// next targeter overwrites.
void weapons::OnSetRaycastTarget(const RaycastHitInfo& target) { m_forced_enemy_to_follow = target.colido_trans; }

// Drops one bomb from each cannon, all with the given rotation instead of the cannon's own, then
// counts down one period: a rate of 0.5 means 2 s of reloading. A call during the reload does
// nothing.
Routine weapons::OnBombFireCR(Quat rotation) {
  if (IsBombReloading()) co_return;
  const auto show_reload_bar = [](bool show) {
    if (player_controller::s_instance) player_controller::s_instance->ShowBombReloadBar(show);
  };
  for (Object* cannon : cannon_list) {
    if (cannon && bullet_canon_mng) bullet_canon_mng->EmitBullet(cannon, cannon->Position(), rotation);
  }
  m_bomb_reloading_timer = m_cannon_timer;
  show_reload_bar(true);
  // The timer is a member that `OnEnable` and `OnSetBulletsFirerateRatio` set to 0, which ends the
  // loop on its next turn and still hides the bar.
  while (m_bomb_reloading_timer >= kNegligible) {
    m_bomb_reloading_timer -= Clock::Delta();
    co_await NextFrame();
  }
  m_bomb_reloading_timer = 0;
  show_reload_bar(false);
}

void weapons::CheckContent(std::vector<std::string>& problems) const {
  if (!bullet_canon_mng && !bullet_particler_go && bullet_type == eBulletType::BULLET_NONE) {
    problems.push_back("it has nothing to fire: set bullet_canon_mng, bullet_particler_go or bullet_type");
  }
  if (bullet_particler_go && !bullet_particler_go->GetInTree<ParticleDamage>(Inactive::kInclude)) {
    problems.push_back("bullet_particler_go has no particle damage component, so its bullets are harmless");
  }
  // Both sides share one list of bullets in flight, and a shot that finds it full is lost without a word.
  const Ref<bullet> shell =
      bullet_canon_mng && bullet_canon_mng->bullet_prefab ? bullet_canon_mng->bullet_prefab->Get<bullet>() : nullptr;
  // Counted as in `OnSetDamagePerSecond`. Multiplied by the seconds that a bullet holds its slot
  // it gives the bullets in flight at once: 10 a second for 3 s make 30.
  const float shots_per_second = cannon_firerate * (one_shot_per_cannon ? 1 : static_cast<float>(cannon_list.size()));
  if (shell && shots_per_second * shell->SlotSeconds() > BulletsManager::kMaxActiveBullets) {
    problems.push_back(fmt::format("it keeps more than {} bullets in flight by itself: fire particles instead",
                                   BulletsManager::kMaxActiveBullets));
  }
}

}  // namespace vantora

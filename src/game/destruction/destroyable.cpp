/*
 * Keeps an object's health and carries out its death. `OnDamage` checks, scales and subtracts a
 * hit, then either shows it or forces the death. Lethal damage and both forced deaths end in
 * `OnDestroyMy`, which `m_destroyed` lets through once in a life; it reports the death, drops the
 * bonus, and starts the fall, break-up and explosion. `OnCreate` gathers the neighbouring
 * components once, while `ResetState` also runs at each `OnSpawn`, so the object can be used
 * again.
 */
#include "game/destruction/destroyable.h"

#include "engine/base/class_state.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/combat/shared_instances.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/bonus_manager.h"
#include "game/destruction/debris.h"
#include "game/destruction/destroyed_counter.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set.h"
#include "game/destruction/explosion_set_list.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/destruction/falling_part.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/attack_spline.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/hud/gui_hud.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

// A rest of 0.05 health counts as dead, so that no sliver keeps a target alive.
constexpr float kDeadBelow = 0.1f;
// A `health_hud_offset` of this or more means that the object has no health bar.
constexpr float kNoBarOffset = 99;
// A target that starts with 10 health gets a bar; one with 9 needs `health_hud_show_always`.
constexpr float kMinHealthForBar = 9.9f;
constexpr float kContactDamage = 3;
constexpr int kTurretScore = 10;
/// A vehicle that is slower than this blows apart on the spot instead of leaving a rolling wreck.
constexpr float kWreckSpeed = 20;
constexpr float kFadeInTime = 3;
/// Small parts start to fall once the health is below this part of what it started with.
constexpr float kSmallPartsFallBelow = 0.9f;
/// A blast pushes a body this hard, from as far as this many times its radius, and lifts it this many times the
/// body's own `physic_explosion_upwards`.
constexpr float kBlastForce = 100;
// A blast with a radius of 5 pushes bodies up to 20 units away.
constexpr float kBlastReach = 4;
constexpr float kBlastLift = 2;

}  // namespace

VANTORA_COMPONENT(destroyable);
VANTORA_CLASS_STATE(destroyable, ClassState::Reset(Lasting::kScene, &destroyable::ClearStaticData),
                    ClassState::StartingValues(destroyable::s_allow_material_hit_change,
                                               destroyable::s_allow_hit_effect));

void destroyable::Describe(Type<destroyable>& type) {
  type.Field("material_destroyed", &destroyable::material_destroyed)
      .Field("material_burned", &destroyable::material_burned)
      .Field("material_spawn", &destroyable::material_spawn)
      .Field("mesh_renderer", &destroyable::mesh_renderer)
      .Field("mesh_renderer_list", &destroyable::mesh_renderer_list)
      .Field("mesh_destroyed", &destroyable::mesh_destroyed)
      .Field("shadow_renderer", &destroyable::shadow_renderer)
      .Field("health", &destroyable::health)
      .Field("is_destroyable", &destroyable::is_destroyable)
      .Field("is_vulnerable", &destroyable::is_vulnerable)
      .Field("is_plane", &destroyable::is_plane)
      .Field("physical_self", &destroyable::physical_self)
      .Field("physical_childs", &destroyable::physical_childs)
      .Field("physic_use_speed", &destroyable::physic_use_speed)
      .Field("physic_speed_ratio", &destroyable::physic_speed_ratio)
      .Field("physic_fall_force", &destroyable::physic_fall_force)
      .Field("physic_torque_min", &destroyable::physic_torque_min)
      .Field("physic_torque_max", &destroyable::physic_torque_max)
      .Field("physic_explosion_force", &destroyable::physic_explosion_force)
      .Field("physic_explosion_upwards", &destroyable::physic_explosion_upwards)
      .Field("physic_detach_joint", &destroyable::physic_detach_joint)
      .Field("take_player_health", &destroyable::take_player_health)
      .Field("collision_take_health", &destroyable::collision_take_health)
      .Field("explode_on_player_pos", &destroyable::explode_on_player_pos)
      .Field("explosion", &destroyable::explosion)
      .Field("explosion_damage", &destroyable::explosion_damage)
      .Field("explosion_type", &destroyable::explosion_type)
      .Field("explosion_damage_type", &destroyable::explosion_damage_type)
      .Field("explosion_spawn", &destroyable::explosion_spawn)
      .Field("alpha_decline_time", &destroyable::alpha_decline_time)
      .Field("alpha_decline_tree", &destroyable::alpha_decline_tree)
      .Field("alpha_decline_tent", &destroyable::alpha_decline_tent)
      .Field("alpha_decline_by_damage", &destroyable::alpha_decline_by_damage)
      .Field("bonus_type", &destroyable::bonus_type)
      .Field("on_spawned_destroyed", &destroyable::on_spawned_destroyed)
      .Field("deactivate_on_destroy", &destroyable::deactivate_on_destroy)
      .Field("deactivate_on_destroy_recursive", &destroyable::deactivate_on_destroy_recursive)
      .Field("deactivate_on_destroy_collider", &destroyable::deactivate_on_destroy_collider)
      .Field("reflect_damage_list", &destroyable::reflect_damage_list)
      .Field("on_path_destroy", &destroyable::on_path_destroy)
      .Field("physical_child_list", &destroyable::physical_child_list)
      .Field("physical_childs_detach", &destroyable::physical_childs_detach)
      .Field("enemy_type", &destroyable::enemy_type)
      .Field("notify_destroyed_counter", &destroyable::notify_destroyed_counter)
      .Field("undestroyable_time", &destroyable::undestroyable_time)
      .Field("invulnerable_time", &destroyable::invulnerable_time)
      .Field("health_hud_offset", &destroyable::health_hud_offset)
      .Field("health_hud_show_always", &destroyable::health_hud_show_always)
      .Watch("m_health", &destroyable::m_health)
      .Watch("m_start_health", &destroyable::m_start_health)
      .Watch("m_destroyed", &destroyable::m_destroyed)
      .Watch("m_vulnerable", &destroyable::m_vulnerable)
      .Message("OnDamage", &destroyable::OnDamage)
      .Message("OnDestroyMy", &destroyable::OnDestroyMy)
      .Message("OnForcedDestroy", &destroyable::OnForcedDestroy)
      .Message("OnForcedDestroyOnlyMe", &destroyable::OnForcedDestroyOnlyMe)
      .Message("OnSpawn", &destroyable::OnSpawn)
      .Message("OnPathDestroy", &destroyable::OnPathDestroy)
      .Message("MakePhysical", &destroyable::MakePhysical)
      .Message("OnPlayerTriggerEnter", &destroyable::OnPlayerTriggerEnter)
      .Message("OnDeactivatePlayerCollision", &destroyable::OnDeactivatePlayerCollision)
      .Message("OnSetVulnerable", &destroyable::OnSetVulnerable)
      .Message("OnSetInvulnerable", &destroyable::OnSetInvulnerable)
      .Message("OnSetDestroyable", &destroyable::OnSetDestroyable)
      .Message("OnSetUndestroyable", &destroyable::OnSetUndestroyable)
      .Message("OnSetVulnerableRecursive", &destroyable::OnSetVulnerableRecursive)
      .Message("OnSetInvulnerableRecursive", &destroyable::OnSetInvulnerableRecursive)
      .Message("OnActivateRecursive", &destroyable::OnActivateRecursive)
      .Message("OnDeactivateRecursive", &destroyable::OnDeactivateRecursive)
      .Message("WaitInvulnerableTimeDefault", &destroyable::WaitInvulnerableTimeDefault)
      .Message("ResetChangedDefaultMaterial", &destroyable::ResetChangedDefaultMaterial)
      .Message("OnSetExplosion", &destroyable::OnSetExplosion)
      .Message("OnSetExplosion2", &destroyable::OnSetExplosion)
      .Message("CalcHealth", &destroyable::CalcHealth);
}

// Hit effects that were turned off in one scene are on again in the next.
void destroyable::ClearStaticData() { s_allow_material_hit_change = s_allow_hit_effect = true; }

// Creation and reuse

void destroyable::PrefabInit() {
  if (!mesh_renderer && mesh_renderer_list.empty()) mesh_renderer = Get<MeshRenderer>();
  // Empty entries go first, so that `front` is a real renderer. Without a `mesh_renderer`, a list
  // of null, A and B ends as A in `mesh_renderer` and B alone in the list.
  std::erase(mesh_renderer_list, nullptr);
  if (!mesh_renderer && !mesh_renderer_list.empty()) {
    mesh_renderer = mesh_renderer_list.front();
    mesh_renderer_list.erase(mesh_renderer_list.begin());
  }
  if (mesh_renderer) m_shared_material = mesh_renderer->SharedMaterial();
}

void destroyable::InternalInit(const destroyable* source) {
  if (!source) return;
  const auto copy_if_baked = [](const Renderer* from, Renderer* to) {
    // An index outside 0 to 100 is taken as not baked, and leaves the target's lightmap as it is.
    // `CopyLightmap` deals with a missing `to`.
    if (from && from->lightmap_index >= 0 && from->lightmap_index <= 100) CopyLightmap(from, to);
  };
  copy_if_baked(source->mesh_renderer, mesh_renderer);
  // The lists are matched by position, so with different lengths nothing in them is copied; the
  // main renderer has been done by then.
  if (source->mesh_renderer_list.size() != mesh_renderer_list.size()) return;
  for (std::size_t i = 0; i < mesh_renderer_list.size(); ++i)
    copy_if_baked(source->mesh_renderer_list[i], mesh_renderer_list[i]);
}

void destroyable::OnCreate() {
  if (!mesh_renderer && mesh_renderer_list.empty()) mesh_renderer = Get<MeshRenderer>();
  if (mesh_renderer) m_shared_material = mesh_renderer->SharedMaterial();
  if (shadow_renderer) m_shared_shadow_material = shadow_renderer->SharedMaterial();
  m_spline_controller_ex = Get<SplineControllerEx>();
  m_ai_controller_spline = Get<ai_controller_spline>();
  m_falling_part_roots = Get<FallingPartRoots>();
  // Remembered because `OnSpawn` puts the object back on this layer.
  m_orig_layer = GetObject().Layer();
  ResetState();
  // Comes last, since it hands the death set to the falling parts that were looked up above.
  ShareExplosions();
}

void destroyable::ResetState() {
  m_destroyed = m_is_physical = false;
  m_inside_material_change = m_inside_spawn_material_change = false;
  // The authored flags are copied into working ones, so what the switches change during one life
  // does not reach the next.
  m_vulnerable = is_vulnerable;
  m_destroyable = is_destroyable;
  CalcHealth();
}

void destroyable::ShareExplosions() {
  const SharingScope sharing(*this);
  ShareExplosion(explosion);
  ShareExplosion(explosion_damage);
  ShareExplosion(explosion_spawn);
  const Ref<ExplosionSet> death_set = ExplosionSetList::GetExplosionSet(explosion_type);
  // A set found for the type replaces the explosion given by hand; without one, the field keeps
  // its own.
  if (death_set) explosion = death_set->explosion_ground;
  if (const Ref<ExplosionSet> set = ExplosionSetList::GetExplosionSet(explosion_damage_type))
    explosion_damage = set->explosion_ground;
  // The parts are given the set even if it is null.
  if (m_falling_part_roots) m_falling_part_roots->Init(this, death_set);
}

void destroyable::OnSpawn() {
  // Undoes what the last life left behind. The explosions are not touched, as they were settled at
  // creation.
  ResetState();
  SetDefaultMaterial();
  SetDefaultShadowMaterial();
  if (deactivate_on_destroy_collider) EnableCollider(GetObject(), true);
  ShowSpawnEffect(false);
  GetObject().SetLayer(m_orig_layer);
}

void destroyable::PlayEnterEffect(eAppearEffect effect) {
  // Without a spawn material or a renderer there is no fade, and the object simply appears. Other
  // effects do nothing here.
  if (effect == eAppearEffect::AE_ALPHA_FADE && material_spawn && mesh_renderer)
    StartRoutine(DoAlphaFadeIn(kFadeInTime));
}

void destroyable::SetSpawner(attack_spline* spawner) { m_spawner = spawner; }

void destroyable::OnEnable() {
  if (invulnerable_time == 0) return;
  // A flag left set would make `InvulnerableCR` return at once, and the object would go without
  // its protection.
  m_inside_invulnerable_coroutine = false;
  WaitInvulnerableTimeDefault();
}

void destroyable::OnDisable() {
  // While the scene is torn down, materials and the HUD are left alone.
  if (globals::s_destroying_scene) return;
  m_inside_invulnerable_coroutine = false;
  // A destroyed object keeps the materials it has; one that is still alive goes back to its
  // default before it is shown again.
  if (!m_destroyed) ResetChangedDefaultMaterial();
  m_inside_material_change = false;
  GuiHud::RemoveEnemyHealthHud(this);
}

// Damage

void destroyable::OnDamage(float amount) {
  // A hit refused here has no effect at all: it is neither shown nor reflected.
  if (m_destroyed || !m_vulnerable || m_inside_spawn_material_change || !IsInHittableBand()) return;
  m_health -= ScaleDamage(amount);
  // While `m_destroyable` is false, health may sink below zero and hits go on being shown; the
  // first hit that counts after it turns true then kills. The killing hit returns here and is not
  // reflected.
  if (m_health < kDeadBelow && m_destroyable) return OnForcedDestroy();
  ShowHit();
  for (Object* target : reflect_damage_list) {
    // Sends the unscaled amount, since a target that is a `destroyable` applies the factors itself
    // and would otherwise count them twice.
    if (target) target->Send("OnDamage", amount);
  }
}

// The sides are left open: the camera slides that way.
bool destroyable::IsInHittableBand() const {
  // Without a camera nothing can be hurt.
  if (!camera_movement::s_camera) return false;
  const Vec3 view = camera_movement::s_camera->WorldToViewport(GetObject().Position());
  // The target must be in front of the camera and within the screen's height: at y = 1.2 it is
  // above the top edge and cannot be hit.
  return view.z > 0 && view.y > 0 && view.y < 1;
}

float destroyable::ScaleDamage(float amount) const {
  // With an attack power of 1.5 and a boss factor of 0.5, 10 damage becomes 7.5. Objects on the
  // player's layer skip both factors. The bomb factors come on top while the bomb flag is set,
  // whatever the layer.
  if (GetObject().Layer() != kLayerPlayer) amount *= DamageManager::s_player_attack_power_mp * m_boss_damage_mp;
  if (DamageManager::s_is_player_bomb_damage) amount *= DamageManager::s_player_bomb_damage_mp * m_boss_bomb_damage_mp;
  return amount;
}

void destroyable::ShowHit() {
  if (health_hud_offset < kNoBarOffset && (m_start_health >= kMinHealthForBar || health_hud_show_always))
    GuiHud::AddEnemyHealthHud(this);
  // The bar and this come before the check below, so they follow hits that arrive while the hit
  // material is still showing.
  if (alpha_decline_by_damage) AlphaDeclineByDamage();
  // Keeps rapid fire from starting the explosion, the falling parts and the flash again while one
  // flash is running.
  if (m_inside_material_change) return;

  PlayExplosionAt(explosion_damage, ExplosionPoint());
  // With a starting health of 200, small parts begin to drop below 180.
  if (m_falling_part_roots && m_falling_part_roots->HasSmallParts() &&
      m_health < kSmallPartsFallBelow * m_start_health) {
    m_falling_part_roots->OnDamageFallingParts(PathSpeed(), FallingDamageType::FDT_DAMAGE);
  }
  // An object that fades with its damage does not flash, and gets no hit sound, particle or light
  // either.
  if (alpha_decline_by_damage || !mesh_renderer) return;
  StartRoutine(ChangeHitMaterialCR());
  if (ExplosionSetList* feedback = ExplosionSetList::s_instance; feedback && s_allow_hit_effect) {
    feedback->PlayHitSound();
    feedback->PlayHitParticle(GetObject());
    feedback->PlayHitLight(GetObject());
  }
}

void destroyable::OnPlayerTriggerEnter() {
  // `m_vulnerable` is not asked here, so an invulnerable object still hurts the player who touches
  // it.
  if (m_destroyed || m_inside_spawn_material_change) return;
  // The player loses half the field's value: 20 costs 10.
  if (take_player_health != 0 && player_controller::s_instance)
    player_controller::s_instance->OnDamage(take_player_health / 2);
  // The field only decides whether contact hurts this object. The amount is `kContactDamage`, and
  // it goes through the conditions and scaling of `OnDamage`.
  if (collision_take_health != 0) OnDamage(kContactDamage);
}

void destroyable::OnSetExplosion(ExplosionVolumetric* blast) {
  if (physic_use_speed || alpha_decline_tent) {
    // Kept for later instead of pushing now; a null blast clears the one remembered.
    m_last_explosion_volumetric = blast;
  } else if (const Ref<Body> body = Get<Body>(); body && blast) {
    body->AddExplosionForce(kBlastForce, blast->GetObject().Position(), kBlastReach * blast->explosion_radius,
                            kBlastLift * physic_explosion_upwards);
  }
}

// Death

void destroyable::OnForcedDestroy() {
  ForceDeath();
  // Sent once this object has died, for the rest of the tree: hit proxies switch themselves off on
  // it. If it comes back to this object, `m_destroyed` stops it.
  GetObject().Broadcast("OnDestroyMy");
}

void destroyable::OnForcedDestroyOnlyMe() {
  ForceDeath();
  // Sent to this object instead of being broadcast down the tree, so what hangs below it is not
  // told to die.
  GetObject().Send("OnDestroyMy");
}

void destroyable::ForceDeath() {
  m_health = 0;
  // `OnDestroyMy` refuses an invulnerable or undestroyable object, so both flags are set before it
  // is called.
  m_vulnerable = m_destroyable = true;
  OnDestroyMy();
}

void destroyable::OnDestroyMy() {
  if (m_destroyed || !m_vulnerable || !m_destroyable) return;
  // Set before the steps below, because they send messages and call other objects that may come
  // back here.
  m_destroyed = true;
  m_inside_invulnerable_coroutine = false;
  ReportDeath();
  ShowWreck();
  if (bonus_type != eBonusType::BONUS_NONE) BonusManager::SpawnBonus(bonus_type, GetObject().Position());
  // The spawner gets a null controller if the object has none.
  if (on_spawned_destroyed && m_spawner) m_spawner->SpawnedDestroyed(&GetObject(), m_ai_controller_spline);
  GuiHud::RemoveEnemyHealthHud(this);

  // Either of these decides at once whether a plane falls, and its break-up depends on that.
  if (DeactivatesOnDeath() && alpha_decline_time == 0) {
    // Taken if something is to be switched off at death and there is no fade time. With a fade, or
    // with nothing to switch off, `MakePhysical` takes over.
    StartRoutine(DoDestruct());
  } else {
    MakePhysical();
  }
  // The parts break up in either case, as the call comes first. The object's own explosion is left
  // out only if their ground explosion has taken its place.
  if (!OnDestroyFallingParts() && explosion) explosion->OnExplosion(ExplosionPoint(), GetObject().Rotation());
}

void destroyable::ReportDeath() {
  if (enemy_type != eEnemyType::NONE) Stats::StatsEnemyKilled(enemy_type);
  // The score for a turret comes on top of its entry in the statistics.
  if (enemy_type == eEnemyType::TURRET && player_controller::s_instance)
    player_controller::s_instance->OnAddScore(kTurretScore);
  SendPathDestroy();
  if (notify_destroyed_counter) notify_destroyed_counter->OnObjectDestroyed();
}

void destroyable::SendPathDestroy() {
  for (Object* target : on_path_destroy) {
    if (target) target->Send("OnPathDestroy", {}, Receiver::kRequired);
  }
}

void destroyable::OnPathDestroy() {
  // Passes the message along a chain, so if A lists B and B lists C, the end of A brings down C
  // too. The lists must not lead back to an object already told. `MakePhysical` is called
  // directly, without the report and bonus of `OnDestroyMy`.
  SendPathDestroy();
  MakePhysical();
}

bool destroyable::OnDestroyFallingParts() {
  // Without parts or a path there is no break-up, and the caller plays the normal explosion.
  if (!m_falling_part_roots || !m_spline_controller_ex) return false;
  const Vec3 speed = PathSpeed();
  // A plane moves on only if its controller delays its destruction; other objects go by speed,
  // compared in squares. A speed of (12, 0, 16) gives 400, which is just enough.
  const bool moves_on = is_plane ? m_ai_controller_spline && m_ai_controller_spline->m_force_delayed_destroy
                                 : LengthSq(speed) >= Square(kWreckSpeed);
  m_falling_part_roots->OnDamageFallingParts(
      speed, moves_on ? FallingDamageType::FDT_DESTROY : FallingDamageType::FDT_GROUND_EXPLOSION);
  // False for every plane, so a plane plays its own explosion besides the break-up.
  return !is_plane && !moves_on;
}

void destroyable::OnGroundExplosion() {
  // Meant for an object that is already dead; a live one does not break up here.
  if (m_destroyed && m_falling_part_roots)
    m_falling_part_roots->OnDamageFallingParts(PathSpeed(), FallingDamageType::FDT_GROUND_EXPLOSION);
}

void destroyable::OnBulletExploded() {
  // Health and `m_destroyed` stay as they are: just the collider and the bar go.
  if (deactivate_on_destroy_collider) EnableCollider(GetObject(), false);
  GuiHud::RemoveEnemyHealthHud(this);
}

// Switches

void destroyable::OnSetInvulnerable() {
  m_vulnerable = false;
  // The bar comes back with the next hit that counts, through `ShowHit`.
  GuiHud::RemoveEnemyHealthHud(this);
}

// The activate pair changes this object just as the vulnerable pair does. They differ in the
// message for the proxies, and `camera_collider` treats both alike.
void destroyable::OnSetVulnerableRecursive() { SwitchRecursively(true, "OnSetVulnerableRecursiveInternal"); }
void destroyable::OnSetInvulnerableRecursive() { SwitchRecursively(false, "OnSetInvulnerableRecursiveInternal"); }
void destroyable::OnActivateRecursive() { SwitchRecursively(true, "OnActivateRecursiveInternal"); }
void destroyable::OnDeactivateRecursive() { SwitchRecursively(false, "OnDeactivateRecursiveInternal"); }

void destroyable::SwitchRecursively(bool vulnerable, MessageName to_proxies) {
  // An invulnerable time that runs out after the death therefore changes nothing.
  if (m_destroyed) return;
  if (vulnerable) {
    OnSetVulnerable();
  } else {
    OnSetInvulnerable();
  }
  // A `destroyable` further down does not listen to the `Internal` messages, so it keeps its own
  // vulnerability.
  GetObject().Broadcast(to_proxies);
}

void destroyable::WaitInvulnerableTimeDefault() { StartRoutine(InvulnerableCR(invulnerable_time)); }

Routine destroyable::InvulnerableCR(float seconds) {
  // Sets the flag and reads its old value in one step. A second call during the wait is ignored
  // and does not lengthen it.
  if (std::exchange(m_inside_invulnerable_coroutine, true)) co_return;
  OnSetInvulnerableRecursive();
  co_await Seconds(seconds);
  // Leaves the object vulnerable even if `is_vulnerable` is false.
  OnSetVulnerableRecursive();
  m_inside_invulnerable_coroutine = false;
}

// Queries

eEnemyType destroyable::GetEnemyType() const {
  // What cannot be destroyed at the moment is not counted as an enemy. Otherwise the controller's
  // type goes before the field.
  if (!m_destroyable) return eEnemyType::NONE;
  return m_ai_controller_spline ? m_ai_controller_spline->GetEnemyType() : enemy_type;
}

Vec3 destroyable::ExplosionPoint() const {
  return explode_on_player_pos ? player_controller::s_player_pos : GetObject().Position();
}

// Zero without a path, so parts that drop from a standing object get no speed from it.
Vec3 destroyable::PathSpeed() const { return m_spline_controller_ex ? m_spline_controller_ex->m_speed_vector : kZero; }

bool destroyable::DeactivatesOnDeath() const {
  return deactivate_on_destroy || deactivate_on_destroy_recursive || deactivate_on_destroy_collider;
}

void destroyable::CheckContent(std::vector<std::string>& problems) const {
  const Ref<ExplosionVolumetric> blast = Get<ExplosionVolumetric>();
  // Matches the branch of `OnDestroyMy` that calls `DoDestruct`, except that
  // `deactivate_on_destroy_collider` alone raises no problem.
  if (blast && blast->on_destroy && (deactivate_on_destroy || deactivate_on_destroy_recursive) &&
      alpha_decline_time == 0) {
    problems.push_back("it is switched off at its death, before its ExplosionVolumetric has reached anything");
  }
}

}  // namespace vantora

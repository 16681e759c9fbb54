#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/destruction/bonus_type.h"
#include "game/destruction/enemy_type.h"
#include "game/destruction/explosion_set_type.h"
#include "game/enemies/appear_effect.h"

namespace vantora {

class ai_controller_spline;
class attack_spline;
class Body;
class destroyed_counter2;
class ExplosionBase;
class ExplosionVolumetric;
class FallingPartRoots;
class Material;
class Mesh;
class Renderer;
class SplineControllerEx;

/// Gives an object health, hit effects and a death. Hits count only while it is between the top and the bottom of the
/// screen. With no deactivate or physics switch set, it just stays standing when dead.
class destroyable : public Component {
 public:
  static void Describe(Type<destroyable>& type);

  Ref<Material> material_destroyed;
  Ref<Material> material_burned;  ///< After the burn-out.
  Ref<Material> material_spawn;   ///< During a fade-in; without it there is none.
  Ref<Renderer> mesh_renderer;    ///< By default the object's own. Without one there are no hit effects or fades.
  std::vector<Ref<Renderer>> mesh_renderer_list;  ///< These follow the main renderer's material.
  Ref<Mesh> mesh_destroyed;
  Ref<Renderer> shadow_renderer;  ///< Fades in with the object.
  float health = 100;
  bool is_destroyable = true;  ///< Otherwise it takes damage but cannot die.
  bool is_vulnerable = true;
  bool is_plane = false;          ///< With `physical_self`, every few of them fall from the sky.
  bool physical_self = false;     ///< Becomes a falling body when it dies.
  bool physical_childs = false;   ///< So do its direct children.
  bool physic_use_speed = false;  ///< Debris keeps the speed of the path.
  float physic_speed_ratio = 1;
  float physic_fall_force = 0;  ///< Downward speed added to that.
  float physic_torque_min = 0;
  float physic_torque_max = 0;
  float physic_explosion_force = 0;
  float physic_explosion_upwards = 0;
  bool physic_detach_joint = false;
  float take_player_health = 0;     ///< Touching it costs the player half of this.
  float collision_take_health = 0;  ///< Any but 0: the player's touch costs this object 3.
  bool explode_on_player_pos = false;
  Ref<ExplosionBase> explosion;
  Ref<ExplosionBase> explosion_damage;  ///< At hits.
  // A set's ground explosion takes the place of `explosion`, or of `explosion_damage`.
  eExplosionSetType explosion_type = eExplosionSetType::EXPLOSION_SET_NONE;
  eExplosionSetType explosion_damage_type = eExplosionSetType::EXPLOSION_SET_NONE;
  Ref<ExplosionBase> explosion_spawn;  ///< Shown during a fade-in.
  float alpha_decline_time = 0;        ///< Seconds of burning out after death.
  bool alpha_decline_tree = false;
  bool alpha_decline_tent = false;                 ///< Burns outwards from the blast.
  bool alpha_decline_by_damage = false;            ///< Hits dissolve it instead of sparking.
  eBonusType bonus_type = eBonusType::BONUS_NONE;  ///< Asks for a drop; the budget decides what.
  bool on_spawned_destroyed = false;               ///< Reports its death to its spawner.
  bool deactivate_on_destroy = false;
  bool deactivate_on_destroy_recursive = false;
  bool deactivate_on_destroy_collider = false;
  std::vector<Ref<Object>> reflect_damage_list;  ///< They get every hit too, but for the last.
  std::vector<Ref<Object>> on_path_destroy;      ///< They are sent "OnPathDestroy" when it dies.
  std::vector<Ref<Object>> physical_child_list;  ///< More objects that become falling bodies.
  bool physical_childs_detach = false;
  eEnemyType enemy_type = eEnemyType::NONE;  ///< What the kill counts as.
  Ref<destroyed_counter2> notify_destroyed_counter;
  float undestroyable_time = 0;         ///< Only for the on-screen triggers that scale it.
  float invulnerable_time = 0;          ///< Seconds of protection from when it is switched on.
  float health_hud_offset = 0;          ///< Height of the bar, in hundredths of the screen. 0 is 5; 99 shows no bar.
  bool health_hud_show_always = false;  ///< Even with a health below 9.9.

  static void ClearStaticData();

  // Damage and death
  void OnDamage(float amount);
  void OnPlayerTriggerEnter();
  void OnSetExplosion(ExplosionVolumetric* blast);
  void OnDestroyMy();
  /// Kills it whatever its switches say, and all below it too.
  void OnForcedDestroy();
  void OnForcedDestroyOnlyMe();
  void OnPathDestroy();
  /// True if the break-up has an explosion of its own.
  bool OnDestroyFallingParts();
  /// The wreck has reached the ground.
  void OnGroundExplosion();
  /// The projectile that this is part of has ended.
  void OnBulletExploded();

  // Switches. The recursive ones also switch the hit proxies, and leave a dead object alone.
  void OnSetVulnerable() { m_vulnerable = true; }
  void OnSetInvulnerable();
  void OnSetDestroyable() { m_destroyable = true; }
  void OnSetUndestroyable() { m_destroyable = false; }
  void OnSetVulnerableRecursive();
  void OnSetInvulnerableRecursive();
  void OnActivateRecursive();
  void OnDeactivateRecursive();
  void OnDeactivatePlayerCollision() { take_player_health = collision_take_health = 0; }
  void WaitInvulnerableTimeDefault();

  // Pools and spawners
  /// On a template, before it is copied: tidies the renderer fields.
  void PrefabInit();
  /// On a copy: takes over the baked lighting of the object that it was copied from.
  void InternalInit(const destroyable* source);
  void OnSpawn();
  void PlayEnterEffect(eAppearEffect effect);
  void SetSpawner(attack_spline* spawner);
  void CalcHealth() { SetHealthMultiplyer(1); }
  void SetHealthMultiplyer(float mp) { m_health = m_start_health = health * mp; }
  void SetProlongHealthMultiplyer(float mp) { m_health = m_start_health *= mp; }
  void SetBossDamageMp(float mp) { m_boss_damage_mp = mp; }
  void SetBossBombDamageMp(float mp) { m_boss_bomb_damage_mp = mp; }
  void SetCurrentHealth(float value) { m_health = value; }

  bool IsDestroyed() const { return m_destroyed; }
  bool IsVulnerable() const { return m_vulnerable; }
  float GetHealth() const { return m_health; }
  float GetStartHealth() const { return m_start_health; }
  /// 0..1.
  float GetHealthPercentage() const { return m_start_health > 0 ? Clamp01(m_health / m_start_health) : 1; }
  bool IsDamagedHalf() const { return m_vulnerable && m_health < m_start_health / 2; }
  eEnemyType GetEnemyType() const;

  // Looks and debris (destroyable_wreck.cpp)
  bool CanMakePhysical() const;
  void MakePhysical();
  void AlphaDeclineByDamage();
  void SetDefaultMaterial();
  void SetDefaultShadowMaterial();
  void ResetChangedDefaultMaterial();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  // A beam clears these around its damage.
  static inline bool s_allow_material_hit_change = true;
  static inline bool s_allow_hit_effect = true;

  bool m_destroyed = false;
  bool m_vulnerable = true;
  bool m_destroyable = true;
  float m_start_health = 0;
  float m_health = 0;
  float m_boss_damage_mp = 1;
  float m_boss_bomb_damage_mp = 1;
  Ref<attack_spline> m_spawner;

 private:
  static constexpr Color s_color_destroyed = Color::Grey(32.f / 255);

  void ResetState();
  void ShareExplosions();
  bool IsInHittableBand() const;
  float ScaleDamage(float amount) const;
  void ShowHit();
  void ReportDeath();
  void SendPathDestroy();
  void ForceDeath();
  void SwitchRecursively(bool vulnerable, MessageName to_proxies);
  Routine InvulnerableCR(float seconds);
  Vec3 ExplosionPoint() const;
  Vec3 PathSpeed() const;
  bool DeactivatesOnDeath() const;

  void SetMaterial(Material* material);
  /// The main renderer's own copy of its material, which the listed renderers then use too.
  Ref<Material> FadingMaterial();
  void ShowWreck();
  Routine ChangeHitMaterialCR();
  Routine DoAlphaFadeIn(float seconds);
  void ShowFadeIn(float hidden);
  void ShowSpawnEffect(bool show);
  Routine DoAlphaDecline();
  void ShowBurn(Material& material, float progress) const;
  Routine DoDestruct();
  Routine MakePhysicalCR();
  bool DrawsFallingLot();
  void MakeSelfPhysical();
  Body& LoosenDebris(Object& debris);
  void BlowAway(Body& body);
  bool InheritsPathSpeed() const { return physic_use_speed && m_spline_controller_ex; }

  bool m_is_physical = false;
  bool m_inside_material_change = false;        ///< The short window after a hit, in which further hits show nothing.
  bool m_inside_spawn_material_change = false;  ///< Fading in, and untouchable.
  bool m_inside_invulnerable_coroutine = false;
  int m_orig_layer = 1;
  Ref<Material> m_shared_material;
  Ref<Material> m_shared_shadow_material;
  Ref<SplineControllerEx> m_spline_controller_ex;
  Ref<ai_controller_spline> m_ai_controller_spline;
  Ref<FallingPartRoots> m_falling_part_roots;
  Ref<ExplosionVolumetric> m_last_explosion_volumetric;
};

}  // namespace vantora

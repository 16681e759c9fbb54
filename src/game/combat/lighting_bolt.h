#pragma once

#include "game/combat/damage_projection_type.h"
#include "game/combat/zone_damage.h"
#include "game/core/layers.h"

namespace vantora {

// Lightning: a mesh along its object's x axis, stretched to a target.

class ExplosionBase;

/// Turns a bolt's x axis along `direction` and scales it on that axis alone.
void AimBolt(Object& bolt, Vec3 direction, float x_scale);
/// Lays a bolt over `span`, unless that is too short to give a direction.
void StretchBolt(Object& bolt, Vec3 span, float scale_ratio);

/// The bolt of an enemy or a hazard. It strikes the first thing on its line.
class LightingBolt2 : public Component {
 public:
  static constexpr int kLateRank = kBeamRank;

  static void Describe(Type<LightingBolt2>& type);

  Ref<Object> target;
  float damage = 1;  ///< For each strike; each second if `damage_delay` is 0.
  float damage_delay = 1;
  float first_damage_delay = 1;
  Ref<ExplosionBase> explosion_hit;
  DamageProjectionType damage_projection = DamageProjectionType::DPT_NONE;  ///< Only DPT_DAMAGE projects.
  float scale_ratio = 0.0054f;                                              ///< The x scale for each unit of length.
  LayerMask collision_mask = kPlayerMask;

  void OnStart() override;
  void OnLateFrame() override;

 private:
  Ref<Object> FindStruck() const;

  float m_damage_timer = 0;
};

/// The player's bolt. It damages everything along its parallel rays.
class LightingBoltPlayer : public ZoneDamage {
 public:
  static void Describe(Type<LightingBoltPlayer>& type);

  Ref<Object> target;
  Ref<ExplosionBase> explosion_hit;
  float explosion_offset_z = 0;  ///< Moves the effect along the bolt.
  float scale_ratio = 0.0054f;   ///< The x scale for each unit of length.
  float raycast_width = 1;
  int raycast_count_1_3_5 = 1;
  LayerMask layer_mask = kAllLayers;  ///< Leave out the player's own layer.
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;

  void OnCreate() override;
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void CollectTargets(HitList& targets) override;
  void DamageTransform(Object& collider_object, float amount, Vec3 point) override;
};

/// Marks a bullet's bolt back to its shooter. It neither moves nor harms anything.
class LightingBoltSimple : public Component {
 public:
  static void Describe(Type<LightingBoltSimple>& type);

  Ref<Object> target;
  float movement_time = 0;

  void PrepareBoltMovement() {}
  Routine StartBoltMovement();
};

}  // namespace vantora

#pragma once

#include "game/combat/zone_damage.h"

namespace vantora {

// Shapes that harm what touches them: a trigger collider, a sphere and a line.

class ExplosionBase;
class LineRenderer;

/// What a touch does. The three components have these fields as their own.
struct TouchEffect {
  Ref<Object> particle_explosion;  ///< Copied at the target each time; the copy must remove itself.
  Ref<ExplosionBase> explosion_hit;
  LayerMask layer_mask = kAllLayers;
  bool on_forced_destroy = false;  ///< Destroys the target instead of damaging it.
  bool make_physical = false;      ///< Knocks it loose instead.
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;

 protected:
  template <class T>
  static void DescribeEffect(Type<T>& type);

  void ShareEffect(const Component& holder);
  void Touch(Object& target, float amount) const;
};

/// Harms what enters the trigger collider of its object.
class trigger_damage : public Component, public TouchEffect {
 public:
  static void Describe(Type<trigger_damage>& type);

  float damage = 0;
  /// 0 harms on entering only. Above 0 it also harms what stays, one target in that many seconds. Below 0 it harms all
  /// the time, and `damage` is for each second.
  float damage_repeat_delay = 0;

  void OnSetDamagePerSecond(float damage_per_second) { damage = damage_per_second; }

  void OnCreate() override { ShareEffect(*this); }
  void OnEnable() override { m_last_damage_time = 0; }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  float m_last_damage_time = 0;
};

/// Harms everything within a radius. Leave the owner's own layer out of the mask.
class trigger_damage_black_hole : public ZoneDamage, public TouchEffect {
 public:
  static void Describe(Type<trigger_damage_black_hole>& type);

  float radius = 1;

  void OnCreate() override { ShareEffect(*this); }
  void OnLateFrame() override;

 private:
  void CollectTargets(HitList& targets) override;
  void DamageTransform(Object& collider_object, float amount, Vec3 point) override { Touch(collider_object, amount); }
};

/// Harms the enemies along a line whose points another component sets. It ignores `layer_mask`. Its stay damage starts
/// at 0, and its enter ratio at 1.
class trigger_damage_line_renderer : public ZoneDamage, public TouchEffect {
 public:
  static void Describe(Type<trigger_damage_line_renderer>& type);
  trigger_damage_line_renderer();

  Ref<LineRenderer> line_renderer;  ///< Without it the line is harmless.

  void SetVertexCount(int count);
  void SetPosition(int index, Vec3 position);

  void OnCreate() override { ShareEffect(*this); }
  void OnLateFrame() override;

 private:
  void CollectTargets(HitList& targets) override;
  void DamageTransform(Object& collider_object, float amount, Vec3 point) override { Touch(collider_object, amount); }

  std::vector<Vec3> m_positions;
};

}  // namespace vantora

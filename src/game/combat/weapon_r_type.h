#pragma once

#include "engine/world/component.h"
#include "game/combat/late_rank.h"

namespace vantora {

class Animation;
class trigger_damage_black_hole;

/// A pod that leaves the plane when it is switched on, and flies ahead of it with its own guns and damage area.
class WeaponRType : public Component {
 public:
  static constexpr int kLateRank = kTargeterRank;

  static void Describe(Type<WeaponRType>& type);

  float attack_time = 8;  ///< 0 never plays the closing animation.
  float max_detach_dist = 75;
  Ref<Object> linked_transform;  ///< The mount; required.
  Ref<Object> moving_transform;  ///< What flies out; none is this object.
  Ref<Object> attached_weapons;  ///< Silenced when the pod leaves.
  Ref<Object> detached_weapons;
  Ref<trigger_damage_black_hole> damage_trigger;
  Ref<Animation> detach_anim;    ///< Its clip opens the pod from 0 s, and closes it from 8 s.
  float detach_anim_length = 1;  ///< The closing starts this long before `attack_time` is up.
  float smooth = 0.5f;           ///< Seconds that it lags behind at full distance.
  float smooth_max_speed = 100;

  void InitWeapon();
  void OnSetDamagePerSecond(float damage_per_second);
  void OnSetAttackTime(float seconds) { attack_time = seconds; }

  void OnEnable() override;
  void OnStart() override { InitWeapon(); }
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  Object& Pod() const { return moving_transform ? *moving_transform : GetObject(); }
  Routine DoWeaponCycleCR();
  Routine DetachWeaponCR();

  float m_detach_dist = 5;
  Vec3 m_speed_smooth;
  bool m_first_frame = true;
};

}  // namespace vantora

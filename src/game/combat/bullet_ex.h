#pragma once

#include "game/combat/bullet.h"

namespace vantora {

/// A bullet that can accelerate, be shot down, weave by an animated child, travel with the camera, and home on the
/// target that its weapon has picked.
class BulletEx : public bullet {
 public:
  static void Describe(Type<BulletEx>& type);

  float acceleration = 0;
  float speed_max = 100;  ///< The speed that it accelerates, or slows down, to.
  float health = 1;
  float max_lifetime = 0;        ///< It lives at least this many seconds.
  Ref<Object> on_emit_activate;  ///< Shown once it flies.
  Ref<Object> animated_trans;    ///< A child that carries the body and the hit point.
  float animated_speed = 0;      ///< Of that child, along its own forward axis.
  bool add_camera_movement = false;

  void EmitBullet(Object* sender_trans, Vec3 pos, Quat rot, int bullet_ix, float emit_speed = 0,
                  Object* forced_enemy_to_follow = nullptr, bool using_forced_enemy_to_follow = false) override;
  void UpdateInternal() override;
  void SetEnemyToFollow(Object* target) override;
  void AssignEnemyToFollow() override;
  void OnDamage(float amount);

  float FlightSeconds() const override;

 private:
  void AfterEmit() override;
  void BeforeDeactivateBullet() override;

  float m_health = 1;
  Ref<Object> m_forced_enemy_to_follow;
  bool m_using_forced_enemy_to_follow = false;
};

}  // namespace vantora

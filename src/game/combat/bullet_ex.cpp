/*
 * Extends the pooled bullet by hooking into its launch, frame step, targeting and end. A launch
 * stores the weapon's target, straightens the animated child and refills the health before it runs
 * the base launch. Each frame changes the speed and moves the child first, then runs the base
 * step. Damage messages drain the health, and at zero the bullet goes down through `OnDestroyMy`.
 */
#include "game/combat/bullet_ex.h"

#include "engine/animation/animation.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/player/camera_movement.h"

namespace vantora {

VANTORA_COMPONENT(BulletEx);

void BulletEx::Describe(Type<BulletEx>& type) {
  type.Base<bullet>()
      .Field("acceleration", &BulletEx::acceleration)
      .Field("speed_max", &BulletEx::speed_max)
      .Field("health", &BulletEx::health)
      .Field("max_lifetime", &BulletEx::max_lifetime)
      .Field("on_emit_activate", &BulletEx::on_emit_activate)
      .Field("animated_trans", &BulletEx::animated_trans)
      .Field("animated_speed", &BulletEx::animated_speed)
      .Field("add_camera_movement", &BulletEx::add_camera_movement)
      .Message("OnDamage", &BulletEx::OnDamage);
}

float BulletEx::FlightSeconds() const { return std::max(max_lifetime, bullet::FlightSeconds()); }

void BulletEx::EmitBullet(Object* sender_trans, Vec3 pos, Quat rot, int bullet_ix, float emit_speed,
                          Object* forced_enemy_to_follow, bool using_forced_enemy_to_follow) {
  m_forced_enemy_to_follow = forced_enemy_to_follow;
  m_using_forced_enemy_to_follow = using_forced_enemy_to_follow;
  if (animated_trans) {
    m_animated_transform = animated_trans;
    animated_trans->SetLocalPosition(kZero);
    animated_trans->SetLocalRotation(kNoRotation);
  }
  m_health = health;
  SetShown(on_emit_activate, false);
  // The forced target is not passed on; it travels only in the members set above.
  bullet::EmitBullet(sender_trans, pos, rot, bullet_ix, emit_speed);
}

void BulletEx::AfterEmit() {
  bullet::AfterEmit();
  SetShown(on_emit_activate, true);
}

void BulletEx::UpdateInternal() {
  if (!IsHalted()) {
    m_speed += acceleration * Clock::Delta();
    // The sign of `acceleration` makes `speed_max` a ceiling or a floor: speed 6 with acceleration
    // -10 over 0.2 s gives 4, which a `speed_max` of 5 lifts to 5.
    if (acceleration > 0) m_speed = std::min(m_speed, speed_max);
    if (acceleration < 0) m_speed = std::max(m_speed, speed_max);
    if (animated_trans && animated_speed != 0) animated_trans->MoveLocal(kForward * (animated_speed * Clock::Delta()));
    if (add_camera_movement) GetObject().Move(camera_movement::GetFramePositionDelta());
  }
  bullet::UpdateInternal();
}

void BulletEx::BeforeDeactivateBullet() {
  if (const Ref<Animation> animation = animated_trans ? animated_trans->Get<Animation>() : nullptr) animation->Stop();
}

void BulletEx::AssignEnemyToFollow() {
  if (!m_using_forced_enemy_to_follow) return bullet::AssignEnemyToFollow();
  if (m_enemy_to_follow) return;
  m_enemy_to_follow = m_forced_enemy_to_follow;
  if (m_enemy_to_follow) m_enemy_to_follow->Send("SetFollowingBullet", this);
}

void BulletEx::SetEnemyToFollow(Object* target) {
  m_enemy_to_follow = target;
  // The forced flag stays set, so once this target is gone `AssignEnemyToFollow` yields none
  // rather than turning to the base choice.
  m_forced_enemy_to_follow = nullptr;
}

void BulletEx::OnDamage(float amount) {
  m_health = std::max(m_health - DamageManager::s_player_attack_power_mp * amount, 0.f);
  // The clamp makes this exact comparison work: health 1, power 2 and amount 0.75 give -0.5,
  // stored as 0.
  if (m_health == 0) OnDestroyMy();
}

}  // namespace vantora

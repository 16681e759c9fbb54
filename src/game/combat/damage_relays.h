#pragma once

#include "engine/world/component.h"

namespace vantora {

// Components that pass a message on from one object to another.

class BulletEx;
class destroyable;

/// Lets a child collider take hits for a damageable object, while that is active.
class ReflectOnDamage : public Component {
 public:
  static void Describe(Type<ReflectOnDamage>& type);

  Ref<destroyable> receiver;

  void OnDamage(float amount);
};

/// Lets a collider take hits for a projectile that can be shot down.
class ReflectOnDamageBulletEx : public Component {
 public:
  static void Describe(Type<ReflectOnDamageBulletEx>& type);

  Ref<BulletEx> receiver;

  void OnDamage(float amount);
};

/// Passes on the player's touch.
class ReflectOnPlayerTriggerEnter : public Component {
 public:
  static void Describe(Type<ReflectOnPlayerTriggerEnter>& type);

  Ref<Object> receiver;
  bool receiver_parent = false;  ///< Tells this object's parent too.

  void OnPlayerTriggerEnter();
};

/// Hands a weapon's strength to the objects that do its damage.
class ReflectOnSetDamagePerSecond : public Component {
 public:
  static void Describe(Type<ReflectOnSetDamagePerSecond>& type);

  std::vector<Ref<Object>> receivers_gos;

  void OnSetDamagePerSecond(float amount);
};

/// Reports its trigger contacts as if the receiver had been touched.
class ReflectOnTriggerEnter : public Component {
 public:
  static void Describe(Type<ReflectOnTriggerEnter>& type);

  Ref<Object> receiver;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace vantora

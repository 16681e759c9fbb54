/*
 * Each component here takes an event that reaches its own object and repeats it to objects named
 * in its fields, so that a collider can stand apart from the object that reacts. They keep no
 * state and change no amounts. The two damage relays call one component directly, while the player
 * touch and weapon strength relays send a message to a whole object.
 */
#include "game/combat/damage_relays.h"

#include "engine/world/type.h"
#include "game/combat/bullet_ex.h"
#include "game/destruction/destroyable.h"

namespace vantora {

VANTORA_COMPONENT(ReflectOnDamage);

void ReflectOnDamage::Describe(Type<ReflectOnDamage>& type) {
  type.Field("receiver", &ReflectOnDamage::receiver).Message("OnDamage", &ReflectOnDamage::OnDamage);
}

void ReflectOnDamage::OnDamage(float amount) {
  // A hit on an inactive receiver is dropped. The direct call means that other components of the
  // receiver's object do not hear of it.
  if (receiver && receiver->GetObject().IsActive()) receiver->OnDamage(amount);
}

VANTORA_COMPONENT(ReflectOnDamageBulletEx);

void ReflectOnDamageBulletEx::Describe(Type<ReflectOnDamageBulletEx>& type) {
  type.Field("receiver", &ReflectOnDamageBulletEx::receiver).Message("OnDamage", &ReflectOnDamageBulletEx::OnDamage);
}

void ReflectOnDamageBulletEx::OnDamage(float amount) {
  // Unlike ReflectOnDamage, this does not ask whether the receiver is active.
  if (receiver) receiver->OnDamage(amount);
}

VANTORA_COMPONENT(ReflectOnPlayerTriggerEnter);

void ReflectOnPlayerTriggerEnter::Describe(Type<ReflectOnPlayerTriggerEnter>& type) {
  type.Field("receiver", &ReflectOnPlayerTriggerEnter::receiver)
      .Field("receiver_parent", &ReflectOnPlayerTriggerEnter::receiver_parent)
      .Message("OnPlayerTriggerEnter", &ReflectOnPlayerTriggerEnter::OnPlayerTriggerEnter);
}

void ReflectOnPlayerTriggerEnter::OnPlayerTriggerEnter() {
  if (receiver) receiver->Send("OnPlayerTriggerEnter", {}, Receiver::kRequired);
  const Ref<Object> parent = GetObject().Parent();
  // Independent of `receiver`: if that is the parent as well, it is told twice.
  if (receiver_parent && parent) parent->Send("OnPlayerTriggerEnter", {}, Receiver::kRequired);
}

VANTORA_COMPONENT(ReflectOnSetDamagePerSecond);

void ReflectOnSetDamagePerSecond::Describe(Type<ReflectOnSetDamagePerSecond>& type) {
  type.Field("receivers_gos", &ReflectOnSetDamagePerSecond::receivers_gos)
      .Message("OnSetDamagePerSecond", &ReflectOnSetDamagePerSecond::OnSetDamagePerSecond);
}

void ReflectOnSetDamagePerSecond::OnSetDamagePerSecond(float amount) {
  for (Object* target : receivers_gos) {
    // Each target gets the full amount, not a share; empty entries are skipped.
    if (target) target->Send("OnSetDamagePerSecond", amount);
  }
}

VANTORA_COMPONENT(ReflectOnTriggerEnter);

void ReflectOnTriggerEnter::Describe(Type<ReflectOnTriggerEnter>& type) {
  // OnTriggerEnter overrides a Component method, so it is not registered as a message.
  type.Field("receiver", &ReflectOnTriggerEnter::receiver);
}

// The receiver is tested again before each component, because a handler may remove it or switch it
// off; the remaining components are then not called.
void ReflectOnTriggerEnter::OnTriggerEnter(Collider& other) {
  // By index: a handler may add a body to its own object.
  for (std::size_t i = 0; receiver && receiver->IsActive() && i < receiver->Components().size(); ++i) {
    receiver->Components()[i]->OnTriggerEnter(other);
  }
}

}  // namespace vantora

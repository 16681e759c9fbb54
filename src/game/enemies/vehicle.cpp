/*
 * Sets the wheel torque once at the start, and keeps a linked model inactive after a spawn until
 * it can be put where its vehicle stands.
 */
#include "game/enemies/vehicle.h"

#include "engine/physics/joint.h"
#include "engine/physics/wheel.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(Vehicle);

void Vehicle::Describe(Type<Vehicle>& type) {
  type.Field("wheel_colliders", &Vehicle::wheel_colliders).Field("wheel_torque", &Vehicle::wheel_torque);
}

void Vehicle::OnStart() {
  for (Wheel* wheel : wheel_colliders) {
    if (wheel) wheel->motor_torque = wheel_torque;
  }
}

VANTORA_COMPONENT(ai_vehicle);

void ai_vehicle::Describe(Type<ai_vehicle>& type) {
  type.Field("linked_model_root", &ai_vehicle::linked_model_root)
      .Message("OnSpawn", &ai_vehicle::OnSpawn)
      .Message("OnDestroyMy", &ai_vehicle::OnDestroyMy);
}

// The vehicle is only placed after this message, and only reaches its path when its clip is first sampled.
Routine ai_vehicle::OnSpawn() {
  if (!linked_model_root) co_return;
  linked_model_root->SetActiveRecursively(false);
  co_await NextFrame();
  co_await NextFrame();
  // The object may have been destroyed during the two frames of waiting, so the reference is
  // tested again.
  if (!linked_model_root) co_return;
  linked_model_root->SetPosition(GetObject().Position());
  linked_model_root->SetRotation(GetObject().Rotation());
  // Switched on after the move, so that its joint does not have to pull it across the gap.
  linked_model_root->SetActiveRecursively(true);
}

void ai_vehicle::OnDestroyMy() {
  const Ref<Joint> joint = linked_model_root ? linked_model_root->Get<Joint>() : nullptr;
  // At a limit of zero the slightest load breaks the joint.
  if (joint) joint->break_force = joint->break_torque = 0;
}

}  // namespace vantora

/*
 * Takes a killed object from its death to its end on the ground. OnDestroyMy clears `alive` and
 * starts the trail; after that a contact with a landing layer plays the explosion, sends out the
 * area damage and, if so set, switches the object off. With a controlled_fall_timer it glides to a
 * given place first, and damages what it touches instead of exploding. OnSpawn resets the state so
 * that the object can be used again.
 */
#include "game/destruction/falling.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/world/type.h"
#include "game/core/layers.h"
#include "game/destruction/debris.h"
#include "game/destruction/explosion_set.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/player/camera_movement.h"

namespace vantora {

VANTORA_COMPONENT(Falling);

void Falling::Describe(Type<Falling>& type) {
  type.Field("explosion_set", &Falling::explosion_set)
      .Field("layer_mask", &Falling::layer_mask)
      .Field("falling_particle", &Falling::falling_particle)
      .Field("deactivate_on_hit", &Falling::deactivate_on_hit)
      .Field("deactivate_delay", &Falling::deactivate_delay)
      .Field("deactivate_object", &Falling::deactivate_object)
      .Field("controlled_fall_timer", &Falling::controlled_fall_timer)
      .Field("controlled_pos", &Falling::controlled_pos)
      .Watch("alive", &Falling::alive)
      .Message("OnSpawn", &Falling::OnSpawn)
      .Message("OnDestroyMy", &Falling::OnDestroyMy);
}

void Falling::OnCreate() {
  explosion_set = ExplosionSet::CreatePrefabInstance(explosion_set);
  if (layer_mask.bits == 0) layer_mask = kLandingMask;
}

void Falling::OnSpawn() {
  DropTrail(m_falling_particle_inst);
  alive = true;
  m_was_ground_hit = false;
}

void Falling::OnDestroyMy() {
  // A second message finds `alive` already false, and so starts neither another trail nor another
  // glide.
  if (!std::exchange(alive, false)) return;
  m_falling_particle_inst = StartTrail(falling_particle, GetObject());
  if (controlled_fall_timer != 0) StartRoutine(ControlledFallCR());
}

Routine Falling::ControlledFallCR() {
  Object& object = GetObject();
  const Vec3 start_position = object.Position();
  const Quat start_rotation = object.Rotation();
  MakeKinematic(object);
  for (float left = controlled_fall_timer; left > 0;) {
    left -= Clock::Delta();
    const float still_to_go = SmoothStep(left / controlled_fall_timer);
    // The goal is worked out again in each frame, so it moves along with the camera. With a timer
    // of 2 s, still_to_go is 0.5 after one second, which is halfway.
    object.SetPosition(Lerp(controlled_pos + kForward * camera_movement::s_camera_pos.z, start_position, still_to_go));
    object.SetRotation(Lerp(kNoRotation, start_rotation, still_to_go));
    co_await NextFrame();
  }
  MakeDynamic(object).AddForce(object.Forward() * (2 * camera_movement::s_speed), Push::kVelocityChange);
}

void Falling::OnContact(const Contact& contact) {
  if (contact.other) OnTriggerEnter(*contact.other);
}

void Falling::OnTriggerEnter(Collider& other) {
  if (alive || m_was_ground_hit || !layer_mask.Has(other.GetObject().Layer())) return;
  if (controlled_fall_timer != 0) {
    // m_was_ground_hit stays false on this path, so later contacts deliver damage too.
    if (const Ref<ExplosionVolumetric> blast = Get<ExplosionVolumetric>())
      StartRoutine(blast->DoExplosionAsync(other.GetObject(), 0));
    return;
  }
  // With deactivate_on_hit off this stays false, which lets the next contact explode again.
  m_was_ground_hit = deactivate_on_hit;
  if (explosion_set) explosion_set->PlayExplosion(GetObject(), &other);
  DropTrail(m_falling_particle_inst);
  StartRoutine(AfterLandingCR());
}

Routine Falling::AfterLandingCR() {
  // The wait keeps the object active until the delayed damage is out; the steps below may switch
  // it off.
  if (const Ref<ExplosionVolumetric> blast = Get<ExplosionVolumetric>())
    co_await blast->DoExplosionVolumetric(GetObject().Position(), nullptr);
  if (!deactivate_on_hit) co_return;
  if (deactivate_delay != 0) co_await Seconds(deactivate_delay);
  (deactivate_object ? *deactivate_object : GetObject()).SetActive(false);
}

}  // namespace vantora

#pragma once

#include "engine/world/component.h"

namespace vantora {

class ExplosionSet;

/// Gives a dead object a smoke trail, and blows it up where it lands. The fall itself is its body's or its clip's.
class Falling : public Component {
 public:
  static void Describe(Type<Falling>& type);

  Ref<ExplosionSet> explosion_set;
  LayerMask layer_mask;           ///< What it lands on; empty means ground, water, buildings and scenery.
  Ref<Object> falling_particle;   ///< A template for the trail.
  bool deactivate_on_hit = true;  ///< Otherwise it explodes at every contact.
  float deactivate_delay = 0;
  Ref<Object> deactivate_object;  ///< None is this object.
  /// Seconds of gliding to `controlled_pos` before it drops. Such an object never explodes or disappears: it gives its
  /// area damage to whatever it touches.
  float controlled_fall_timer = 0;
  Vec3 controlled_pos;  ///< Its z counts from the camera's.

  void OnSpawn();
  void OnDestroyMy();

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnContact(const Contact& contact) override;

  bool alive = true;

 private:
  Routine ControlledFallCR();
  Routine AfterLandingCR();

  Ref<Object> m_falling_particle_inst;
  bool m_was_ground_hit = false;
};

}  // namespace vantora

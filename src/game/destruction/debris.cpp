/*
 * Switches objects between falling and being carried, and handles their colliders, lightmaps and
 * smoke trails. What `StartTrail` returns is kept by the caller until `DropTrail` detaches it and
 * clears the handle.
 */
#include "game/destruction/debris.h"

#include "engine/math/random.h"
#include "engine/particles/particles.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace vantora {

Body& MakeDynamic(Object& object) {
  Body& body = *object.GetOrAdd<Body>();
  body.kinematic = false;
  body.use_gravity = body.interpolate = true;
  return body;
}

void MakeKinematic(Object& object) {
  Body& body = *object.GetOrAdd<Body>();
  body.kinematic = true;
  body.use_gravity = body.interpolate = false;
}

void EnableCollider(const Object& object, bool enable) {
  if (const Ref<Collider> collider = object.Get<Collider>()) collider->SetEnabled(enable);
}

Ref<Object> StartTrail(const Object* trail_template, Object& carrier) {
  if (!trail_template) return nullptr;
  const Ref<Object> trail = trail_template->Copy(carrier.Position(), kNoRotation);
  trail->SetParent(&carrier);
  // The copy is switched on explicitly, so the template itself can stay inactive.
  trail->SetActive(true);
  if (const Ref<Particles> smoke = trail->Get<Particles>()) {
    smoke->emitting = true;
    smoke->Play();
  }
  return trail;
}

void DropTrail(Ref<Object>& trail) {
  if (!trail) return;
  // Detached first, so that the smoke neither moves on with the carrier nor goes when it is
  // removed.
  trail->SetParent(nullptr);
  float lifetime = 0;
  for (Particles* smoke : trail->GetAllInTree<Particles>()) {
    smoke->Stop(Reach::kOwn);
    // The longest lifetime counts: with systems of 2 s and 5 s, the object is removed after 5 s.
    lifetime = std::max(lifetime, smoke->lifetime);
  }
  Destroy(std::exchange(trail, nullptr), lifetime);
}

void CopyLightmap(const Renderer* from, Renderer* to) {
  if (!from || !to) return;
  to->lightmap_index = from->lightmap_index;
  to->lightmap_scale_offset = from->lightmap_scale_offset;
}

bool CoinFlip() { return Random().Int(0, 2) == 1; }

}  // namespace vantora

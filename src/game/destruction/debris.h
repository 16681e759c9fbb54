#pragma once

#include "engine/world/object.h"

namespace vantora {

// Small steps that everything which breaks and falls has in common.

class Body;
class Renderer;

/// Lets the object fall. It gets a body if it has none.
Body& MakeDynamic(Object& object);
/// Gives it a body that only follows its pose.
void MakeKinematic(Object& object);
/// Does nothing to an object without a collider.
void EnableCollider(const Object& object, bool enable);

/// A playing copy of a particle template, under `carrier`. None without a template.
Ref<Object> StartTrail(const Object* trail_template, Object& carrier);
/// Leaves the trail in the air, to thin out and be removed, and forgets it. None is ignored.
void DropTrail(Ref<Object>& trail);

/// Either may be none.
void CopyLightmap(const Renderer* from, Renderer* to);

bool CoinFlip();

}  // namespace vantora

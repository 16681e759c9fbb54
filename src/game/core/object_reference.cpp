/*
 * Registers a component that holds one object reference, and exposes that reference as a field.
 */
#include "game/core/object_reference.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(ObjectReference);

void ObjectReference::Describe(Type<ObjectReference>& type) {
  type.Field("object_reference", &ObjectReference::object_reference);
}

}  // namespace vantora

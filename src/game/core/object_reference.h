#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Says which damageable object the surface that carries it stands for.
class ObjectReference : public Component {
 public:
  static void Describe(Type<ObjectReference>& type);

  Ref<Object> object_reference;
};

}  // namespace vantora

#pragma once

#include "engine/world/object.h"

// For the lists that content fills, in which any entry may be empty.

namespace vantora {

/// None when out of range.
template <class T>
Ref<T> EntryAt(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

inline void SendToAll(const std::vector<Ref<Object>>& objects, MessageName name, const Argument& argument) {
  for (const Ref<Object>& object : objects) {
    if (object) object->Send(name, argument);
  }
}

inline void BroadcastToAll(const std::vector<Ref<Object>>& objects, MessageName name, const Argument& argument) {
  for (const Ref<Object>& object : objects) {
    if (object) object->Broadcast(name, argument);
  }
}

}  // namespace vantora

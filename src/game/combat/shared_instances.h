#pragma once

#include <array>

#include "engine/world/component.h"

namespace vantora {

/// While it lives, the shared copies that are made last as long as `holder` does. The player's weapons outlive every
/// scene but may first wake in the middle of one, and would otherwise lose their pools and effects with it.
class SharingScope {
 public:
  explicit SharingScope(const Component& holder);
  ~SharingScope();
  SharingScope(const SharingScope&) = delete;
  SharingScope& operator=(const SharingScope&) = delete;

  /// Copies that are made now must survive scene loads.
  static bool IsLasting();

 private:
  bool m_was_lasting;
};

/// One scene copy of each template, for all who hold that template. When the table is full, copies go unshared.
template <class T>
class SharedInstances {
 public:
  struct Slot {
    Ref<T> source;
    Ref<T> instance;  ///< None in a free slot.
  };

  /// None and objects of the scene are their own instance.
  Ref<T> Of(Ref<T> source) {
    if (!source || !source->GetObject().IsTemplate()) return source;
    const bool lasting = SharingScope::IsLasting();
    for (const Slot& slot : m_slots) {
      if (slot.source != source || !slot.instance) continue;
      if (!lasting || slot.instance->GetObject().Root().IsKept()) return slot.instance;
    }
    const Ref<T> instance = CopyOf(source);
    if (lasting) instance->GetObject().KeepAcrossScenes();
    for (Slot& slot : m_slots) {
      if (slot.instance) continue;
      slot = {source, instance};
      break;
    }
    return instance;
  }

  const auto& Slots() const { return m_slots; }

 private:
  std::array<Slot, 100> m_slots;
};

}  // namespace vantora

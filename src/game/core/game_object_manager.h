#pragma once

#include <array>

#include "engine/world/object.h"

namespace vantora {

/// Makes scene objects of templates. Both calls hand back none, or an object that is already in the scene, uncopied.
class GameObjectManager {
 public:
  static constexpr int kCapacity = 100;

  /// One copy that all who ask for this template share.
  static Ref<Object> CreatePrefabInstance(Ref<Object> prefab, bool keep_new_instance_active);
  /// A copy of the caller's own, at `parent` and under it.
  static Ref<Object> CreateChildPrefabInstance(Ref<Object> prefab, Ref<Object> parent, bool keep_instance_active);

 private:
  static void Remember(Ref<Object> prefab, Ref<Object> instance);

  static inline std::array<Ref<Object>, kCapacity> s_mng_prefab_list;
  static inline std::array<Ref<Object>, kCapacity> s_mng_instance_list;
  static inline int s_mng_instances_cnt = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora

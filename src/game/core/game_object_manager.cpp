/*
 * Turns templates into scene objects, either as one copy shared by callers that name the same
 * template or as a new copy for each call. Shared copies are found again through two parallel
 * arrays, in which a template and its copy have the same index.
 */
#include "game/core/game_object_manager.h"

#include "engine/base/class_state.h"

#include "game/core/globals.h"

namespace vantora {

VANTORA_CLASS_STATE(GameObjectManager, ClassState::StartingValues(GameObjectManager::s_mng_prefab_list,
                                                                  GameObjectManager::s_mng_instance_list,
                                                                  GameObjectManager::s_mng_instances_cnt));

Ref<Object> GameObjectManager::CreatePrefabInstance(Ref<Object> prefab, bool keep_new_instance_active) {
  if (!prefab || !prefab->IsTemplate()) return prefab;
  // A copy found here comes back in whatever state it is in; `keep_new_instance_active` counts
  // only when the copy is made.
  for (int i = 0; i < s_mng_instances_cnt; ++i) {
    if (s_mng_prefab_list[i] == prefab && s_mng_instance_list[i]) return s_mng_instance_list[i];
  }
  const Ref<Object> instance = prefab->Copy();
  if (globals::s_loading_static_player_data) instance->KeepAcrossScenes();
  if (!keep_new_instance_active) instance->SetActive(false);
  Remember(prefab, instance);
  return instance;
}

Ref<Object> GameObjectManager::CreateChildPrefabInstance(Ref<Object> prefab, Ref<Object> parent,
                                                         bool keep_instance_active) {
  if (!prefab) return nullptr;
  Ref<Object> instance = prefab;
  if (prefab->IsTemplate()) {
    instance = parent ? prefab->Copy(parent->Position(), parent->Rotation()) : prefab->Copy(kZero, kNoRotation);
    if (parent) instance->SetParent(parent);
  }
  // This also applies to a scene object that was passed in and not copied.
  if (!keep_instance_active) instance->SetActive(false);
  return instance;
}

// Takes the first slot whose instance is gone, else the next new one: with 5 slots counted and
// slot 2 empty, it fills 2 and the count stays 5. When all 100 are taken the copy goes unrecorded,
// so the next request copies again.
void GameObjectManager::Remember(Ref<Object> prefab, Ref<Object> instance) {
  int slot = 0;
  while (slot < s_mng_instances_cnt && s_mng_instance_list[slot]) ++slot;
  if (slot == kCapacity) return;
  s_mng_prefab_list[slot] = prefab;
  s_mng_instance_list[slot] = instance;
  s_mng_instances_cnt = std::max(s_mng_instances_cnt, slot + 1);
}

}  // namespace vantora

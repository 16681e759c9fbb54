/*
 * Pools enemies by template and keeps a gapless list of those that are out. Templates register
 * until the manager's OnStart, which closes registration and hides them. A spawn then reuses a
 * free copy or makes a new one, up to the pool's capacity, and adds it to the active list that
 * LateUpdateInternalAll walks. Each listed enemy knows its own place through m_enemy_ix, and
 * removal has to keep that index true.
 */
#include "game/enemies/enemy_manager.h"

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/world/type.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/progress/stats.h"

namespace vantora {

void EnemyArray::Init(int capacity, EnemyInfo& prefab, eEnemyType enemy_type) {
  m_enemy_prefab = prefab;
  m_enemy_type = enemy_type;
  m_enemy_list.resize(capacity);
}

void EnemyArray::CreateEnemyInstances() {
  if (!m_enemy_prefab) return;
  m_enemy_prefab->PrefabInit();
  m_enemy_prefab->m_enemy_array = this;
  m_enemy_prefab->GetObject().SetActive(false);
}

Ref<EnemyInfo> EnemyArray::SpawnEnemy() {
  EnemyManager& manager = *EnemyManager::GetInstance();
  // Tested before a copy is sought, so a full active list neither makes a copy nor moves the
  // pool's position, and AddEnemy has room.
  if (manager.IsFull()) return nullptr;
  Ref<EnemyInfo> enemy = FindFree();
  if (!enemy) enemy = Grow();
  if (!enemy) return nullptr;

  // Both FindFree and Grow leave m_active_ix at the copy just taken, so this steps past it. With
  // three copies and number 2 taken, the next search starts at 0.
  m_active_ix = (m_active_ix + 1) % m_enemy_cnt;
  manager.AddEnemy(*enemy);
  if (!enemy->IsFriend()) Stats::StatsEnemySpawned(m_enemy_type);
  return enemy;
}

// Before the first copy is made the loop does not run, so nothing is divided by a count of zero. A
// full round without success leaves m_active_ix where it began.
Ref<EnemyInfo> EnemyArray::FindFree() {
  for (int tried = 0; tried < m_enemy_cnt; ++tried) {
    const Ref<EnemyInfo> candidate = m_enemy_list[m_active_ix];
    if (candidate && !candidate->GetObject().IsActiveSelf()) return candidate;
    m_active_ix = (m_active_ix + 1) % m_enemy_cnt;
  }
  return nullptr;
}

Ref<EnemyInfo> EnemyArray::Grow() {
  if (m_enemy_cnt >= std::ssize(m_enemy_list)) return nullptr;
  const Ref<Object> copy = m_enemy_prefab->GetObject().Copy(kZero, kNoRotation);
  // The template was switched off when its pool was readied, so the copy is switched on before it
  // is set up.
  copy->SetActive(true);
  const Ref<EnemyInfo> enemy = copy->Get<EnemyInfo>();
  m_active_ix = m_enemy_cnt++;
  m_enemy_list[m_active_ix] = enemy;
  enemy->InternalInit(*m_enemy_prefab);
  return enemy;
}

VANTORA_COMPONENT(EnemyManager);
// Its reset is all of its state, as it starts.
VANTORA_CLASS_STATE(EnemyManager, ClassState::Reset(Lasting::kScene, &EnemyManager::ClearStaticData));

void EnemyManager::Describe(Type<EnemyManager>& type) {
  type.Watch("m_enemy_arrays_cnt", &EnemyManager::m_enemy_arrays_cnt)
      .Watch("m_active_enemy_cnt", &EnemyManager::m_active_enemy_cnt);
}

Ref<EnemyManager> EnemyManager::GetInstance() {
  if (!s_instance) s_instance = Object::Create("2__enemy_manager_inst")->Add<EnemyManager>();
  return s_instance;
}

void EnemyManager::ClearStaticData() {
  s_instance = nullptr;
  s_enemy_mng_prefab_list = {};
  s_enemy_mng_instance_list = {};
  s_enemy_mng_instances_cnt = 0;
  s_creating_instances = false;
}

Ref<SplineControllerEx> EnemyManager::CreatePrefabInstance(Ref<SplineControllerEx> controller) {
  if (!controller || controller->GetObject().IsActive() || controller->m_enemy_info) return controller;
  // Asking again for the same controller gives the same copy, so those who share a template also
  // share its pool.
  for (int i = 0; i < s_enemy_mng_instances_cnt; ++i) {
    if (s_enemy_mng_prefab_list[i] == controller && s_enemy_mng_instance_list[i]) return s_enemy_mng_instance_list[i];
  }
  const Ref<EnemyInfo> prefab = controller->GetObject().Root().Get<EnemyInfo>();
  if (!prefab) return controller;
  // A copy made this late would get no pool, and nothing would ever hide it.
  if (s_creating_instances) return nullptr;

  const Ref<EnemyInfo> copy = CopyOf(prefab);
  // Has to come before m_spline_controller is read below, since EnemyInfo::OnCreate fills that
  // field and registers the copy's pool.
  copy->GetObject().SetActive(true);
  if (s_enemy_mng_instances_cnt < TYPES_CNT) {
    s_enemy_mng_prefab_list[s_enemy_mng_instances_cnt] = controller;
    s_enemy_mng_instance_list[s_enemy_mng_instances_cnt++] = copy->m_spline_controller;
  }
  return copy->m_spline_controller;
}

void EnemyManager::CreateEnemyArray(int capacity, EnemyInfo& prefab, eEnemyType enemy_type) {
  // A template turned away here gets no m_enemy_array, so its SpawnEnemy gives none.
  if (s_creating_instances || m_enemy_arrays_cnt >= TYPES_CNT) return;
  m_enemy_arrays_list[m_enemy_arrays_cnt++].Init(capacity, prefab, enemy_type);
}

void EnemyManager::OnStart() {
  s_creating_instances = true;
  for (int i = 0; i < m_enemy_arrays_cnt; ++i) m_enemy_arrays_list[i].CreateEnemyInstances();
}

void EnemyManager::AddEnemy(EnemyInfo& enemy) {
  enemy.m_enemy_ix = m_active_enemy_cnt;
  m_active_enemy_array.at(m_active_enemy_cnt++) = enemy;
}

// The last enemy fills the gap. With five out, removing number 1 moves the one at 4 to place 1 and
// sets its m_enemy_ix to 1. When the last one is itself removed, nothing moves.
void EnemyManager::DeactivateEnemy(int enemy_ix) {
  if (m_active_enemy_cnt == 0) return LogError("FATAL ERROR : public void DeactivateEnemy( int enemy_ix  ) < 0");
  const Ref<EnemyInfo> last = std::exchange(m_active_enemy_array[--m_active_enemy_cnt], nullptr);
  if (enemy_ix == m_active_enemy_cnt) return;
  m_active_enemy_array.at(enemy_ix) = last;
  if (last) last->m_enemy_ix = enemy_ix;
}

void EnemyManager::LateUpdateInternalAll() {
  // The count is read again on each pass, because an enemy may leave the list during its own
  // update.
  for (int i = 0; i < m_active_enemy_cnt; ++i) {
    if (EnemyInfo* enemy = m_active_enemy_array[i]) enemy->LateUpdateInternal();
  }
}

}  // namespace vantora

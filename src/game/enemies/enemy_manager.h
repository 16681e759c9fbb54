#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/destruction/enemy_type.h"

namespace vantora {

class EnemyInfo;
class SplineControllerEx;

/// The copies of one enemy template. They are made on demand and reused in turn.
class EnemyArray : public Referable {
 public:
  void Init(int capacity, EnemyInfo& prefab, eEnemyType enemy_type);
  /// Readies and hides the template; it makes no copy yet.
  void CreateEnemyInstances();
  /// Puts a free copy on the active list, without placing it. None when the pool or that list is full.
  Ref<EnemyInfo> SpawnEnemy();

 private:
  Ref<EnemyInfo> FindFree();
  Ref<EnemyInfo> Grow();

  Ref<EnemyInfo> m_enemy_prefab;
  eEnemyType m_enemy_type = eEnemyType::NONE;
  std::vector<Ref<EnemyInfo>> m_enemy_list;  ///< As long as the capacity.
  int m_enemy_cnt = 0;                       ///< Copies made so far.
  int m_active_ix = 0;                       ///< Goes round, so that one just freed is not reused at once.
};

/// Owns the scene's enemy pools and advances every enemy that is out.
class EnemyManager : public Component {
 public:
  static void Describe(Type<EnemyManager>& type);

  /// The most pools, active enemies and shared template copies that a scene can have.
  static constexpr int TYPES_CNT = 100;

  static inline Ref<EnemyManager> s_instance;
  static inline bool s_creating_instances = false;  ///< From the manager's first frame on no template registers.

  /// Creates it on first use.
  static Ref<EnemyManager> GetInstance();
  static void ClearStaticData();
  /// For a controller inside a template of content/templates, its counterpart in the scene's one copy of that
  /// template. Any other controller is returned as it is.
  static Ref<SplineControllerEx> CreatePrefabInstance(Ref<SplineControllerEx> controller);

  void CreateEnemyArray(int capacity, EnemyInfo& prefab, eEnemyType enemy_type);

  int ActiveCount() const { return m_active_enemy_cnt; }
  bool IsFull() const { return m_active_enemy_cnt >= TYPES_CNT; }
  /// The list must not be full.
  void AddEnemy(EnemyInfo& enemy);
  void DeactivateEnemy(int enemy_ix);
  /// The enemy that takes the place of one removed meanwhile misses this frame.
  void LateUpdateInternalAll();

  void OnStart() override;

 private:
  static inline std::array<Ref<SplineControllerEx>, TYPES_CNT> s_enemy_mng_prefab_list;
  static inline std::array<Ref<SplineControllerEx>, TYPES_CNT> s_enemy_mng_instance_list;
  static inline int s_enemy_mng_instances_cnt = 0;

  std::array<EnemyArray, TYPES_CNT> m_enemy_arrays_list;
  int m_enemy_arrays_cnt = 0;
  std::array<Ref<EnemyInfo>, TYPES_CNT> m_active_enemy_array;
  int m_active_enemy_cnt = 0;
};

}  // namespace vantora

#pragma once

#include "engine/world/component.h"
#include "game/destruction/enemy_type.h"

namespace vantora {

class ai_controller_spline;
class Animation;
class destroyable;
class EnemyArray;
class SplineControllerEx;

/// The top-level root of a pooled enemy. The one that a level places is a template: it registers a pool, is hidden on
/// the first frame, and is copied as spawners ask for enemies.
class EnemyInfo : public Component {
 public:
  static void Describe(Type<EnemyInfo>& type);

  int enemy_cnt = 10;                        ///< How many can be out at once; 0 registers no pool.
  eEnemyType enemy_type = eEnemyType::NONE;  ///< For the statistics.
  Ref<Object> camera_collider_obj;           ///< Its hit proxy on the flight plane, switched on at each spawn.
  /// Holds the model, `Animation`, `SplineControllerEx`, `ai_controller_spline` and `destroyable`.
  Ref<Object> child_obj;

  // The components of `child_obj`; any may be none.
  Ref<SplineControllerEx> m_spline_controller;
  Ref<Animation> m_child_animation;
  Ref<destroyable> m_child_destroyable;
  Ref<ai_controller_spline> m_ai_controller_spline;

  int m_enemy_ix = -1;            ///< Its place in the manager's active list; -1 while it is free.
  Ref<EnemyArray> m_enemy_array;  ///< On the template only.

  /// On a template: takes an enemy from its pool and switches it on. None when there is none to be had.
  Ref<EnemyInfo> SpawnEnemy();
  /// Gives this enemy back to its pool. A second call is harmless.
  void DeactivateEnemy();
  /// Brings a child that rides on a carrier's pin back under this root, where it is.
  void Unpin();

  /// Readies the template for being copied.
  void PrefabInit();
  /// Readies a new copy of `prefab`.
  void InternalInit(EnemyInfo& prefab);
  void LateUpdateInternal();

  bool IsAirplane() const;
  bool IsAirship() const { return enemy_type == eEnemyType::AIRSHIP; }
  /// On the player's side.
  bool IsFriend() const;
  eEnemyType GetEnemyType() const { return enemy_type; }
  void IncrementKilledCounter() const;

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void ResetBody();
  void ReturnRiders();

  bool m_permanent_rigid_body = false;  ///< The child has a body of its own, not only one that a crash adds.
};

/// Gives a pooled enemy back to its pool. One that stands by itself, with no `pooled` root above it, is switched off.
void RemoveFromPlay(Object& enemy, EnemyInfo* pooled);

}  // namespace vantora

/*
 * Ties a pooled enemy's root to the components of its child and carries it from spawn to return.
 * On a template, OnCreate looks those components up and registers a pool with EnemyManager.
 * SpawnEnemy then switches on an enemy from that pool, and LateUpdateInternal advances its path
 * and then its AI. DeactivateEnemy undoes the spawn: it takes the enemy off the active list,
 * resets its body and hides it, ready to be used again.
 */
#include "game/enemies/enemy_info.h"

#include "engine/animation/animation.h"
#include "engine/physics/body.h"
#include "engine/world/type.h"
#include "game/core/layers.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/progress/stats.h"

namespace vantora {

VANTORA_COMPONENT(EnemyInfo);

void EnemyInfo::Describe(Type<EnemyInfo>& type) {
  type.Field("enemy_cnt", &EnemyInfo::enemy_cnt)
      .Field("enemy_type", &EnemyInfo::enemy_type)
      .Field("camera_collider_obj", &EnemyInfo::camera_collider_obj)
      .Field("child_obj", &EnemyInfo::child_obj)
      .Copied("m_spline_controller", &EnemyInfo::m_spline_controller)
      .Copied("m_child_animation", &EnemyInfo::m_child_animation)
      .Copied("m_child_destroyable", &EnemyInfo::m_child_destroyable)
      .Copied("m_ai_controller_spline", &EnemyInfo::m_ai_controller_spline)
      .Copied("m_permanent_rigid_body", &EnemyInfo::m_permanent_rigid_body)
      .Watch("m_enemy_ix", &EnemyInfo::m_enemy_ix)
      .Message("DeactivateEnemy", &EnemyInfo::DeactivateEnemy);
}

void EnemyInfo::OnCreate() {
  // The copies that a pool makes come after the manager has set s_creating_instances, so they stop
  // here and register no pool of their own. They depend on the fields that Describe marks as
  // Copied.
  if (EnemyManager::s_creating_instances || !child_obj || enemy_cnt <= 0) return;
  m_spline_controller = child_obj->Get<SplineControllerEx>();
  m_ai_controller_spline = child_obj->Get<ai_controller_spline>();
  m_child_animation = child_obj->Get<Animation>();
  m_child_destroyable = child_obj->Get<destroyable>();
  // Noted before any crash can add a body, so that ResetBody can tell the two kinds apart.
  m_permanent_rigid_body = child_obj->Get<Body>();
  EnemyManager::GetInstance()->CreateEnemyArray(enemy_cnt, *this, enemy_type);
}

void EnemyInfo::PrefabInit() {
  if (m_ai_controller_spline) m_ai_controller_spline->PrefabInit();
  if (m_child_destroyable) m_child_destroyable->PrefabInit();
}

void EnemyInfo::InternalInit(EnemyInfo& prefab) {
  if (m_child_destroyable) m_child_destroyable->InternalInit(prefab.m_child_destroyable);
  if (m_ai_controller_spline) m_ai_controller_spline->InternalInit();
}

Ref<EnemyInfo> EnemyInfo::SpawnEnemy() {
  // EnemyArray::CreateEnemyInstances sets m_enemy_array when the manager starts, so a call before
  // that gives none.
  if (!m_enemy_array) return nullptr;
  const Ref<EnemyInfo> enemy = m_enemy_array->SpawnEnemy();
  // The pool reads a switched-off root as free, so this is also what marks a reused enemy as
  // taken.
  if (enemy) enemy->GetObject().SetActive(true);
  return enemy;
}

void EnemyInfo::DeactivateEnemy() {
  if (m_ai_controller_spline) {
    m_ai_controller_spline->RemoveFromEnemyList();
    ReturnRiders();
  }
  // The index is cleared as it is handed over. A second call then skips the manager, where the old
  // index could by now belong to another enemy.
  if (m_enemy_ix != -1) EnemyManager::GetInstance()->DeactivateEnemy(std::exchange(m_enemy_ix, -1));
  ResetBody();
  GetObject().SetActive(false);
  // While the child hangs on a carrier's pin, switching off this root does not reach it. Bringing
  // it back under the root hides it too.
  Unpin();
}

// Left on their pins they would stay on the active list, unseen, until this carrier's next flight.
void EnemyInfo::ReturnRiders() {
  for (const Object* pin : m_ai_controller_spline->pin_list) {
    if (!pin) continue;
    // Each rider's DeactivateEnemy moves its child off the pin, so the loop walks a snapshot and
    // not the changing list of children.
    for (const Object* rider : pin->ChildrenSnapshot()) {
      const Ref<SplineControllerEx> path = rider->Get<SplineControllerEx>();
      if (path && path->m_enemy_info && path->m_enemy_info != this) path->m_enemy_info->DeactivateEnemy();
    }
  }
}

void EnemyInfo::ResetBody() {
  const Ref<Body> body = child_obj ? child_obj->Get<Body>() : nullptr;
  if (!body) return;
  // A body that was added during the flight is removed. One that the child had from the start is
  // kept and put back to kinematic, without gravity.
  if (!m_permanent_rigid_body) return Destroy(body);
  body->kinematic = true;
  body->use_gravity = false;
  body->interpolate = false;
}

void EnemyInfo::Unpin() {
  if (child_obj && !child_obj->IsWithin(GetObject())) child_obj->SetParent(&GetObject());
}

void EnemyInfo::LateUpdateInternal() {
  if (m_spline_controller) m_spline_controller->UpdateInternal();
  if (m_ai_controller_spline) m_ai_controller_spline->LateUpdateInternal();
}

bool EnemyInfo::IsAirplane() const { return m_child_destroyable && m_child_destroyable->is_plane; }

// Judged by the child's layer at the time of the call, not by enemy_type.
bool EnemyInfo::IsFriend() const { return child_obj && child_obj->Layer() == kLayerPlayer; }

void EnemyInfo::IncrementKilledCounter() const { Stats::StatsEnemyKilled(enemy_type); }

void EnemyInfo::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().Parent()) problems.push_back("an enemy template must be a top-level object");
  if (!child_obj || !child_obj->Get<SplineControllerEx>()) {
    return problems.push_back("child_obj must name the child that has the SplineControllerEx");
  }
  const Ref<destroyable> hull = child_obj->Get<destroyable>();
  if (!hull) return;
  if (hull->deactivate_on_destroy || hull->deactivate_on_destroy_recursive) {
    problems.push_back("the child must not deactivate on destroy: a spawn only switches the root back on");
  }
  // A kill is counted through on_spawned_destroyed or through an enemy_type other than NONE, and
  // exactly one of them must apply. The two sides are equal when both do (true and true) or
  // neither does (false and false). Friends are exempt.
  if (!IsFriend() && hull->on_spawned_destroyed == (hull->enemy_type != eEnemyType::NONE)) {
    problems.push_back(hull->on_spawned_destroyed
                           ? "each kill would count twice: leave the destroyable's enemy_type NONE"
                           : "no kill would count: set the destroyable's on_spawned_destroyed");
  }
}

void RemoveFromPlay(Object& enemy, EnemyInfo* pooled) {
  if (pooled && enemy.Parent()) {
    pooled->DeactivateEnemy();
  } else {
    enemy.SetActive(false);
  }
}

}  // namespace vantora

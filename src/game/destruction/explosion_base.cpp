/*
 * Keeps one shared instance for each explosion source and offers an explosion that plays a random
 * choice from a list. CreatePrefabInstance finds the instance in a table common to the whole
 * program, and ClearStaticData quiets those instances without removing them from it.
 * ExplosionRandomList passes each blast on to whatever Pick returns, so two blasts may reach
 * different choices.
 */
#include "game/destruction/explosion_base.h"

#include "engine/base/class_state.h"
#include "engine/math/random.h"
#include "engine/world/type.h"
#include "game/combat/shared_instances.h"

namespace vantora {

namespace {

SharedInstances<ExplosionBase> s_explosion_instance_list;

}  // namespace

VANTORA_COMPONENT(ExplosionBase);
VANTORA_CLASS_STATE(ExplosionBase, ClassState::Reset(Lasting::kScene, &ExplosionBase::ClearStaticData));

void ExplosionBase::Describe(Type<ExplosionBase>& type) {
  type.Message("OnExplosionSelf", &ExplosionBase::OnExplosionSelf)
      .Message("DeactivateLightsAll", &ExplosionBase::DeactivateLightsAll);
}

Ref<ExplosionBase> ExplosionBase::CreatePrefabInstance(ExplosionBase* source) {
  return s_explosion_instance_list.Of(source);
}

void ExplosionBase::ClearStaticData() {
  for (const auto& slot : s_explosion_instance_list.Slots()) {
    if (!slot.instance) continue;
    // Lights go first by hand, since the routines that would switch them off are stopped next.
    slot.instance->DeactivateLightsAll();
    slot.instance->StopAllCoroutinesMy();
  }
}

VANTORA_COMPONENT(ExplosionRandomList);

void ExplosionRandomList::Describe(Type<ExplosionRandomList>& type) {
  type.Base<ExplosionBase>()
      .Field("explosion_list", &ExplosionRandomList::explosion_list)
      .Field("particle_instanced", &ExplosionRandomList::particle_instanced);
}

void ExplosionRandomList::OnCreate() {
  for (Ref<ExplosionBase>& choice : explosion_list) ShareExplosion(choice);
}

Ref<ExplosionBase> ExplosionRandomList::Pick() const {
  if (explosion_list.empty()) return nullptr;
  // Int leaves out its upper end: three entries give 0, 1 or 2. An empty list never gets here.
  return explosion_list[Random().Int(0, static_cast<int>(explosion_list.size()))];
}

void ExplosionRandomList::OnExplosion(Vec3 position) { PlayExplosionAt(Pick(), position); }

void ExplosionRandomList::OnExplosion(Vec3 position, Quat rotation) {
  if (ExplosionBase* choice = Pick()) choice->OnExplosion(position, rotation);
}

void ExplosionRandomList::OnExplosion(Object& attach_to) {
  if (ExplosionBase* choice = Pick()) choice->OnExplosion(attach_to);
}

void ExplosionRandomList::OnExplosionSelf() {
  if (ExplosionBase* choice = Pick()) choice->OnExplosionSelf();
}

void ExplosionRandomList::DeactivateLightsAll() {
  // Reaches all choices, because Pick leaves no record of which one played.
  for (ExplosionBase* choice : explosion_list) {
    if (choice) choice->DeactivateLightsAll();
  }
}

void ExplosionRandomList::StopAllCoroutinesMy() {
  for (ExplosionBase* choice : explosion_list) {
    if (choice) choice->StopAllCoroutinesMy();
  }
}

}  // namespace vantora

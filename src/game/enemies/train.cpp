/*
 * Hands one clip, start time and speed to a row of wagons, and derails those behind a destroyed
 * one. `OnSetAttackInfo` takes the values from the spawner and then plays them through
 * `OnPlayAnimation`, which can also be sent alone to use the fields as they stand.
 */
#include "game/enemies/train.h"

#include "engine/animation/animation.h"
#include "engine/physics/body.h"
#include "engine/world/type.h"
#include "game/enemies/attack_spline.h"
#include "game/scripting/anim_speed_set.h"

namespace vantora {
namespace {

// Physics takes the wagon over from the clip: it stops being kinematic and starts to fall.
void Derail(const Object& wagon) {
  if (const Ref<Body> body = wagon.Get<Body>()) {
    body->kinematic = false;
    body->use_gravity = true;
    body->interpolate = true;
  }
  if (const Ref<AnimSpeedSet2> starter = wagon.Get<AnimSpeedSet2>()) starter->OnDestroyMy();
}

}  // namespace

VANTORA_COMPONENT(Train);

void Train::Describe(Type<Train>& type) {
  type.Field("anim_speed", &Train::anim_speed)
      .Field("anim_time", &Train::anim_time)
      .Field("child_list", &Train::child_list)
      .Message("OnSetAttackInfo", &Train::OnSetAttackInfo)
      .Message("OnPlayAnimation", &Train::OnPlayAnimation)
      .Message("OnChildDestroyed", &Train::OnChildDestroyed);
}

void Train::OnSetAttackInfo(Ref<Object> spawner) {
  GetObject().SetActive(true);
  const Ref<attack_spline> attack = spawner ? spawner->Get<attack_spline>() : nullptr;
  // Without an attack the train is active but isn't started here.
  if (!attack) return;
  anim_speed = attack->anim_speed;
  anim_time = attack->anim_start_time;
  for (const Object* wagon : child_list) {
    const Ref<Animation> animation = wagon ? wagon->Get<Animation>() : nullptr;
    // Such a wagon is given no new clip, yet is still started below if it has a starter.
    if (!animation || !attack->anim_clip) continue;
    animation->AddClip(*attack->anim_clip, attack->anim_clip->Name());
    animation->clip = attack->anim_clip;
  }
  OnPlayAnimation();
}

void Train::OnPlayAnimation() {
  for (const Object* wagon : child_list) {
    const Ref<AnimSpeedSet2> starter = wagon ? wagon->Get<AnimSpeedSet2>() : nullptr;
    if (!starter) continue;
    starter->SetAnimInfo(anim_time, anim_speed);
    starter->OnPlayAnimation();
  }
}

void Train::OnChildDestroyed(Ref<Object> wagon) {
  bool behind = false;
  for (const Object* other : child_list) {
    if (!other) continue;
    if (behind) Derail(*other);
    // Set after the test, so the destroyed wagon itself isn't derailed: if the second of four is
    // lost, the third and fourth go. A wagon that isn't in the list derails none.
    behind |= other == wagon;
  }
}

}  // namespace vantora

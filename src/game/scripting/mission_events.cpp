/*
 * Turns a run of an object into a call on the mission or the player. Handlers first check that
 * their component is enabled and that the singleton they are about to use exists, so an event in a
 * scene without it does nothing. The weapon, tail gunner and tutorial events also look at the
 * current state to choose between calls, and the tutorial event can start a routine that the
 * player controller supplies.
 */
#include "game/scripting/mission_events.h"

#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/tail_gunner_controller.h"

namespace vantora {

VANTORA_COMPONENT(EventMissionVictory);

void EventMissionVictory::Describe(Type<EventMissionVictory>& type) {
  type.Field("bonus_delay", &EventMissionVictory::bonus_delay)
      .Field("bonus_transform", &EventMissionVictory::bonus_transform)
      .Field("spawn_bonus", &EventMissionVictory::spawn_bonus)
      .Field("victory_delay", &EventMissionVictory::victory_delay)
      .Message("OnRunEvent", &EventMissionVictory::OnRunEvent);
}

void EventMissionVictory::OnRunEvent() {
  if (IsEnabled() && globals::s_instance)
    globals::s_instance->MissionVictory(bonus_delay, bonus_transform, spawn_bonus, victory_delay);
}

VANTORA_COMPONENT(EventPlayerPlaneVisible);

void EventPlayerPlaneVisible::Describe(Type<EventPlayerPlaneVisible>& type) {
  type.Field("player_plane_visible", &EventPlayerPlaneVisible::player_plane_visible)
      .Message("OnRunEvent", &EventPlayerPlaneVisible::OnRunEvent);
}

void EventPlayerPlaneVisible::OnRunEvent() {
  if (IsEnabled() && player_controller::s_instance)
    player_controller::s_instance->ActivatePlaneModel(player_plane_visible);
}

VANTORA_COMPONENT(EventPlayerWeapon);

void EventPlayerWeapon::Describe(Type<EventPlayerWeapon>& type) {
  type.Field("main_cannon_active", &EventPlayerWeapon::main_cannon_active)
      .Message("OnRunEvent", &EventPlayerWeapon::OnRunEvent);
}

void EventPlayerWeapon::OnRunEvent() {
  const Ref<player_controller> player = player_controller::s_instance;
  // A missing player gives a null plane, so the one test of plane below covers both, and player
  // can be used after it.
  const Ref<PlayerPlaneModel> plane = player ? player->GetActivePlaneModel() : nullptr;
  if (!IsEnabled() || !plane) return;
  // Switching off is unconditional, but switching on gives way to an exclusive weapon: while one
  // is active the run changes nothing.
  if (!main_cannon_active) {
    plane->DeactivateMainOrEventWeapon();
  } else if (!player->IsSomeExclusiveWeaponActive()) {
    plane->ActivateMainOrEventWeapon();
  }
}

VANTORA_COMPONENT(EventTailGunner);

void EventTailGunner::Describe(Type<EventTailGunner>& type) {
  type.Field("action", &EventTailGunner::action)
      .Field("screen_fade", &EventTailGunner::screen_fade)
      .Message("OnRunEvent", &EventTailGunner::OnRunEvent);
}

void EventTailGunner::OnRunEvent() {
  const Ref<player_controller> player = player_controller::s_instance;
  if (!IsEnabled() || !player || !TailGunnerController::s_instance) return;
  if (action == TailGunnerAction::TG_START) {
    // Stops without a fade before either kind of start, so that a start during a running gunner
    // section begins anew.
    player->DeactivateTailGunner();
    if (screen_fade) {
      player->ActivateTailGunnerScreenFade();
    } else {
      player->ActivateTailGunner();
    }
  } else if (TailGunnerController::s_instance->GetObject().IsActiveSelf()) {
    // Reached only while the controller's object is active, so a stop with no gunner at work plays
    // no fade.
    if (screen_fade) {
      player->DeactivateTailGunnerScreenFade();
    } else {
      player->DeactivateTailGunner();
    }
  }
}

VANTORA_COMPONENT(EventTutorial);

void EventTutorial::Describe(Type<EventTutorial>& type) {
  type.Field("tutorial_action", &EventTutorial::tutorial_action)
      .Field("text_id", &EventTutorial::text_id)
      .Field("activate_object", &EventTutorial::activate_object)
      .Field("tutorial_root", &EventTutorial::tutorial_root)
      .Message("OnRunEvent", &EventTutorial::OnRunEvent);
}

void EventTutorial::OnRunEvent() {
  if (!IsEnabled()) return;
  // Handled before the s_tutorial test because it is the one action that matters outside the
  // tutorial; inside it, the action does nothing.
  if (tutorial_action == TutorialActionType::TA_INIT_TUTORIAL) {
    if (!globals::s_tutorial && tutorial_root) tutorial_root->SetActive(false);
    return;
  }
  if (!globals::s_tutorial) return;
  if (tutorial_action == TutorialActionType::TA_ACTIVATE_OBJECT) {
    if (activate_object) activate_object->SetActive(true);
  } else if (player_controller::s_instance) {
    // Any action but the two above arrives here, TA_NONE included, and its meaning is left to the
    // player controller. This component starts the routine, which ties the step to this object.
    StartRoutine(player_controller::s_instance->StartTutorialActionCR(tutorial_action, text_id));
  }
}

}  // namespace vantora

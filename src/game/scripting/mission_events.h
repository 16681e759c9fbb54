#pragma once

#include "game/scripting/event_base.h"
#include "game/scripting/text_id.h"
#include "game/scripting/tutorial_action_type.h"

// Events that act on the player and on the mission as a whole.

namespace vantora {

/// Wins the mission. Only the first run in a scene counts; both delays are seconds from it.
class EventMissionVictory : public EventBase {
 public:
  static void Describe(Type<EventMissionVictory>& type);

  float bonus_delay = 5;
  Ref<Object> bonus_transform;  ///< Where the pickups burst out; without it, in front of the camera.
  bool spawn_bonus = true;
  float victory_delay = 10;

  void OnRunEvent();
};

/// A hidden plane neither fires nor can be hurt.
class EventPlayerPlaneVisible : public Component {
 public:
  static void Describe(Type<EventPlayerPlaneVisible>& type);

  bool player_plane_visible = true;

  void OnRunEvent();
};

class EventPlayerWeapon : public Component {
 public:
  static void Describe(Type<EventPlayerWeapon>& type);

  bool main_cannon_active = true;

  void OnRunEvent();
};

VANTORA_ENUM(TailGunnerAction, TG_START, TG_STOP);

class EventTailGunner : public EventBase {
 public:
  static void Describe(Type<EventTailGunner>& type);

  TailGunnerAction action = TailGunnerAction::TG_START;
  bool screen_fade = true;

  void OnRunEvent();
};

/// A step of the tutorial. Its object must stay active until the step has ended.
class EventTutorial : public Component {
 public:
  static void Describe(Type<EventTutorial>& type);

  TutorialActionType tutorial_action = TutorialActionType::TA_NONE;
  TextID text_id = TextID::TEXT_NONE;
  Ref<Object> activate_object;  ///< For `TA_ACTIVATE_OBJECT`.
  Ref<Object> tutorial_root;    ///< `TA_INIT_TUTORIAL` switches it off when this is not the tutorial.

  void OnRunEvent();
};

}  // namespace vantora

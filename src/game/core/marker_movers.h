#pragma once

#include "engine/world/component.h"

// Each of these sits on a marker, and takes another object to the marker's pose and back.

namespace vantora {

/// Slides an object to the marker as soon as it starts, stopping a frame short, and then switches the marker off.
class PositionLerp : public Component {
 public:
  static void Describe(Type<PositionLerp>& type);

  Ref<Object> animated_object;
  float anim_length = 1;  ///< Seconds.

  void StartMovement() { MoveTo(GetObject().Position()); }
  void InvertMovement() { MoveTo(m_default_start); }

  void OnStart() override;
  void OnFrame() override;

 private:
  void MoveTo(Vec3 end);

  Vec3 m_default_start;
  Vec3 m_start;
  Vec3 m_end;
  float m_time = 0;
};

/// Moves and turns an object exactly onto the marker when it is told to.
class PositionLerpCr : public Component {
 public:
  static void Describe(Type<PositionLerpCr>& type);

  Ref<Object> animated_object;
  float anim_length = 1;  ///< Seconds.
  bool on_awake = false;  ///< Starts by itself.
  bool change_position = true;
  bool change_rotation = false;
  bool smooth = false;  ///< Eases in and out.

  void StartMovement() { MoveTo(GetObject().Position(), GetObject().Rotation()); }
  void InvertMovement() { MoveTo(m_default_position, m_default_rotation); }

  void OnCreate() override;

 private:
  void MoveTo(Vec3 position, Quat rotation);
  Routine MoveCR(Vec3 end_position, Quat end_rotation);

  Vec3 m_default_position;
  Quat m_default_rotation;
  RoutineHandle m_movement;
};

/// Eases an object into the marker's rotation as soon as it starts, and then switches the marker off.
class RotationSlerp : public Component {
 public:
  static void Describe(Type<RotationSlerp>& type);

  Ref<Object> animated_object;
  float anim_length = 1;  ///< Seconds.

  void StartMovement() { Turn(m_default_start, GetObject().Rotation()); }
  void InvertMovement() { Turn(GetObject().Rotation(), m_default_start); }

  void OnStart() override;
  void OnFrame() override;

 private:
  void Turn(Quat start, Quat end);

  Quat m_default_start;
  Quat m_start;
  Quat m_end;
  float m_time = 0;
};

}  // namespace vantora

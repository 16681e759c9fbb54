#pragma once

#include "engine/math/curve.h"
#include "engine/world/component.h"

// Small components that adjust an object's pose in every frame.

namespace vantora {

/// Turns its object towards a target.
class LookAtTargetMy : public Component {
 public:
  static void Describe(Type<LookAtTargetMy>& type);

  float smooth = 1;  ///< How fast it follows; 0 is at once. Anything else also keeps it level.
  int axis_xyz = 0;  ///< Anything but 0 keeps it level.
  Ref<Object> target_transform;
  bool target_player = false;

  void OnDestroyMy() { m_alive = false; }
  /// Shares its messages with `rotator`, but goes on turning.
  void StopRotation() {}

  void OnStart() override;
  void OnFrame() override;

 private:
  bool m_alive = false;
};

/// Rolls an object along a curve of degrees over seconds.
class RotationCurve : public Component {
 public:
  static void Describe(Type<RotationCurve>& type);
  RotationCurve();

  Ref<Object> animated_object;
  Curve curve;  ///< By default from 0 at 0 to 10 at 10.
  float anim_time = 0;

  void OnFrame() override;
};

/// Banks and pitches with the player's plane.
class RotationFromPlayer : public Component {
 public:
  static void Describe(Type<RotationFromPlayer>& type);

  Ref<Object> m_transform;  ///< Its own object if none.

  void OnEnable() override;
  void OnLateFrame() override;
};

/// Pins world coordinates and angles: those that are not 0 here.
class PositionRotationSet : public Component {
 public:
  static void Describe(Type<PositionRotationSet>& type);

  Vec3 set_pos;
  Vec3 set_rot;

  void OnLateFrame() override;
};

/// Drifts.
class position_shift : public Component {
 public:
  static void Describe(Type<position_shift>& type);

  Vec3 pos_shift;  ///< World units a second.

  void OnFrame() override;
};

/// Points its x axis at a target and stretches that far.
class ScaleToTarget : public Component {
 public:
  static void Describe(Type<ScaleToTarget>& type);

  Ref<Object> target;
  bool target_player = false;
  float scale_ratio = 0.0054f;  ///< Scale for each unit of distance.

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  Vec3 m_applied;
};

/// Keeps a shadow object under its own, at a fixed height.
class Shadow : public Component {
 public:
  static void Describe(Type<Shadow>& type);

  Ref<Object> shadow;
  Vec3 shadow_pos;  ///< Only y counts.

  void OnSpawn() { SetEnabled(true); }
  void OnDestroyMy();

  void OnLateFrame() override;
};

/// Shifts its object within its parent by the parent's speed.
class SpeedPositionOffset : public Component {
 public:
  static void Describe(Type<SpeedPositionOffset>& type);

  float offset_dumping = 1;  ///< The share of the offset that is lost in a second.
  Vec3 axis_weight{0, 0, 1};
  Vec3 offset_min;
  Vec3 offset_max{0, 0, 50};

  void OnStart() override;
  void OnLateFrame() override;

 private:
  Ref<Object> m_parent;
  Vec3 m_parent_position;
  Vec3 m_speed;
  Vec3 m_offset;
};

}  // namespace vantora

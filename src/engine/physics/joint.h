#pragma once

#include <memory>

#include "engine/world/component.h"

class btRigidBody;
class btTypedConstraint;
struct btJointFeedback;

namespace vantora {

class Body;

/// Ties this object's body to another, or to the world, as they stand at the next physics step. It destroys itself,
/// and sends "OnJointBreak", when it has to pull harder than a limit allows.
class Joint : public Component {
 public:
  static void Describe(Type<Joint>& type);
  Joint();
  ~Joint() override;

  Ref<Body> connected_body;  ///< None ties it to the world.
  Vec3 anchor;               ///< In this object's space, as the axis is.
  Vec3 axis = kRight;
  float break_force = kInfinity;  ///< 0 in either limit breaks it at the next step.
  float break_torque = kInfinity;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Simulation;

  /// The two frames are at the anchor, with x along the axis.
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const Mat4& own_frame, btRigidBody& other,
                                                            const Mat4& other_frame) const;

  std::unique_ptr<btTypedConstraint> m_constraint;
  std::unique_ptr<btJointFeedback> m_strain;
};

/// Turns freely about the axis. A plain `Joint` does not move at all.
class HingeJoint : public Joint {
 public:
  static void Describe(Type<HingeJoint>& type);

 private:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const Mat4& own_frame, btRigidBody& other,
                                                    const Mat4& other_frame) const override;
};

/// Twists about the axis and swings away from it, within limits in degrees: a link of a rope.
class SwingTwistJoint : public Joint {
 public:
  static void Describe(Type<SwingTwistJoint>& type);

  float low_twist_limit = -20;
  float high_twist_limit = 70;
  float swing_limit = 40;

 private:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, const Mat4& own_frame, btRigidBody& other,
                                                    const Mat4& other_frame) const override;
};

}  // namespace vantora

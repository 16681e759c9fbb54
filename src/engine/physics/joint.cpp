/*
 * Registers the joint components and builds the Bullet constraint for each kind. Enabling a joint
 * only puts it on the simulation's list; the constraint is made in a later physics step, when the
 * simulation calls `MakeConstraint` with both bodies and the joint's frame as seen from each.
 * Disabling takes it off the list and drops the constraint.
 */
#include "engine/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/body.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/simulation.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(Joint);
VANTORA_COMPONENT(HingeJoint);
VANTORA_COMPONENT(SwingTwistJoint);

void Joint::Describe(Type<Joint>& type) {
  type.Field("connected_body", &Joint::connected_body)
      .Field("anchor", &Joint::anchor)
      .Field("axis", &Joint::axis)
      .Field("break_force", &Joint::break_force)
      .Field("break_torque", &Joint::break_torque);
}

Joint::Joint() : m_strain(std::make_unique<btJointFeedback>()) {}

// Defined here because the header only declares the Bullet types, and destroying the members needs
// them complete.
Joint::~Joint() = default;

void Joint::OnEnable() { Simulation::Add(*this); }

void Joint::OnDisable() { Simulation::Remove(*this); }

std::unique_ptr<btTypedConstraint> Joint::MakeConstraint(btRigidBody& own, const Mat4& own_frame, btRigidBody& other,
                                                         const Mat4& other_frame) const {
  return std::make_unique<btFixedConstraint>(own, other, ToBullet(own_frame), ToBullet(other_frame));
}

void HingeJoint::Describe(Type<HingeJoint>& type) { type.Base<Joint>(); }

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own, const Mat4& own_frame,
                                                              btRigidBody& other, const Mat4& other_frame) const {
  // Bullet's hinge turns about z.
  const Mat4 z_along_x = PoseMatrix(kZero, FromToRotation(kForward, kRight));
  // Multiplied on the right, the turn is made within the joint's frame, so the anchor stays where
  // it is. Both frames get it, so they still line up when the hinge is made.
  return std::make_unique<btHingeConstraint>(own, other, ToBullet(own_frame * z_along_x),
                                             ToBullet(other_frame * z_along_x));
}

void SwingTwistJoint::Describe(Type<SwingTwistJoint>& type) {
  type.Base<Joint>()
      .Field("low_twist_limit", &SwingTwistJoint::low_twist_limit)
      .Field("high_twist_limit", &SwingTwistJoint::high_twist_limit)
      .Field("swing_limit", &SwingTwistJoint::swing_limit);
}

std::unique_ptr<btTypedConstraint> SwingTwistJoint::MakeConstraint(btRigidBody& own, const Mat4& own_frame,
                                                                   btRigidBody& other, const Mat4& other_frame) const {
  // Bullet's twist limit is the same both ways, so one frame is turned to the middle of the range.
  const Mat4 to_middle = PoseMatrix(kZero, AngleAxis((low_twist_limit + high_twist_limit) / 2, kRight));
  auto joint =
      std::make_unique<btConeTwistConstraint>(own, other, ToBullet(own_frame), ToBullet(other_frame * to_middle));
  // With the default limits of -20 and 70, the middle is 25 degrees and the limit 45 either way,
  // which spans the same 90 degrees.
  joint->setLimit(swing_limit * kDegToRad, swing_limit * kDegToRad,
                  (high_twist_limit - low_twist_limit) / 2 * kDegToRad);
  return joint;
}

}  // namespace vantora

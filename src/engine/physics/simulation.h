#pragma once

// Private to the engine.

namespace vantora {

struct BodyProxy;
class Joint;

/// The physics step.
///
/// Bullet's world holds only the dynamic bodies and, for the length of one step, the solid colliders next to them. So a
/// scene's thousands of colliders cost nothing while no body tumbles among them.
class Simulation {
 public:
  static void Add(BodyProxy& body);
  static void Remove(BodyProxy& body);
  /// Takes it out of Bullet's world until the next step, and lets go of its joints.
  static void Withdraw(BodyProxy& body);
  static void Add(Joint& joint);
  static void Remove(Joint& joint);

  static void Step();
  static void ShowBodies();

 private:
  static void Tie(Joint& joint);
  static void Untie(Joint& joint);
  static void MoveBodies();
  static void BreakJoints();
};

}  // namespace vantora

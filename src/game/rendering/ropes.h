#pragma once

#include "engine/world/component.h"

namespace vantora {

class Body;
class LineRenderer;
class Material;
class PhysicsMaterial;
class TubeRenderer;

/// A chain of bodies that swing on each other.
class Rope : public Component {
 public:
  static void Describe(Type<Rope>& type);

  float ropeWidth = 0.5f;
  float resolution = 0.5f;  ///< Segments for each unit of length; only `RopeLine` reads it.
  float ropeDrag = 0.1f;
  float ropeMass = 0.5f;
  bool startRestrained = true;
  bool endRestrained = false;
  bool useMeshCollision = false;  ///< `RopeLine` collides as its tube, instead of as a ball at each joint.
  Vec3 swingAxis = kUp;
  float lowTwistLimit = 0;  ///< Degrees, as the other limits are.
  float highTwistLimit = 0;
  float swing1Limit = 20;

 protected:
  Ref<Body> AddBody(Object& link) const;
  /// `along` is the rope's direction there, in the world.
  void Tie(Object& link, Ref<Body> to, Vec3 along) const;

  std::vector<Ref<Object>> joints;
};

/// A rope from its object to `target`, drawn as a tube.
class RopeLine : public Rope {
 public:
  static void Describe(Type<RopeLine>& type);

  Ref<Object> target;
  Ref<Material> material;
  int radialSegments = 6;

  void OnCreate() override;
  void OnLateFrame() override;
  void OnDestroy() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void CreateTube(int segments);
  void CreateJoints(int segments);

  std::vector<Vec3> segmentPos;
  Ref<TubeRenderer> m_tube;
};

/// A wire through its object's children, drawn by the object's `LineRenderer`. It costs nothing until its owner is
/// destroyed, and then its far end falls.
class RopeLineStatic : public Rope {
 public:
  static void Describe(Type<RopeLineStatic>& type);
  RopeLineStatic() { ropeWidth = 5; }

  bool physical_on_start = false;
  Ref<PhysicsMaterial> physic_material;  ///< Of its capsules, if set.

  void OnDestroyMy();

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void AddCapsule(Object& link, const Object& towards, float length) const;

  Ref<LineRenderer> m_line_renderer;
};

}  // namespace vantora

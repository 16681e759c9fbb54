#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/math/geometry.h"
#include "engine/world/layer_mask.h"

namespace vantora {

class Collider;
class Object;

struct RayHit {
  Ref<Collider> collider;
  Ref<Object> object;  ///< The collider's own, not its body's.
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

/// Two solid colliders have begun to touch.
struct Contact {
  Ref<Collider> other;
  Vec3 point;
  Vec3 normal;  ///< Points away from the other collider.
  Vec3 relative_velocity;
};

/// Queries on the running colliders, triggers included, as they are at this moment. None of them allocates once the
/// caller's list has grown. A ray ignores a collider that it starts in.
class Physics {
 public:
  static constexpr Vec3 kGravity{0, -9.81f, 0};

  /// The nearest hit. `hit` is left alone on a miss.
  static bool CastRay(const Ray& ray, float length, LayerMask mask, RayHit& hit);
  /// Replaces the contents of `hits`: one for each collider, nearest first.
  static void CastRayAll(const Ray& ray, float length, LayerMask mask, std::vector<RayHit>& hits);
  /// Replaces the contents of `colliders`.
  static void OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Ref<Collider>>& colliders);
  static bool AnyInSphere(Vec3 center, float radius, LayerMask mask);

  /// Whether bodies and triggers on two layers meet. All do, unless content/settings/physics.json lists those that
  /// do: [{"layer": 10, "meets": [9, 12]}, ...].
  static void SetLayersMeet(int a, int b, bool meet);
  static LayerMask LayersMetBy(int layer);
  /// Reads that file's text as the game does, for the baker to stop at what the game would refuse. Throws
  /// `ContentError`.
  static void ReadLayerSettings(const std::string& json, const std::string& file);
};

}  // namespace vantora

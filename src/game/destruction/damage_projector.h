#pragma once

#include <optional>

#include "engine/physics/physics.h"

namespace vantora {

struct DamageProjectorInfo {
  Vec3 start_pos;
  Vec3 end_pos;
  float line_length = 0;
  RayHit raycast_hit;
};

/// Moves points along the camera's line of sight onto the flight plane, where the fighting happens.
class DamageProjector {
 public:
  /// Nothing if the line of sight misses the plane.
  static std::optional<Vec3> TryProjectPoint(Vec3 position);
  /// The position itself if it does.
  static Vec3 DamageProjectPoint(Vec3 position) { return TryProjectPoint(position).value_or(position); }
  static void DamageProjectLine(DamageProjectorInfo& line);
  /// Projects the line and casts a ray along it.
  static bool DamageProjectRaycast(DamageProjectorInfo& line, LayerMask mask);
};

/// The game camera's forward direction, made level.
Vec3 CameraHeading();

/// Where the ray meets the plane, if it does.
std::optional<Vec3> Intersect(const Ray& ray, const Plane& plane);

}  // namespace vantora

/*
 * Carries points along the line of sight to the flight plane, and casts damage rays between points
 * moved that way.
 */
#include "game/destruction/damage_projector.h"

#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {

std::optional<Vec3> Intersect(const Ray& ray, const Plane& plane) {
  float distance = 0;
  return plane.Cast(ray, distance) ? std::optional(ray.At(distance)) : std::nullopt;
}

Vec3 CameraHeading() {
  const Object* camera = camera_movement::s_camera_transform;
  return camera ? Normalized(WithY(camera->Forward(), 0)) : kForward;
}

std::optional<Vec3> DamageProjector::TryProjectPoint(Vec3 position) {
  const Vec3 camera = camera_movement::s_camera_pos;
  // With the camera at height 100 and a level plane at 50, a point at height 0 lands halfway to
  // the camera.
  return Intersect({camera, position - camera}, player_controller::s_player_plane);
}

void DamageProjector::DamageProjectLine(DamageProjectorInfo& line) {
  line.start_pos = DamageProjectPoint(line.start_pos);
  line.end_pos = DamageProjectPoint(line.end_pos);
}

bool DamageProjector::DamageProjectRaycast(DamageProjectorInfo& line, LayerMask mask) {
  // Overwrites the caller's end points; the length is measured afterwards because projecting
  // changes it.
  DamageProjectLine(line);
  line.line_length = Distance(line.start_pos, line.end_pos);
  return Physics::CastRay({line.start_pos, line.end_pos - line.start_pos}, line.line_length, mask, line.raycast_hit);
}

}  // namespace vantora

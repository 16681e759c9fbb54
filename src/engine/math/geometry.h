#pragma once

#include "engine/math/rotation.h"

namespace vantora {

struct Ray {
  Ray() = default;
  Ray(Vec3 from, Vec3 towards) : origin(from), direction(Normalized(towards)) {}

  Vec3 At(float distance) const { return origin + direction * distance; }

  Vec3 origin;
  Vec3 direction;  ///< Of length 1, or zero.
};

/// The points p with Dot(normal, p) + offset = 0.
struct Plane {
  Plane() = default;
  Plane(Vec3 facing, Vec3 point) : normal(Normalized(facing)), offset(-Dot(normal, point)) {}

  float SignedDistance(Vec3 point) const { return Dot(normal, point) + offset; }
  /// Meets the plane from either side. Fails when parallel (distance 0) or behind (distance negative).
  bool Cast(const Ray& ray, float& distance) const;

  Vec3 normal;
  float offset = 0;
};

/// A box along the axes.
struct Bounds {
  static Bounds FromCorners(Vec3 low, Vec3 high) { return {(low + high) * 0.5f, (high - low) * 0.5f}; }

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.f; }
  bool Contains(Vec3 point) const;
  bool Intersects(const Bounds& other) const;
  Vec3 ClosestPoint(Vec3 point) const;
  void Enclose(Vec3 point);
  void Enclose(const Bounds& other);
  /// The box around this one after `matrix` has moved it.
  Bounds Transformed(const Mat4& matrix) const;

  Vec3 center;
  Vec3 extents;  ///< Half the size.
};

struct Rect {
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

}  // namespace vantora

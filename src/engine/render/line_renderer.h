#pragma once

#include <span>

#include "engine/render/renderer.h"

namespace vantora {

/// A ribbon that faces the camera. The texture's u runs from its start to its end, and v across it.
class RibbonRenderer : public Renderer {
 public:
  static void Describe(Type<RibbonRenderer>& type);

  float start_width = 1;
  float end_width = 1;
  Color start_color;
  Color end_color;

  Bounds WorldBounds() const override;

 protected:
  /// In world space, from the start; good until the next call on any ribbon.
  virtual std::span<const Vec3> WorldPoints() const = 0;
  void BuildShape(const Viewpoint& viewpoint, Mesh& shape) const override;
};

/// A ribbon through given points.
class LineRenderer : public RibbonRenderer {
 public:
  static void Describe(Type<LineRenderer>& type);

  std::vector<Vec3> points{kZero, kForward};
  bool world_space = true;

  int PointCount() const { return static_cast<int>(points.size()); }
  void SetPointCount(int count);
  /// An index out of range is ignored.
  void SetPoint(int index, Vec3 point);

 protected:
  bool HasShape() const override { return points.size() >= 2; }
  std::span<const Vec3> WorldPoints() const override;
};

/// A ribbon along the way that its object came; it starts at the object.
class TrailRenderer : public RibbonRenderer {
 public:
  static void Describe(Type<TrailRenderer>& type);
  /// After everything that moves objects late.
  static constexpr int kLateRank = 1000;

  float time = 1;          ///< Seconds that a point lasts.
  float min_distance = 1;  ///< Between points.
  bool emitting = true;

  void Clear() { m_marks.clear(); }
  int PointCount() const { return static_cast<int>(m_marks.size()); }

  void OnLateFrame() override;

 protected:
  bool HasShape() const override { return !m_marks.empty(); }
  std::span<const Vec3> WorldPoints() const override;

 private:
  struct Mark {
    Vec3 position;
    double made_at;
  };

  std::vector<Mark> m_marks;  ///< Oldest first.
};

/// A round tube through points in world space. The texture's u runs around it and v along it.
class TubeRenderer : public Renderer {
 public:
  static void Describe(Type<TubeRenderer>& type);

  struct TubeVertex {
    Vec3 point;
    float radius = 1;
    Color color;
  };

  std::vector<TubeVertex> vertices;
  int cross_segments = 3;
  bool use_mesh_collision = false;  ///< Keeps a capsule collider along each stretch.

  void SetPoints(std::span<const Vec3> points, float radius, Color color);
  Bounds WorldBounds() const override;

 protected:
  Ref<Material> DefaultMaterial() const override;
  bool HasShape() const override { return vertices.size() >= 2 && cross_segments >= 2; }
  void BuildShape(const Viewpoint& viewpoint, Mesh& shape) const override;

 private:
  void FitColliders();

  std::vector<Ref<Object>> m_stretches;
};

}  // namespace vantora

#pragma once

#include "bake/levels/layout.h"
#include "bake/models/surface.h"

namespace vantora::bake {

/// The world's y where a level's heights are 0.
inline constexpr float kGroundY = -175;

struct Road {
  enum Kind { kRoad, kStreet, kTrack, kRail };

  Recipe recipe;
  Kind kind;
  Color color;
  std::vector<Path> paths;
};

/// The shape of a level's ground: its relief, the roads graded into that, and the waters dug out of both.
class Terrain {
 public:
  /// Meshes and textures are cut along lines this far apart.
  static constexpr float kChunk = 256;

  explicit Terrain(const Description& description);
  Terrain(const Terrain&) = delete;

  const Grid& GetGrid() const { return m_heights.GetGrid(); }
  /// Above `kGroundY`, the beds of the waters included.
  const Field& Heights() const { return m_heights; }
  float WaterLevel() const { return m_water_level; }
  bool IsWater(Vec2 point) const { return m_heights.At(point) < m_water_level; }
  /// The world's y of the ground or water as it is drawn.
  float SurfaceY(Vec2 point) const { return kGroundY + m_surface.At(point); }

  Layout& GetLayout() { return m_layout; }
  const std::vector<Road>& Roads() const { return m_roads; }

  /// In world space, with waters as flat ground. Texture coordinates are left to the caller.
  const Surface& VisibleMesh() const { return m_mesh; }
  /// Coarser, and with the beds of the waters.
  Surface CollisionMesh() const;

 private:
  void Shape(const Recipe& relief);
  Road ReadRoad(const Recipe& recipe);
  void Grade(Path& path, bool flatten);
  Field Dig(const Recipe& water);
  void Erode(float depth);
  void BuildMesh(float tolerance);

  Field m_heights;
  Field m_surface;
  Layout m_layout;
  float m_water_level;
  std::vector<Road> m_roads;
  Surface m_mesh;
};

}  // namespace vantora::bake

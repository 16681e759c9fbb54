#pragma once

#include "bake/levels/scatter.h"
#include "engine/render/image.h"

namespace vantora::bake {

/// A piece of a landscape that is culled and drawn by itself, in world space.
struct Chunk {
  enum Kind { kGround, kWater, kScenery, kDetail };

  Kind kind;
  std::string name;
  Surface surface;
  int texture = -1;  ///< Which of the landscape's textures covers it.
};

/// All of a level that stands still.
class Landscape {
 public:
  Landscape(const Description& description, ModelLibrary& models);

  Terrain& GetTerrain() { return m_terrain; }
  Vec3 SunDirection() const { return m_sun_direction; }
  const std::vector<Chunk>& Chunks() const { return m_chunks; }
  /// One for each row of ground chunks, as JPEG files.
  const std::vector<std::string>& TextureFiles() const { return m_texture_files; }
  /// The same as pictures, but only where the ground was painted afresh: not for one that an earlier bake kept.
  const std::vector<Image>& Textures() const { return m_textures; }
  /// The props that are instances of templates.
  const std::vector<Prop>& Instances() const { return m_instances; }

 private:
  Chunk& ChunkAt(Chunk::Kind kind, Vec3 point, Vec2 size);
  void CutTextures(const Image& painting);
  void CutGround(int width, int height);
  void CutWater();
  void Merge(const Prop& prop);

  Terrain m_terrain;
  Vec3 m_sun_direction;
  bool m_seen_from_behind;
  std::vector<Chunk> m_chunks;
  std::map<std::array<int, 3>, std::size_t> m_chunk_indices;
  std::vector<Image> m_textures;
  std::vector<std::string> m_texture_files;
  std::vector<Prop> m_instances;
};

}  // namespace vantora::bake

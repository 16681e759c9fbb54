#pragma once

#include "engine/math/geometry.h"
#include "engine/render/gpu_handle.h"
#include "engine/render/image.h"
#include "engine/world/asset.h"

namespace vantora {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color32 color;
};

/// Triangles, whose corners run clockwise seen from the front. The path "planes/corsair" is the whole model, and
/// "planes/corsair#wing" one node of it, in the model's space.
///
/// To build one at run time: `Resources::Make<Mesh>(name)`, fill `vertices` and `indices`, and `Commit`. Clearing and
/// refilling it every frame allocates nothing once it has reached its size.
class Mesh : public Asset {
 public:
  static constexpr std::string_view kFolder = "models";
  static std::unique_ptr<Mesh> Load(const std::string& path);

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  /// Where in `indices` each part after the first begins. Part n is drawn with a renderer's material n.
  std::vector<std::uint32_t> part_starts;

  void Clear();
  /// Two triangles over the last four vertices, which run clockwise.
  void CloseQuad();
  /// Adds the triangles of `source` to the last part, moved by `matrix`.
  void Append(const Mesh& source, const Mat4& matrix);
  /// Call after changing it: works out the bounds and has it sent to the card again.
  void Commit();

  /// For one that is built once and only drawn, such as the merged scenery: it gives up `vertices` and `indices` once
  /// the card has them, keeping its bounds and the number of its indices.
  void KeepOnCardOnly() { m_card_only = true; }
  std::size_t IndexCount() const { return m_card_only && indices.empty() ? m_index_count : indices.size(); }

  const Bounds& LocalBounds() const { return m_bounds; }
  int PartCount() const { return static_cast<int>(part_starts.size()) + 1; }
  /// It came from a file, and so never changes.
  bool IsFixed() const { return m_fixed; }

 private:
  friend class GpuMesh;

  Bounds m_bounds;
  bool m_fixed = false;
  bool m_changed = true;
  bool m_card_only = false;
  std::size_t m_index_count = 0;
  GpuHandle m_gpu;
};

}  // namespace vantora

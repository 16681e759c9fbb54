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
///
/// One read from a file leaves its vertices and indices to the card once the card has them, as nothing on the CPU reads
/// most of them again; code that does read them calls `MakeReadable` first.
class Mesh : public Asset {
 public:
  static constexpr std::string_view kFolder = "models";
  static std::unique_ptr<Mesh> Load(const std::string& path);
  /// Frees the card's copies of the meshes from files that were not drawn in the last frames; each is read from its
  /// file again when it is next drawn. Replacing the scene does this before the next scene is read, so that what only
  /// the last one drew does not stay on the card under it.
  static void DropCardCopies();

  ~Mesh() override;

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
  std::size_t IndexCount() const { return m_left_to_card ? m_index_count : indices.size(); }
  /// For code that reads `vertices` and `indices` on the CPU: one from a file that left them to the card reads its file
  /// again. With `keep` it holds them from then on, as for a mesh collider, which reads them for as long as it lasts,
  /// or for code that changes them, after which they are no longer what the file holds.
  void MakeReadable(bool keep = false);
  /// For code that has read what it needed, such as a merge: one from a file that nothing holds lets its vertices and
  /// indices go, and reads its file again if it is drawn.
  void ReleaseData() { LeaveToCard(); }
  /// Whether `vertices` and `indices` are in memory now, rather than on the card alone.
  bool HoldsData() const { return !m_left_to_card; }

  bool IsOnCard() const { return m_gpu != nullptr; }
  const Bounds& LocalBounds() const { return m_bounds; }
  int PartCount() const { return static_cast<int>(part_starts.size()) + 1; }
  /// It came from a file, and so never changes.
  bool IsFixed() const { return m_fixed; }

 private:
  friend class GpuMesh;

  /// Once the card has them, unless code on the CPU holds them.
  void LeaveToCard();

  Bounds m_bounds;
  bool m_fixed = false;
  bool m_changed = true;
  bool m_card_only = false;
  bool m_held = false;  ///< Read on the CPU for good: see `MakeReadable`.
  bool m_left_to_card = false;
  std::size_t m_index_count = 0;
  std::int64_t m_drawn_in_frame = -1;
  GpuHandle m_gpu;
};

}  // namespace vantora

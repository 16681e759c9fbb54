#include "engine/render/mesh.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/model_reader.h"

namespace vantora {

std::unique_ptr<Mesh> Mesh::Load(const std::string& path) {
  const std::size_t mark = path.find('#');
  const std::string file = Resources::Locate(kFolder, path.substr(0, mark), {".glb"});
  if (file.empty()) return nullptr;
  auto mesh = std::make_unique<Mesh>();
  if (!ReadModel(file, mark == path.npos ? "" : path.substr(mark + 1), *mesh)) return nullptr;
  // Built by appending, so up to half of what it holds would be spare room, kept as long as the mesh.
  mesh->vertices.shrink_to_fit();
  mesh->indices.shrink_to_fit();
  mesh->Commit();
  mesh->m_fixed = true;
  return mesh;
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  part_starts.clear();
}

void Mesh::CloseQuad() {
  const auto first = static_cast<std::uint32_t>(vertices.size() - 4);
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::Append(const Mesh& source, const Mat4& matrix) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  const glm::mat3 linear(matrix);
  const float volume = glm::determinant(linear);
  const glm::mat3 for_normals = volume == 0 ? linear : glm::transpose(glm::inverse(linear));
  for (const Vertex& vertex : source.vertices) {
    vertices.push_back(
        {TransformPoint(matrix, vertex.position), Normalized(for_normals * vertex.normal), vertex.uv, vertex.color});
  }
  const int turn = volume < 0 ? 1 : 0;
  for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
    const std::uint32_t* corners = &source.indices[i];
    indices.insert(indices.end(), {first + corners[0], first + corners[1 + turn], first + corners[2 - turn]});
  }
}

void Mesh::Commit() {
  Vec3 low = vertices.empty() ? kZero : vertices[0].position;
  Vec3 high = low;
  for (const Vertex& vertex : vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  m_bounds = Bounds::FromCorners(low, high);
  m_changed = true;
}

}  // namespace vantora

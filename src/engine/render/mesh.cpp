#include "engine/render/mesh.h"

#include <fmt/core.h>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/model_reader.h"
#include "engine/world/clock.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

// Meshes read from files, which can let the card's copy go and read the file again.
std::vector<Mesh*> s_from_files;

// A mesh drawn this recently is still in use, on the loading screen at least.
constexpr int kFramesStillInUse = 2;

const bool kDropsBetweenScenes = Frame::Hook(Phase::kSceneEnded, Mesh::DropCardCopies);

/// What the file holds, in place of what the mesh holds now.
void Read(const std::string& path, Mesh& mesh) {
  const std::size_t mark = path.find('#');
  const std::string file = Resources::Locate(Mesh::kFolder, path.substr(0, mark), {".glb"});
  mesh.Clear();
  if (file.empty() || !ReadModel(file, mark == path.npos ? "" : path.substr(mark + 1), mesh)) {
    throw ContentError(fmt::format("models/{}: gone since it was read", path));
  }
  // Built by appending, so up to half of what it holds would be spare room, kept as long as the mesh.
  mesh.vertices.shrink_to_fit();
  mesh.indices.shrink_to_fit();
}

}  // namespace

std::unique_ptr<Mesh> Mesh::Load(const std::string& path) {
  const std::size_t mark = path.find('#');
  const std::string file = Resources::Locate(kFolder, path.substr(0, mark), {".glb"});
  if (file.empty()) return nullptr;
  auto mesh = std::make_unique<Mesh>();
  if (!ReadModel(file, mark == path.npos ? "" : path.substr(mark + 1), *mesh)) return nullptr;
  mesh->vertices.shrink_to_fit();
  mesh->indices.shrink_to_fit();
  mesh->Commit();
  mesh->m_fixed = true;
  s_from_files.push_back(mesh.get());
  return mesh;
}

Mesh::~Mesh() {
  if (m_fixed) std::erase(s_from_files, this);
}

void Mesh::DropCardCopies() {
  for (Mesh* mesh : s_from_files) {
    if (!mesh->m_gpu || Clock::FrameCount() - mesh->m_drawn_in_frame <= kFramesStillInUse) continue;
    mesh->m_gpu.reset();
    mesh->m_changed = true;
  }
}

void Mesh::MakeReadable(bool keep) {
  m_held = m_held || keep;
  if (!std::exchange(m_left_to_card, false)) return;
  Read(Path(), *this);
}

void Mesh::LeaveToCard() {
  if (!m_card_only && (!m_fixed || m_held)) return;
  m_index_count = indices.size();
  m_left_to_card = true;
  vertices = {};
  indices = {};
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

/*
 * Converts models between loose triangles and binary glTF. For writing, the surface of each node
 * that has triangles is welded into an indexed mesh, whose arrays are appended to one shared
 * buffer and described by accessors. For reading, the engine's own model reader parses the file,
 * and its indices are spread out into separate triangles again.
 */
#include "bake/models/gltf.h"

#include <tiny_gltf.h>

#include <cstring>
#include <sstream>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/model_reader.h"

namespace vantora::bake {
namespace {

struct Indexed {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color32> colors;
  std::vector<std::uint32_t> indices;
};

/// In the file's space, with equal corners shared.
Indexed Weld(const Surface& surface) {
  constexpr Vec3 kFlip{-1, 1, 1};
  Indexed mesh;
  std::unordered_map<std::string, std::uint32_t> known;
  for (const Triangle& triangle : surface) {
    // Negating x mirrors the shape, so the corners are taken in reverse order to keep the faces
    // pointing outwards.
    for (const int i : {0, 2, 1}) {
      const Corner& corner = triangle.corners[i];
      // Compared as raw bytes, so it must have no padding, whose stray values would keep equal
      // corners apart. Scaling the normal by 0.1 makes its grid ten times coarser than that of the
      // positions.
      const struct {
        std::array<int, 3> position, normal;
        Vec2 uv;
        Color32 color;
      } key{GridKey(corner.position), GridKey(corner.normal * 0.1f), corner.uv, corner.color};
      // A new corner gets the present length of the arrays as its index, so all four must grow
      // together below.
      const auto [found, is_new] =
          known.try_emplace(std::string(reinterpret_cast<const char*>(&key), sizeof(key)), mesh.positions.size());
      mesh.indices.push_back(found->second);
      if (!is_new) continue;
      mesh.positions.push_back(corner.position * kFlip);
      mesh.normals.push_back(corner.normal * kFlip);
      mesh.uvs.emplace_back(corner.uv.x, 1 - corner.uv.y);
      mesh.colors.push_back(corner.color);
    }
  }
  return mesh;
}

template <class T>
int AddAccessor(tinygltf::Model& file, const std::vector<T>& values, int component_type, int type) {
  // Buffer 0 must exist by now. Nothing is padded, so offsets stay aligned only while every
  // element is a multiple of four bytes long.
  std::vector<unsigned char>& data = file.buffers[0].data;
  tinygltf::BufferView& view = file.bufferViews.emplace_back();
  view.buffer = 0;
  view.byteOffset = data.size();
  view.byteLength = values.size() * sizeof(T);
  view.target = type == TINYGLTF_TYPE_SCALAR ? TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER : TINYGLTF_TARGET_ARRAY_BUFFER;
  data.resize(data.size() + view.byteLength);
  std::memcpy(&data[view.byteOffset], values.data(), view.byteLength);

  tinygltf::Accessor& accessor = file.accessors.emplace_back();
  accessor.bufferView = std::ssize(file.bufferViews) - 1;
  accessor.componentType = component_type;
  accessor.normalized = component_type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  accessor.type = type;
  accessor.count = values.size();
  // Also the accessor's own index, because views and accessors are only ever added in pairs.
  return accessor.bufferView;
}

tinygltf::Primitive AddPrimitive(tinygltf::Model& file, const Indexed& mesh) {
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  primitive.attributes["POSITION"] =
      AddAccessor(file, mesh.positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
  Vec3 low(kInfinity), high(-kInfinity);
  for (const Vec3 position : mesh.positions) low = glm::min(low, position), high = glm::max(high, position);
  // The format demands these bounds for positions. They must be set before the next `AddAccessor`,
  // while `back()` is still the accessor of the positions.
  file.accessors.back().minValues = {low.x, low.y, low.z};
  file.accessors.back().maxValues = {high.x, high.y, high.z};
  primitive.attributes["NORMAL"] = AddAccessor(file, mesh.normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
  primitive.attributes["COLOR_0"] =
      AddAccessor(file, mesh.colors, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4);
  // Leaves out coordinates that are all the same, as they place no picture. Reading the first one
  // needs a mesh that is not empty, which `WriteGlb` sees to.
  if (std::ranges::count(mesh.uvs, mesh.uvs[0]) != std::ssize(mesh.uvs)) {
    primitive.attributes["TEXCOORD_0"] = AddAccessor(file, mesh.uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2);
  }
  primitive.indices = AddAccessor(file, mesh.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR);
  return primitive;
}

}  // namespace

std::string WriteGlb(const Model& model) {
  tinygltf::Model file;
  file.asset.version = "2.0";
  file.asset.generator = "vantora-bake";
  file.buffers.emplace_back();
  file.scenes.emplace_back();
  file.defaultScene = 0;
  for (const auto& [name, surface] : model.nodes) {
    if (surface.empty()) continue;
    tinygltf::Node& node = file.nodes.emplace_back();
    node.name = name;
    node.mesh = std::ssize(file.meshes);
    // Nodes and meshes are added in step, so the index of the mesh is that of the node too.
    file.scenes[0].nodes.push_back(node.mesh);
    file.meshes.emplace_back().primitives.push_back(AddPrimitive(file, Weld(surface)));
  }
  std::ostringstream stream;
  tinygltf::TinyGLTF().WriteGltfSceneToStream(&file, stream, /*prettyPrint=*/false, /*writeBinary=*/true);
  return std::move(stream).str();
}

Surface ReadGlb(const std::string& file) {
  Mesh mesh;
  ReadModel(file, "", mesh);
  Surface surface(mesh.indices.size() / 3);
  for (std::size_t i = 0; i < surface.size() * 3; ++i) {
    const Vertex& vertex = mesh.vertices[mesh.indices[i]];
    surface[i / 3].corners[i % 3] = {vertex.position, vertex.normal, vertex.uv, vertex.color.ToColor()};
  }
  // Triangles without area have no direction, and normalizing their facing later would divide by
  // zero.
  std::erase_if(surface, [](const Triangle& triangle) { return triangle.Facing() == kZero; });
  return surface;
}

}  // namespace vantora::bake

/*
 * Reads a binary glTF file into one mesh. It walks the scene's nodes from the roots, multiplying
 * matrices on the way down, and gathers the triangles of the wanted nodes by material; each
 * material then becomes one part of the mesh. Bad offsets, indices and names of attributes surface
 * as `std::out_of_range`, from the checks here or from `at`, and `ReadModel` turns them into a
 * `ContentError` that names the file.
 */
#include "engine/render/model_reader.h"

#include <cstring>
#include <map>
#include <numeric>

#include <tiny_gltf.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/mesh.h"

namespace vantora {
namespace {

// Roots are at depth 0. A node that is its own descendant would otherwise recurse until the stack
// ran out.
constexpr int kMaxNesting = 64;

/// One accessor's elements, checked to lie inside their buffer.
class Elements {
 public:
  // Keeps a reference to the accessor and a pointer into the buffer, so the model must outlive it.
  // An accessor without a buffer view has -1 there, which `at` refuses.
  Elements(const tinygltf::Model& model, int index) : m_accessor(model.accessors.at(index)) {
    const tinygltf::BufferView& view = model.bufferViews.at(m_accessor.bufferView);
    const std::vector<unsigned char>& bytes = model.buffers.at(view.buffer).data;
    m_stride = m_accessor.ByteStride(view);
    m_width = tinygltf::GetNumComponentsInType(m_accessor.type);
    m_number_size = tinygltf::GetComponentSizeInBytes(m_accessor.componentType);
    const std::size_t first = view.byteOffset + m_accessor.byteOffset;
    // The order counts: `Count() - 1` would wrap at zero, and a count beyond the buffer's size is
    // refused before it is multiplied. The last element needs only its own numbers, not a whole
    // stride: 3 positions of 12 bytes, 32 apart, take 2 * 32 + 12 = 76 bytes. More than 4
    // components would overrun the `Vec4` in `Vector`.
    if (m_stride <= 0 || m_width > 4 || Count() == 0 || Count() > bytes.size() || first > bytes.size() ||
        first + (Count() - 1) * m_stride + m_width * m_number_size > bytes.size()) {
      throw std::out_of_range("an accessor lies outside its buffer");
    }
    m_data = bytes.data() + first;
  }

  std::size_t Count() const { return m_accessor.count; }

  std::uint32_t Integer(std::size_t element, int component = 0) const {
    if (element >= Count()) throw std::out_of_range("an attribute is too short");
    std::uint32_t value = 0;
    // Copied because the bytes may not be aligned. Shorter numbers leave the upper bytes zero, and
    // a float comes out as its bits, for `Vector` to convert.
    std::memcpy(&value, m_data + element * m_stride + component * m_number_size, std::min(m_number_size, 4));
    return value;
  }

  /// Integers count as 0..1, and what the element lacks as 1.
  Vec4 Vector(std::size_t element) const {
    const bool is_float = m_accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    // A colour byte of 51 becomes 51 / 255 = 0.2.
    const float top = m_number_size == 1 ? 0xff : 0xffff;
    Vec4 vector(1);
    for (int i = 0; i < m_width; ++i) {
      const std::uint32_t bits = Integer(element, i);
      vector[i] = is_float ? std::bit_cast<float>(bits) : static_cast<float>(bits) / top;
    }
    return vector;
  }

 private:
  const tinygltf::Accessor& m_accessor;
  const unsigned char* m_data = nullptr;
  int m_stride = 0;
  int m_width = 0;
  int m_number_size = 0;
};

Mat4 LocalMatrix(const tinygltf::Node& node) {
  // A node has either a matrix or separate translation, rotation and scale; the matrix goes first.
  if (node.matrix.size() == 16) return Mat4(glm::make_mat4(node.matrix.data()));
  const auto vector = [](const std::vector<double>& v, Vec3 fallback) {
    return v.size() == 3 ? Vec3(v[0], v[1], v[2]) : fallback;
  };
  const std::vector<double>& q = node.rotation;
  // The file stores x, y, z, w, while the constructor takes w first.
  const Quat rotation = q.size() == 4 ? Quat(glm::dquat(q[3], q[0], q[1], q[2])) : kNoRotation;
  return PoseMatrix(vector(node.translation, kZero), rotation, vector(node.scale, kOne));
}

void ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, Mesh& mesh) {
  // The positions settle how many vertices there are. A shorter attribute then throws in
  // `Integer`, and a longer one has its surplus ignored. Without normals, all point up.
  mesh.vertices.resize(Elements(model, primitive.attributes.at("POSITION")).Count(), {.normal = kUp});
  const auto read = [&](const char* attribute, auto store) {
    const auto found = primitive.attributes.find(attribute);
    if (found == primitive.attributes.end()) return;
    const Elements elements(model, found->second);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) store(mesh.vertices[i], elements.Vector(i));
  };
  read("POSITION", [](Vertex& vertex, Vec4 v) { vertex.position = Vec3(v); });
  read("NORMAL", [](Vertex& vertex, Vec4 v) { vertex.normal = Vec3(v); });
  // glTF counts v from the top of the picture, but row 0 of an `Image` is the bottom one, so 0.25
  // becomes 0.75.
  read("TEXCOORD_0", [](Vertex& vertex, Vec4 v) { vertex.uv = {v.x, 1 - v.y}; });
  read("COLOR_0", [](Vertex& vertex, Vec4 v) { vertex.color = Color{v.x, v.y, v.z, v.w}; });

  if (primitive.indices < 0) {
    mesh.indices.resize(mesh.vertices.size());
    std::iota(mesh.indices.begin(), mesh.indices.end(), 0);
    return;
  }
  const Elements indices(model, primitive.indices);
  for (std::size_t i = 0; i < indices.Count(); ++i) {
    mesh.indices.push_back(indices.Integer(i));
    // `Append` offsets indices without checking them, so a bad one has to be stopped here.
    if (mesh.indices.back() >= mesh.vertices.size()) throw std::out_of_range("an index names no vertex");
  }
}

struct NodeWalk {
  void Visit(int index, const Mat4& parent_matrix, bool wanted, int depth) {
    if (depth > kMaxNesting) throw std::out_of_range("its nodes form a loop");
    const tinygltf::Node& node = model.nodes.at(index);
    const Mat4 matrix = parent_matrix * LocalMatrix(node);
    // Passed on by value: a named node brings everything below it, while its siblings stay out.
    // Unwanted nodes are still walked, as their matrices place the wanted ones in the model's
    // space.
    wanted = wanted || node.name == node_name;
    found = found || wanted;
    if (wanted && node.mesh >= 0) {
      for (const tinygltf::Primitive& primitive : model.meshes.at(node.mesh).primitives) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;
        Mesh piece;
        ReadPrimitive(model, primitive, piece);
        // The map sorts by material, so materials 2 and 5 become parts 0 and 1. Primitives without
        // a material have -1 and come first.
        parts[primitive.material].Append(piece, matrix);
      }
    }
    for (const int child : node.children) Visit(child, matrix, wanted, depth + 1);
  }

  const tinygltf::Model& model;
  const std::string& node_name;
  std::map<int, Mesh> parts;
  bool found = false;
};

tinygltf::Model Parse(const std::string& file) {
  tinygltf::TinyGLTF reader;
  // Pictures come from materials, never from the model.
  reader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                           void*) { return true; },
                        nullptr);
  tinygltf::Model model;
  std::string error;
  std::string warning;
  if (!reader.LoadBinaryFromFile(&model, &error, &warning, file)) throw std::out_of_range(error);
  return model;
}

}  // namespace

bool ReadModel(const std::string& file, const std::string& node_name, Mesh& mesh) {
  try {
    const tinygltf::Model model = Parse(file);
    NodeWalk walk{model, node_name};
    // Appending through a mirror turns the triangles round as well.
    const Mat4 mirror = PoseMatrix(kZero, kNoRotation, {-1, 1, 1});
    // A file that names no default scene has -1 here and gets its first scene.
    for (const int root : model.scenes.at(std::max(0, model.defaultScene)).nodes) {
      walk.Visit(root, mirror, node_name.empty(), 0);
    }
    for (const auto& [material, part] : walk.parts) {
      // The first part has no entry, as it starts at 0: parts of 300 and 60 indices give a single
      // start, 300. This counts on `mesh` arriving empty.
      if (!mesh.indices.empty()) mesh.part_starts.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
      mesh.Append(part, Mat4());
    }
    // False when no node has the name, in which case the mesh has gained nothing.
    return walk.found;
  } catch (const std::out_of_range& fault) {
    throw ContentError(file + ": damaged model: " + fault.what());
  }
}

}  // namespace vantora

/*
 * Reads a material's JSON file into a plain record, then builds the material by calling its
 * setters for what the record holds. What is not set falls back to the shader's defaults, to which
 * the material keeps a pointer. The queue works alike: the material's own comes first, then the
 * shader's.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"
#include "engine/world/content_reader.h"

namespace vantora {
namespace {

template <class T>
struct NamedValue {
  static void Describe(Type<NamedValue>& type) {
    type.Field("name", &NamedValue::name).Field("value", &NamedValue::value);
  }

  std::string name;
  T value{};
};

struct NamedTexture {
  static void Describe(Type<NamedTexture>& type) {
    type.Field("name", &NamedTexture::name)
        .Field("value", &NamedTexture::value)
        .Field("scale", &NamedTexture::scale)
        .Field("offset", &NamedTexture::offset);
  }

  std::string name;
  Ref<Texture> value;
  Vec2 scale{1, 1};
  Vec2 offset;
};

struct MaterialFile {
  static void Describe(Type<MaterialFile>& type) {
    type.Field("shader", &MaterialFile::shader)
        .Field("queue", &MaterialFile::queue)
        .Field("keywords", &MaterialFile::keywords)
        .Field("color", &MaterialFile::color)
        .Field("texture", &MaterialFile::texture)
        .Field("floats", &MaterialFile::floats)
        .Field("colors", &MaterialFile::colors)
        .Field("vectors", &MaterialFile::vectors)
        .Field("textures", &MaterialFile::textures);
  }

  // These two mark a field that the file left alone. `Load` compares against them and then sets
  // nothing, so that the shader's own queue and colour stay in force.
  static constexpr auto kShadersQueue = static_cast<DrawQueue>(-1);
  static constexpr Color kShadersColor{-1, -1, -1, -1};

  Ref<Shader> shader;
  DrawQueue queue = kShadersQueue;
  std::vector<std::string> keywords;
  Color color = kShadersColor;
  Ref<Texture> texture;
  std::vector<NamedValue<float>> floats;
  std::vector<NamedValue<Color>> colors;
  std::vector<NamedValue<Vec4>> vectors;
  std::vector<NamedTexture> textures;
};

}  // namespace

// Gives null when there is no such file. A file that names no shader gets "lit".
std::unique_ptr<Material> Material::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".json"});
  if (file.empty()) return nullptr;
  MaterialFile read;
  ReadRecord(Resources::ReadFile(file), file, read);

  auto material = std::make_unique<Material>(read.shader ? read.shader : Resources::Load<Shader>("lit"));
  if (read.queue != MaterialFile::kShadersQueue) material->SetQueue(read.queue);
  if (read.color != MaterialFile::kShadersColor) material->SetMainColor(read.color);
  if (read.texture) material->SetMainTexture(read.texture);
  for (const std::string& keyword : read.keywords) material->EnableKeyword(keyword);
  // The named lists come after the main colour and texture and so win over them: a "_Color" entry
  // in `colors` replaces what `color` set, as both write the same value.
  for (const auto& [name, value] : read.floats) material->SetFloat(name, value);
  for (const auto& [name, value] : read.colors) material->SetColor(name, value);
  for (const auto& [name, value] : read.vectors) material->SetVector(name, value);
  for (const NamedTexture& texture : read.textures) {
    material->SetTexture(texture.name, texture.value);
    material->SetTextureScale(texture.name, texture.scale);
    material->SetTextureOffset(texture.name, texture.offset);
  }
  return material;
}

Material::Material(Ref<Shader> shader) { SetShader(shader); }

// The constructor takes only the path and the shader; `CopyFrom` brings the values, queue and
// keywords.
Ref<Material> Material::Clone() const {
  const Ref<Material> clone = Resources::Make<Material>(Path(), m_shader);
  clone->CopyFrom(*this);
  return clone;
}

void Material::CopyFrom(const Material& other) {
  // The cast assigns the values alone, so this material keeps its own identity as an asset, its
  // path included.
  static_cast<ShaderValues&>(*this) = other;
  m_shader = other.m_shader;
  m_queue = other.m_queue;
  m_keywords = other.m_keywords;
}

void Material::SetShader(Ref<Shader> shader) {
  m_shader = shader;
  // The fallback points into the shader itself, so it has to change whenever `m_shader` does.
  // Without a shader there is none.
  SetFallback(shader ? &shader->defaults : nullptr);
}

// The argument of `value_or` is worked out even when `m_queue` is set, so the test for a shader is
// needed either way.
DrawQueue Material::Queue() const { return m_queue.value_or(m_shader ? m_shader->queue : DrawQueue::Opaque); }

}  // namespace vantora

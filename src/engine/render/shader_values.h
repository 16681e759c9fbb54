#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/rotation.h"
#include "engine/world/message.h"

namespace vantora {

class Texture;

/// The name of a shader value or keyword, reduced to a number: at compile time for a literal.
using ShaderName = MessageName;

/// Values for shaders, by name. A draw looks in its renderer's block, then its material, then the globals, then the
/// shader's defaults; what is set nowhere is zero, the identity matrix or a white texture. Floats, vectors and colours
/// share their names. Setting a name again, also after `Clear`, allocates nothing.
class ShaderValues {
 public:
  void SetFloat(ShaderName name, float value) { SetVector(name, Vec4(value, 0, 0, 0)); }
  void SetColor(ShaderName name, Color value) { SetVector(name, value.ToVec4()); }
  void SetVector(ShaderName name, Vec4 value);
  void SetMatrix(ShaderName name, const Mat4& value);
  void SetTexture(ShaderName name, Ref<Texture> texture);
  /// A shader reads these two as `uniform vec4 NAME_Tiling`: the scale, then the offset.
  void SetTextureScale(ShaderName name, Vec2 scale);
  void SetTextureOffset(ShaderName name, Vec2 offset);

  float GetFloat(ShaderName name) const { return GetVector(name).x; }
  Color GetColor(ShaderName name) const;
  Vec4 GetVector(ShaderName name) const;
  Mat4 GetMatrix(ShaderName name) const;
  Ref<Texture> GetTexture(ShaderName name) const;
  Vec2 GetTextureScale(ShaderName name) const;
  Vec2 GetTextureOffset(ShaderName name) const;

  /// Set here or, for a material, among its shader's defaults.
  bool Has(ShaderName name) const;
  bool IsEmpty() const { return m_vectors.empty() && m_matrices.empty() && m_textures.empty(); }
  void Clear();

  struct TextureSlot {
    Ref<Texture> texture;
    Vec4 tiling{1, 1, 0, 0};
  };

  // By `ShaderName::Id`, in this set alone; null if it is not set.
  const Vec4* FindVector(std::uint64_t id) const { return Find(m_vectors, id); }
  const Mat4* FindMatrix(std::uint64_t id) const { return Find(m_matrices, id); }
  const TextureSlot* FindTexture(std::uint64_t id) const { return Find(m_textures, id); }

 protected:
  /// Answers for the names that are not set here. It must outlive this.
  void SetFallback(const ShaderValues* fallback) { m_fallback = fallback; }

 private:
  template <class T>
  using Table = std::vector<std::pair<std::uint64_t, T>>;

  template <class T>
  static const T* Find(const Table<T>& table, std::uint64_t id) {
    for (const auto& entry : table) {
      if (entry.first == id) return &entry.second;
    }
    return nullptr;
  }
  template <class T>
  static T& Slot(Table<T>& table, ShaderName name);

  Table<Vec4> m_vectors;
  Table<Mat4> m_matrices;
  Table<TextureSlot> m_textures;
  const ShaderValues* m_fallback = nullptr;
};

/// Values that one renderer lays over its materials.
using PropertyBlock = ShaderValues;

/// The values that every shader sees: `ShaderGlobals().SetFloat("_Name", 1)`.
ShaderValues& ShaderGlobals();

/// Switches that shaders test with `#ifdef`; each combination in use is compiled once.
class Keywords {
 public:
  using Set = std::uint64_t;

  /// For every shader.
  static void Switch(ShaderName keyword, bool on);
  static bool IsOn(ShaderName keyword);

  static Set Global();
  /// The keyword's place in a set. Throws on the 65th different one.
  static Set Bit(ShaderName keyword);
};

}  // namespace vantora

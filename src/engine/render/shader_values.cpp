/*
 * Stores shader values in lists of id and value, searched from the front, and the keywords that
 * are on for every shader in one 64-bit set. Setters go through `Slot`, which finds or adds an
 * entry; getters look in this set first, and for vectors and textures then ask the fallback, which
 * may have a fallback of its own. `Keywords::Bit` gives out a bit when a name is first used, even
 * if that is only a question to `IsOn`.
 */
#include "engine/render/shader_values.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/render/texture.h"

namespace vantora {
namespace {

Keywords::Set s_global_keywords = 0;

}  // namespace

// The reference points into the vector, so it holds only until another name is added or the set is
// cleared. A new texture entry starts with scale 1 and offset 0.
template <class T>
T& ShaderValues::Slot(Table<T>& table, ShaderName name) {
  for (auto& [id, value] : table) {
    if (id == name.Id()) return value;
  }
  return table.emplace_back(name.Id(), T()).second;
}

void ShaderValues::SetVector(ShaderName name, Vec4 value) { Slot(m_vectors, name) = value; }
void ShaderValues::SetMatrix(ShaderName name, const Mat4& value) { Slot(m_matrices, name) = value; }
void ShaderValues::SetTexture(ShaderName name, Ref<Texture> texture) { Slot(m_textures, name).texture = texture; }

void ShaderValues::SetTextureScale(ShaderName name, Vec2 scale) {
  Vec4& tiling = Slot(m_textures, name).tiling;
  // Keeps the offset in z and w: a scale of (2, 3) on a new entry gives (2, 3, 0, 0).
  tiling = Vec4(scale, tiling.z, tiling.w);
}

void ShaderValues::SetTextureOffset(ShaderName name, Vec2 offset) {
  Vec4& tiling = Slot(m_textures, name).tiling;
  tiling = Vec4(tiling.x, tiling.y, offset);
}

Color ShaderValues::GetColor(ShaderName name) const {
  const Vec4 value = GetVector(name);
  return {value.x, value.y, value.z, value.w};
}

Vec4 ShaderValues::GetVector(ShaderName name) const {
  const Vec4* value = FindVector(name.Id());
  return value ? *value : m_fallback ? m_fallback->GetVector(name) : Vec4();
}

Mat4 ShaderValues::GetMatrix(ShaderName name) const {
  const Mat4* value = FindMatrix(name.Id());
  return value ? *value : Mat4();
}

Ref<Texture> ShaderValues::GetTexture(ShaderName name) const {
  const TextureSlot* slot = FindTexture(name.Id());
  // An entry made only by setting scale or offset has no texture, so the fallback is still asked.
  return slot && slot->texture ? slot->texture : m_fallback ? m_fallback->GetTexture(name) : nullptr;
}

Vec2 ShaderValues::GetTextureScale(ShaderName name) const {
  const TextureSlot* slot = FindTexture(name.Id());
  return slot ? Vec2(slot->tiling) : Vec2(1);
}

Vec2 ShaderValues::GetTextureOffset(ShaderName name) const {
  const TextureSlot* slot = FindTexture(name.Id());
  return slot ? Vec2(slot->tiling.z, slot->tiling.w) : Vec2();
}

bool ShaderValues::Has(ShaderName name) const {
  return FindVector(name.Id()) || FindMatrix(name.Id()) || FindTexture(name.Id()) ||
         (m_fallback && m_fallback->Has(name));
}

// The fallback stays set.
void ShaderValues::Clear() {
  m_vectors.clear();
  m_matrices.clear();
  m_textures.clear();
}

ShaderValues& ShaderGlobals() {
  static ShaderValues globals;
  return globals;
}

// What the last case's drawing switched on and gave every shader. The bits of the keywords stay as they were given.
VANTORA_CLASS_STATE(Keywords, ClassState::Reset(Lasting::kProcess, [] {
                      s_global_keywords = 0;
                      ShaderGlobals().Clear();
                    }));

void Keywords::Switch(ShaderName keyword, bool on) {
  s_global_keywords = on ? s_global_keywords | Bit(keyword) : s_global_keywords & ~Bit(keyword);
}

bool Keywords::IsOn(ShaderName keyword) { return s_global_keywords & Bit(keyword); }

Keywords::Set Keywords::Global() { return s_global_keywords; }

Keywords::Set Keywords::Bit(ShaderName keyword) {
  static std::vector<std::uint64_t> known;
  auto found = std::ranges::find(known, keyword.Id());
  if (found == known.end()) {
    // Checked before the insertion, so the shift below is at most 63.
    if (known.size() == std::numeric_limits<Set>::digits) throw ContentError("there are too many shader keywords");
    found = known.insert(found, keyword.Id());
  }
  // The place in the list is the bit: the first three names get 1, 2 and 4. Names are not removed,
  // so a bit keeps its meaning.
  return Set{1} << (found - known.begin());
}

}  // namespace vantora

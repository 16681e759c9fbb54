#pragma once

#include <optional>

#include "engine/render/shader.h"

namespace vantora {

/// A shader and the values that it is drawn with, from content/materials/PATH.json. Writing to a loaded one changes
/// everything that uses it. Make one at run time with `Resources::Make<Material>(name, shader)`.
class Material : public Asset, public ShaderValues {
 public:
  static constexpr std::string_view kFolder = "materials";
  static std::unique_ptr<Material> Load(const std::string& path);

  explicit Material(Ref<Shader> shader);

  /// A run-time copy, which the caller destroys.
  Ref<Material> Clone() const;
  void CopyFrom(const Material& other);

  Ref<Shader> GetShader() const { return m_shader; }
  /// Keeps the values.
  void SetShader(Ref<Shader> shader);
  DrawQueue Queue() const;
  void SetQueue(DrawQueue queue) { m_queue = queue; }
  /// For this material, whatever the global keywords say.
  void EnableKeyword(ShaderName keyword) { m_keywords |= Keywords::Bit(keyword); }
  Keywords::Set OwnKeywords() const { return m_keywords; }

  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color color) { SetColor("_Color", color); }
  Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Ref<Texture> texture) { SetTexture("_MainTex", texture); }
  Vec2 MainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vec2 scale) { SetTextureScale("_MainTex", scale); }
  Vec2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vec2 offset) { SetTextureOffset("_MainTex", offset); }

 private:
  Ref<Shader> m_shader;
  std::optional<DrawQueue> m_queue;
  Keywords::Set m_keywords = 0;
};

}  // namespace vantora

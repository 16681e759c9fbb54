#pragma once

#include "engine/render/shader_values.h"
#include "engine/world/component.h"

// Firelight and lamps for scenery that is drawn with the shader "lit_dual".

namespace vantora {

class Material;
class Renderer;

/// Flickers the weight of the second light map for the whole scene, and scrolls the noise of its flames.
class DualLightmapCrossfade : public Component {
 public:
  static void Describe(Type<DualLightmapCrossfade>& type);

  float min_intensity = 0;
  float max_intensity = 1;
  float cross_fade_speed = 1;
  float u_shift = 1;
  float v_shift = 1;
  Ref<Texture> noise_texture;
  Ref<Texture> crossfade_texture;
  std::vector<Ref<Material>> materials_list;
  // Not read.
  float debug_intensity = 1;
  float debug_u = 0;
  float debug_v = 0;

  void OnStart() override;
  void OnFrame() override;

 private:
  Vec2 m_uv;
  float m_cross_fade = 0;
};

struct DualLightmapMaterialPair {
  static void Describe(Type<DualLightmapMaterialPair>& type);

  Ref<Material> normal_material;
  Ref<Material> dual_lm_material;
  Color dual_lm_color{0.75f, 0.5f, 0, 0.5f};
};

/// The scene's table of materials and their lamp-lit versions.
class DualLightmapMaterials : public Component {
 public:
  static void Describe(Type<DualLightmapMaterials>& type);

  static inline Ref<DualLightmapMaterials> s_instance;

  std::vector<DualLightmapMaterialPair> materials_list;

  Ref<Material> FindDualMaterial(const Material* normal) const;
  Ref<Material> FindNormalMaterial(const Material* dual) const;

  void OnCreate() override;
};

/// A lamp that lights only the renderers on its list. It goes out when its object is destroyed.
class DualLightmapVertexLight : public Component {
 public:
  static void Describe(Type<DualLightmapVertexLight>& type);

  Color color;  ///< Alpha is its strength.
  float radius = 10;
  bool dynamic = true;                ///< Otherwise it is applied once.
  bool set_global_color = false;      ///< Publishes only its colour, for every shader.
  bool use_shared_materials = false;  ///< Writes to the materials, and so to all that use them.
  bool use_dual_materials = false;    ///< Renderers with a `DualLightmapMaterials` version keep that one's colour.
  Ref<Texture> cookie_texture;
  float cookie_u_shift = 0;
  float cookie_v_shift = 0;
  float min_intensity = 0;
  float max_intensity = 1;
  float cross_fade_speed = 0;  ///< Of its flicker; 0 burns steadily.
  std::vector<Ref<Renderer>> renderers_list;
  // Not read.
  float collect_radius = 20;
  float cookie_debug_u = 0;
  float cookie_debug_v = 0;

  void OnDestroyMy();

  void OnStart() override;
  void OnFrame() override;

 private:
  bool CookieScrolls() const { return cookie_u_shift != 0 || cookie_v_shift != 0; }
  Vec4 Place(bool by_cookie) const;
  void FillBlock(Color light, Vec4 place);
  /// To the shared materials or to the renderers, as the switches say.
  void Shine(Color light, bool restore_normal_materials);

  std::vector<Ref<Material>> m_shared_materials_list;
  PropertyBlock material_property_block;
  float m_cross_fade = 0;
  Vec2 m_cookie_uv;
};

}  // namespace vantora

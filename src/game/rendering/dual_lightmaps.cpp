/*
 * Lights scenery by writing colours, positions and scrolling offsets for the dual light map shader
 * at three levels: shader globals, materials and single renderers. The crossfade component drives
 * the globals every frame, while a lamp picks its level from its switches, with the global colour
 * first, then shared materials, then its renderers. Lamps that use dual materials look up the
 * scene's table through its static instance, so the table has to be created before they shine.
 * Strength travels in a colour's alpha and is multiplied into the colour before it is written.
 */
#include "game/rendering/dual_lightmaps.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/world/type.h"
#include "game/rendering/effect_math.h"

namespace vantora {
namespace {

// Alpha acts as a strength of up to four times and is then set to 1. The default pair colour
// (0.75, 0.5, 0) with alpha 0.5 is doubled to (1.5, 1, 0); an alpha of 0.25 leaves the colour as
// it is.
Color LightColor(Color color) { return (color * (4 * color.a)).WithAlpha(1); }

/// The running value overshoots, so that the light rests at its limits for a while.
float FlickerWithin(float& running, float low, float high, float speed) {
  // The unclamped value is what carries over to the next frame. With limits 0 and 1 the targets
  // lie between -1 and 2, so a running value of 1.4 is shown as 1 until it drops below 1 again.
  running = Flickered(running, low - 1, high + 1, speed);
  return Clamp(running, low, high);
}

// Takes a material as well as a property block, so both ways of lighting write the same two
// values.
void SetLight(ShaderValues& values, Color light, Vec4 place) {
  values.SetColor("_QyrDualLMLightColor", light);
  values.SetVector("_QyrDualLMLightPos", place);
}

}  // namespace

VANTORA_COMPONENT(DualLightmapCrossfade);
VANTORA_COMPONENT(DualLightmapMaterials);
VANTORA_CLASS_STATE(DualLightmapMaterials, ClassState::StartingValues(DualLightmapMaterials::s_instance));
VANTORA_COMPONENT(DualLightmapVertexLight);

void DualLightmapCrossfade::Describe(Type<DualLightmapCrossfade>& type) {
  type.Field("min_intensity", &DualLightmapCrossfade::min_intensity)
      .Field("max_intensity", &DualLightmapCrossfade::max_intensity)
      .Field("cross_fade_speed", &DualLightmapCrossfade::cross_fade_speed)
      .Field("u_shift", &DualLightmapCrossfade::u_shift)
      .Field("v_shift", &DualLightmapCrossfade::v_shift)
      .Field("noise_texture", &DualLightmapCrossfade::noise_texture)
      .Field("crossfade_texture", &DualLightmapCrossfade::crossfade_texture)
      .Field("materials_list", &DualLightmapCrossfade::materials_list)
      .Field("debug_intensity", &DualLightmapCrossfade::debug_intensity)
      .Field("debug_u", &DualLightmapCrossfade::debug_u)
      .Field("debug_v", &DualLightmapCrossfade::debug_v);
}

void DualLightmapCrossfade::OnStart() {
  for (const Ref<Object>& child : GetObject().ChildrenSnapshot()) child->SetActiveRecursively(false);
  for (const Ref<Material>& material : materials_list) {
    // Worked out once at the start, so a later change of the main colour does not reach it. A
    // channel of 0.5 becomes 1.
    if (material) material->SetColor("_ColorDouble", material->MainColor() * Color::Grey(2));
  }
}

void DualLightmapCrossfade::OnFrame() {
  ShaderValues& shaders = ShaderGlobals();
  shaders.SetFloat("_LM_Dual_Crossfade", FlickerWithin(m_cross_fade, min_intensity, max_intensity, cross_fade_speed));
  // The offset wraps at 1: at a shift of 1 a second, 0.95 becomes 0.05 after a tenth of a second.
  // It therefore stays small however long the scene runs.
  m_uv = Scrolled(m_uv, Vec2(u_shift, v_shift));
  shaders.SetVector("_FlamesNoiseUVGlobal", Vec4(m_uv, 0, 0));
  shaders.SetTexture("_FlameNoiseTexGlobal", noise_texture);
  shaders.SetTexture("_LM_Dual_Crossfade_Texture", crossfade_texture);
}

void DualLightmapMaterialPair::Describe(Type<DualLightmapMaterialPair>& type) {
  type.Field("normal_material", &DualLightmapMaterialPair::normal_material)
      .Field("dual_lm_material", &DualLightmapMaterialPair::dual_lm_material)
      .Field("dual_lm_color", &DualLightmapMaterialPair::dual_lm_color);
}

void DualLightmapMaterials::Describe(Type<DualLightmapMaterials>& type) {
  type.Field("materials_list", &DualLightmapMaterials::materials_list);
}

void DualLightmapMaterials::OnCreate() {
  // The table created last is the one that lamps find.
  s_instance = this;
  for (const DualLightmapMaterialPair& pair : materials_list) {
    // The colour goes into the material itself, which is why lamps need not light renderers that
    // wear it.
    if (pair.dual_lm_material) pair.dual_lm_material->SetColor("_QyrDualLMLightColor", LightColor(pair.dual_lm_color));
  }
}

// The first matching pair wins, and null means that the material has no lamp-lit version.
Ref<Material> DualLightmapMaterials::FindDualMaterial(const Material* normal) const {
  for (const DualLightmapMaterialPair& pair : materials_list) {
    if (pair.normal_material == normal) return pair.dual_lm_material;
  }
  return nullptr;
}

Ref<Material> DualLightmapMaterials::FindNormalMaterial(const Material* dual) const {
  for (const DualLightmapMaterialPair& pair : materials_list) {
    if (pair.dual_lm_material == dual) return pair.normal_material;
  }
  return nullptr;
}

void DualLightmapVertexLight::Describe(Type<DualLightmapVertexLight>& type) {
  type.Field("color", &DualLightmapVertexLight::color)
      .Field("radius", &DualLightmapVertexLight::radius)
      .Field("dynamic", &DualLightmapVertexLight::dynamic)
      .Field("set_global_color", &DualLightmapVertexLight::set_global_color)
      .Field("use_shared_materials", &DualLightmapVertexLight::use_shared_materials)
      .Field("use_dual_materials", &DualLightmapVertexLight::use_dual_materials)
      .Field("cookie_texture", &DualLightmapVertexLight::cookie_texture)
      .Field("cookie_u_shift", &DualLightmapVertexLight::cookie_u_shift)
      .Field("cookie_v_shift", &DualLightmapVertexLight::cookie_v_shift)
      .Field("min_intensity", &DualLightmapVertexLight::min_intensity)
      .Field("max_intensity", &DualLightmapVertexLight::max_intensity)
      .Field("cross_fade_speed", &DualLightmapVertexLight::cross_fade_speed)
      .Field("renderers_list", &DualLightmapVertexLight::renderers_list)
      .Field("collect_radius", &DualLightmapVertexLight::collect_radius)
      .Field("cookie_debug_u", &DualLightmapVertexLight::cookie_debug_u)
      .Field("cookie_debug_v", &DualLightmapVertexLight::cookie_debug_v)
      .Message("OnDestroyMy", &DualLightmapVertexLight::OnDestroyMy);
}

// Prepares the materials for every kind of lamp. One that is not dynamic then applies its light
// once and switches itself off, so OnFrame never has to run for it.
void DualLightmapVertexLight::OnStart() {
  for (const Ref<Renderer>& renderer : renderers_list) {
    const Ref<Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    if (!material) continue;
    // This goes to the shared material, so the cookie also shows on renderers outside the list
    // that use it.
    if (cookie_texture) material->SetTexture("_QyrDualLMCookieTexture", cookie_texture);
    // A still cookie gets a zero offset here; a scrolling one gets its offset from the property
    // block in OnFrame.
    if (cookie_texture && !CookieScrolls()) material->SetVector("_QyrDualLMCookieUV", {});
    // Several renderers may share one material; listing it once saves writing the same light
    // repeatedly.
    if (use_shared_materials && std::ranges::count(m_shared_materials_list, material) == 0) {
      m_shared_materials_list.push_back(material);
    }
  }
  if (dynamic) return;
  if (set_global_color) {
    ShaderGlobals().SetColor("_QyrDualLMLightColor", LightColor(color));
  } else {
    Shine(LightColor(color), false);
  }
  SetEnabled(false);
}

void DualLightmapVertexLight::OnFrame() {
  // Flicker replaces the alpha of the public colour, so a strength set by hand lasts only while
  // the speed is 0.
  if (cross_fade_speed != 0) color.a = FlickerWithin(m_cross_fade, min_intensity, max_intensity, cross_fade_speed);
  const Color light = LightColor(color);
  if (set_global_color) return ShaderGlobals().SetColor("_QyrDualLMLightColor", light);
  if (use_shared_materials) return Shine(light, false);
  // Dual materials carry their own colour from the table, so there is nothing to update each
  // frame.
  if (use_dual_materials) return;

  FillBlock(light, Place(false));
  if (CookieScrolls()) {
    // FillBlock empties the block, so the offset must be added after it, on every frame.
    m_cookie_uv = Scrolled(m_cookie_uv, Vec2(cookie_u_shift, cookie_v_shift));
    material_property_block.SetVector("_QyrDualLMCookieUV", Vec4(m_cookie_uv, 0, 0));
  }
  for (const Ref<Renderer>& renderer : renderers_list) {
    if (renderer) renderer->SetPropertyBlock(material_property_block);
  }
}

// Puts the lamp out with a clear light and gives renderers their normal materials back. Switching
// off keeps the next OnFrame from lighting them again.
void DualLightmapVertexLight::OnDestroyMy() {
  Shine(kClear, true);
  SetEnabled(false);
}

// The fourth component is the inverse square of the radius, so the default 10 gives 0.01; with a
// cookie it is simply 1. The radius must not be 0 when it is used.
Vec4 DualLightmapVertexLight::Place(bool by_cookie) const {
  return {GetObject().Position(), by_cookie ? 1 : 1 / Square(radius)};
}

void DualLightmapVertexLight::FillBlock(Color light, Vec4 place) {
  material_property_block.Clear();
  SetLight(material_property_block, light, place);
}

void DualLightmapVertexLight::Shine(Color light, bool restore_normal_materials) {
  const Vec4 place = Place(cookie_texture != nullptr);
  // The light is written to the materials alone; the renderers' property blocks and the table stay
  // out of it.
  if (use_shared_materials) {
    for (const Ref<Material>& material : m_shared_materials_list) {
      if (material) SetLight(*material, light, place);
    }
    return;
  }
  const DualLightmapMaterials* table = DualLightmapMaterials::s_instance;
  // Without a table there is no telling which renderers wear a dual material, so none is touched.
  if (use_dual_materials && !table) return;
  FillBlock(light, place);
  for (const Ref<Renderer>& renderer : renderers_list) {
    if (!renderer) continue;
    // Looks up what the renderer wears now: a result means that it is showing a dual version. Such
    // a renderer gets no block, and swaps its material only when restoring; the others take the
    // light through the block.
    const Ref<Material> normal = use_dual_materials ? table->FindNormalMaterial(renderer->SharedMaterial()) : nullptr;
    if (!normal) renderer->SetPropertyBlock(material_property_block);
    if (normal && restore_normal_materials) renderer->SetSharedMaterial(normal);
  }
}

}  // namespace vantora

/*
 * Draws the pictures that flat water needs, a mirrored one from above the surface and a plain one
 * from below it. When a camera is about to draw the water, or a message asks for it, the water
 * kind checks that no water picture is already being drawn, saves and lowers the global settings,
 * prepares a texture and a helper camera, draws, and hands the texture to the material or to all
 * shaders. The texture must be prepared before the camera, which takes it as its target. Textures
 * and helpers are kept between frames until the component is disabled.
 */
#include "game/rendering/planar_water.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/core/layers.h"
#include "game/rendering/mirror_math.h"

namespace vantora {
namespace {

// Water is left out of both pictures, whatever layers are chosen, so a surface never appears in
// its own reflection.
constexpr LayerMask kNotWater = ~LayerMask::Of(kLayerWater);

struct Savings {
  bool point_lights = false;
  bool shadows = false;
  bool haze = false;
  bool height_fog = false;
};

/// For its lifetime, marks a water class as drawing and switches off what its pictures can do without.
class WaterDrawing {
 public:
  // The members below are initialised before this body runs, so they hold the settings as they
  // were before anything is switched off.
  WaterDrawing(bool& inside, Savings savings) : m_inside(inside) {
    m_inside = true;
    if (savings.point_lights) Quality::s_point_lights = 0;
    if (savings.shadows) Quality::s_shadow_distance = 0;
    if (savings.haze) Atmosphere::Current().fog = false;
    if (savings.height_fog) Keywords::Switch("QYR_FOG_ON", false);
  }

  // Restores every setting, changed or not, on whichever path the scope is left. The mark is
  // cleared last.
  ~WaterDrawing() {
    Quality::s_point_lights = m_point_lights;
    Quality::s_shadow_distance = m_shadow_distance;
    Atmosphere::Current().fog = m_haze;
    Keywords::Switch("QYR_FOG_ON", m_height_fog);
    m_inside = false;
  }

 private:
  bool& m_inside;
  int m_point_lights = Quality::s_point_lights;
  float m_shadow_distance = Quality::s_shadow_distance;
  bool m_haze = Atmosphere::Current().fog;
  bool m_height_fog = Keywords::IsOn("QYR_FOG_ON");
};

}  // namespace

VANTORA_COMPONENT(WaterQyr);
VANTORA_COMPONENT(WaterWyx);
VANTORA_COMPONENT(WaterWyx2);

void PlanarWater::Describe(Type<PlanarWater>& type) {
  type.Field("m_DisablePixelLights", &PlanarWater::m_DisablePixelLights)
      .Field("m_TextureSize", &PlanarWater::m_TextureSize)
      .Field("m_ClipPlaneOffset", &PlanarWater::m_ClipPlaneOffset)
      .Field("m_ReflectLayers", &PlanarWater::m_ReflectLayers)
      .Field("m_RefractLayers", &PlanarWater::m_RefractLayers);
}

void PlanarWater::OnDisable() {
  for (Pass* pass : {&m_reflection, &m_refraction}) {
    DestroyNow(pass->texture);
    // The list is emptied first and the helpers are destroyed from the detached copy, so the pass
    // keeps no entry for a camera that is going away.
    for (const Pass::Helper& helper : std::exchange(pass->helpers, {})) {
      if (helper.camera) Destroy(&helper.camera->GetObject());
    }
  }
}

// Remakes the texture only when it is gone or m_TextureSize differs from the size it was made for,
// so callers must set that field first. Returns true for a new texture, which tells the caller to
// pass it on to whoever holds the old one.
bool PlanarWater::PrepareTexture(Pass& pass, int width, int height) const {
  if (pass.texture && pass.made_for_size == m_TextureSize) return false;
  DestroyNow(pass.texture);
  pass.texture = Resources::Make<RenderTexture>(fmt::format("{}{}", pass.texture_name, m_id), width, height, 16);
  pass.made_for_size = m_TextureSize;
  return true;
}

Camera& PlanarWater::PrepareCamera(Pass& pass, Camera& viewer, const Camera* preset) const {
  // Some viewers last for only one frame, and hand their helper on.
  auto helper = std::ranges::find(pass.helpers, &viewer, [](const Pass::Helper& h) { return h.viewer.Get(); });
  // The search goes from the viewer's own helper to one whose viewer is gone, and only then to a
  // new entry. This keeps the list from growing with each short-lived viewer.
  if (helper == pass.helpers.end())
    helper = std::ranges::find_if(pass.helpers, [](const Pass::Helper& h) { return !h.viewer; });
  if (helper == pass.helpers.end()) helper = pass.helpers.emplace(helper);
  // Claims the entry, so that a reused helper no longer counts as free.
  helper->viewer = viewer;
  if (!helper->camera) {
    // A copied preset normally brings its own camera, hence the get-or-add below. The camera is
    // disabled because it must draw only when told to, not as part of the frame.
    const Ref<Object> object = preset ? preset->GetObject().Copy() : Object::Create("");
    object->SetName(fmt::format("{}{} for {}", pass.camera_name, m_id, viewer.Name()));
    helper->camera = object->GetOrAdd<Camera>();
    helper->camera->SetEnabled(false);
    object->SetActive(true);
  }

  Camera& camera = *helper->camera;
  // Repeated for every picture, so the helper follows changes in the viewer. It comes before the
  // other settings because it would overwrite them; for the same reason callers set background,
  // clear mode and layers only after this method returns.
  camera.CopyFrom(viewer);
  camera.SetAspect(viewer.Aspect());
  // The viewer may cover only part of the screen, but its picture must fill the whole texture.
  camera.viewport = {0, 0, 1, 1};
  camera.target = pass.texture;
  return camera;
}

void PlanarWater::DrawReflection(Camera& camera, const Camera& viewer, Vec3 normal, Ref<Shader> replacement,
                                 std::string_view tag) const {
  MirrorView(camera, viewer, PlanePoint(normal), normal);
  camera.culling_mask = m_ReflectLayers & kNotWater;
  const Vec3 eye = viewer.GetObject().Position();
  // The matrices are already set, so this moves only the object, to the mirrored eye. For level
  // water at height 0, an eye at height 5 goes to -5.
  camera.GetObject().SetPosition(TransformPoint(ReflectionMatrix(Plane(normal, PlanePoint(normal))), eye));
  // Turns the pitch over, so 30 degrees becomes -30, and keeps the other two angles.
  camera.GetObject().SetEuler(viewer.GetObject().Euler() * Vec3(-1, 1, 1));

  const bool was_inverted = Graphics::IsCullingInverted();
  // Mirroring reverses the winding of triangles, so front faces would be culled. The state is
  // flipped rather than set, which stays right if it was inverted already, and the old value is
  // put back after the draw.
  Graphics::SetInvertedCulling(!was_inverted);
  camera.DrawWithShader(replacement, tag);
  Graphics::SetInvertedCulling(was_inverted);
  camera.GetObject().SetPosition(eye);
}

void PlanarWater::DrawRefraction(Camera& camera, const Camera& viewer, Vec3 normal) const {
  const Mat4 view = viewer.WorldToCamera();
  camera.SetWorldToCamera(view);
  // The normal is reversed to keep what lies under the surface. Nothing is mirrored here, so the
  // culling stays as it is.
  camera.SetProjection(ObliqueProjection(viewer.Projection(), CameraSpacePlane(view, PlanePoint(normal), -normal)));
  camera.culling_mask = m_RefractLayers & kNotWater;
  camera.Draw();
  if (const Ref<Material> material = SurfaceMaterial()) material->SetTexture("_RefractionTex", m_refraction.texture);
}

// Null also stands for a disabled renderer, which lets callers skip water that is not shown.
Ref<Material> PlanarWater::SurfaceMaterial() const {
  const Ref<Renderer> renderer = Get<Renderer>();
  return renderer && renderer->IsEnabled() ? renderer->SharedMaterial() : nullptr;
}

void WaterQyr::Describe(Type<WaterQyr>& type) {
  type.Base<PlanarWater>()
      .Field("m_DisableFog", &WaterQyr::m_DisableFog)
      .Field("texture_size_screen_ratio", &WaterQyr::texture_size_screen_ratio)
      .Field("refractionCameraPreset", &WaterQyr::refractionCameraPreset);
}

void WaterQyr::OnAboutToDraw(Camera& viewer) {
  const Ref<Material> material = SurfaceMaterial();
  // Drawing a helper camera can bring this call about again. The mark set by the next line ends
  // such a nested call before it starts another picture.
  if (!material || s_InsideWater) return;
  const WaterDrawing drawing(s_InsideWater, {.point_lights = m_DisablePixelLights, .height_fog = m_DisableFog});
  // The limited value is written back to the field. A ratio of 0.5 on a 1920 by 1080 screen gives
  // a texture of 960 by 540.
  texture_size_screen_ratio = Clamp(texture_size_screen_ratio, 0.1f, 1);
  const Vec2 size = Screen::Size() * texture_size_screen_ratio;
  m_TextureSize = ToInt(size.x);

  const bool reflects = m_ReflectLayers.bits != 0;
  const bool refracts = m_RefractLayers.bits != 0;
  if (reflects) {
    PrepareTexture(m_reflection, m_TextureSize, ToInt(size.y));
    DrawReflection(PrepareCamera(m_reflection, viewer), viewer, kUp);
    material->SetTexture("_ReflectionTex", m_reflection.texture);
  }
  if (refracts) {
    PrepareTexture(m_refraction, m_TextureSize, ToInt(size.y));
    DrawRefraction(PrepareCamera(m_refraction, viewer, refractionCameraPreset), viewer, kUp);
  }
  // Exactly one of the three keywords ends up on. Refraction wins when both pictures are drawn,
  // and no chosen layers at all means simple water.
  Keywords::Switch("WATER_SIMPLE", !reflects && !refracts);
  Keywords::Switch("WATER_REFLECTIVE", reflects && !refracts);
  Keywords::Switch("WATER_REFRACTIVE", refracts);
}

void ModalWater::Describe(Type<ModalWater>& type) {
  type.Base<PlanarWater>().Field("m_WaterMode", &ModalWater::m_WaterMode);
}

void WaterWyx::Describe(Type<WaterWyx>& type) {
  type.Base<ModalWater>()
      .Field("background_color", &WaterWyx::background_color)
      .Field("disable_shadows", &WaterWyx::disable_shadows)
      .Field("m_DisableFog", &WaterWyx::m_DisableFog)
      .Field("reflection_replacement_shader", &WaterWyx::reflection_replacement_shader)
      .Field("reflection_replacement_tag", &WaterWyx::reflection_replacement_tag)
      .Field("shared_render_texture_obj", &WaterWyx::shared_render_texture_obj)
      .Message("OnRenderReflection", &WaterWyx::OnRenderReflection);
}

void WaterWyx::OnRenderReflection() {
  // The message carries no camera, so the one now drawing is taken as the viewer; without one
  // there is nothing to mirror.
  const Ref<Camera> viewer = Camera::Current();
  // The comparison relies on the order of the modes, with the refractive one above the reflective
  // one.
  if (!viewer || !IsEnabled() || s_InsideWater || GetWaterMode() < kReflective) return;
  const WaterDrawing drawing(s_InsideWater, {m_DisablePixelLights, disable_shadows, true, m_DisableFog});
  const Ref<Object> sharer = shared_render_texture_obj;
  m_TextureSize = std::max(Screen::Width(), Screen::Height()) / 2;
  // The sharer hears of the texture only when a new one is made, and must keep it until the next
  // such message.
  if (PrepareTexture(m_reflection, Screen::Width() / 2, Screen::Height() / 2) && sharer) {
    sharer->Send("OnSetRenderTexture", m_reflection.texture);
  }
  // Never drawn, so it takes no memory on the card.
  if (GetWaterMode() == kRefractive) {
    PrepareTexture(m_refraction, m_TextureSize, m_TextureSize);
    PrepareCamera(m_refraction, *viewer);
  }

  Camera& camera = PrepareCamera(m_reflection, *viewer);
  camera.background = background_color;
  // On only while the reflection is drawn without a replacement shader. It is switched off right
  // after, so that the viewer's own picture is not affected.
  Keywords::Switch("QYR_REFLECTION_REPLACEMENT_ON", !reflection_replacement_shader);
  DrawReflection(camera, *viewer, GetObject().Up(), reflection_replacement_shader, reflection_replacement_tag);
  Keywords::Switch("QYR_REFLECTION_REPLACEMENT_ON", false);
  // Sent once the reflection is complete, so the receiver can rely on this frame's picture.
  if (sharer) sharer->Send("OnRenderMy");
  ShaderGlobals().SetTexture("_GroundReflectionTex", m_reflection.texture);
}

void WaterWyx2::Describe(Type<WaterWyx2>& type) {
  type.Base<ModalWater>().Field("replacement_shader", &WaterWyx2::replacement_shader);
}

void WaterWyx2::OnAboutToDraw(Camera& viewer) {
  if (!SurfaceMaterial() || s_InsideWater || GetWaterMode() < kReflective) return;
  const WaterDrawing drawing(s_InsideWater, {.point_lights = m_DisablePixelLights, .haze = true});
  // Prepares texture and camera alike for both passes. The clear settings come last, since
  // preparing the camera copies the viewer's over them.
  const auto prepare = [&](Pass& pass) -> Camera& {
    PrepareTexture(pass, m_TextureSize, m_TextureSize);
    Camera& camera = PrepareCamera(pass, viewer);
    camera.clear = ClearMode::Color;
    camera.background = {0, 0, 0, 0.02f};
    return camera;
  };
  // Uses the object's own up direction, so this water may be tilted. The reflection goes to all
  // shaders, while the refraction below goes to the surface's material.
  DrawReflection(prepare(m_reflection), viewer, GetObject().Up(), replacement_shader, "RenderType");
  ShaderGlobals().SetTexture("_GroundReflectionTex", m_reflection.texture);
  if (GetWaterMode() == kRefractive) DrawRefraction(prepare(m_refraction), viewer, GetObject().Up());
}

}  // namespace vantora

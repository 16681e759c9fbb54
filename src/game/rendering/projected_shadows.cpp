/*
 * Publishes pictures as global shader values, each with the matrix that finds a world position in
 * it. DynamicShadowsRenderer and uv_proj_shadow both go through PublishShadow and write the same
 * names, so the last to run in a frame wins. With use_clouds they also write over the cloud values
 * that RenderSettingsMy publishes from its OnFrame. DynamicShadowsRenderer owns the texture its
 * camera draws into, and either makes it or is handed it through OnSetRenderTexture.
 */
#include "game/rendering/projected_shadows.h"

#include "engine/render/graphics.h"
#include "engine/render/projector.h"
#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {
namespace {

constexpr float kCloudFadeTime = 2;
constexpr std::string_view kBlurShader = "BlurConeTap";

// The rightmost matrix applies first: world to camera space, then clip space, then texture
// coordinates.
Mat4 WorldToTexture(const Camera& camera) {
  return ClipToTextureMatrix() * camera.Projection() * camera.WorldToCamera();
}

void PublishShadow(Ref<Texture> texture, const Mat4& projection, Color color, bool as_clouds_too) {
  ShaderValues& shaders = ShaderGlobals();
  shaders.SetColor("_ShadowColorGlobalQYR", color);
  shaders.SetTexture("_ShadowTextureGlobalQYR", texture);
  shaders.SetMatrix("_ShadowMatrixGlobalQYR", projection);
  // RenderSettingsMy::PublishClouds fills the same three names, spelt the same way, so both places
  // must change together. Returning here leaves its values standing.
  if (!as_clouds_too) return;
  shaders.SetColor("_CloudShadowColorGlogal", color);
  shaders.SetTexture("_CloudTex", texture);
  shaders.SetMatrix("_CloudProjectionMatrix", projection);
}

}  // namespace

VANTORA_COMPONENT(DynamicShadowsRenderer);
VANTORA_COMPONENT(CameraReplacementShader);
VANTORA_COMPONENT(uv_proj_shadow);
VANTORA_COMPONENT(uv_proj_lights);
VANTORA_COMPONENT(WaterProjector);
VANTORA_COMPONENT(QyrBlurShadows);

void DynamicShadowsRenderer::Describe(Type<DynamicShadowsRenderer>& type) {
  type.Field("use_clouds", &DynamicShadowsRenderer::use_clouds)
      .Field("clouds_shadow_color", &DynamicShadowsRenderer::clouds_shadow_color)
      .Field("shadow_map_size", &DynamicShadowsRenderer::shadow_map_size)
      .Field("shadow_map_filter_mode", &DynamicShadowsRenderer::shadow_map_filter_mode)
      .Message("SetShadowMapSize", &DynamicShadowsRenderer::SetShadowMapSize)
      .Message("OnSetRenderTexture", &DynamicShadowsRenderer::OnSetRenderTexture)
      .Message("OnRenderMy", &DynamicShadowsRenderer::OnRenderMy)
      .Message("OnSetUseCloudsTrue", &DynamicShadowsRenderer::OnSetUseCloudsTrue)
      .Message("OnSetUseCloudsFalse", &DynamicShadowsRenderer::OnSetUseCloudsFalse)
      .Message("OnSetUseCloudsTrueSmooth", &DynamicShadowsRenderer::OnSetUseCloudsTrueSmooth);
}

void DynamicShadowsRenderer::OnEnable() {
  const Ref<Object> parent = GetObject().Parent();
  // The object's own camera counts only when there is no parent. A parent without a camera leaves
  // this null, and OnLateFrame then publishes nothing.
  m_shadow_camera = parent ? parent->Get<Camera>() : Get<Camera>();
}

void DynamicShadowsRenderer::OnDisable() {
  if (!m_shadow_map_rt) return;
  // Cleared before the texture is destroyed below, so that shaders are not left with it.
  ShaderGlobals().SetTexture("_ShadowTextureGlobalQYR", nullptr);
  OnSetRenderTexture(nullptr);
}

void DynamicShadowsRenderer::SetShadowMapSize(int size) {
  // Asking again for the present size keeps the map. Any other size is clamped first: 16 gives 32,
  // and 4096 gives 2048.
  if (m_shadow_map_rt && size == shadow_map_size) return;
  shadow_map_size = Clamp(size, 32, 2048);
  CreateShadowMap();
}

void DynamicShadowsRenderer::CreateShadowMap() {
  const int samples = PlatformUtils::IsStandalone() ? 4 : 1;
  OnSetRenderTexture(Resources::Make<RenderTexture>("__ShadowMap" + Name(), shadow_map_size, shadow_map_size, 0,
                                                    PixelFormat::Rgba8, samples));
  // OnSetRenderTexture has just stored the new map in this member, so the filter can only be set
  // after that call.
  m_shadow_map_rt->filter = shadow_map_filter_mode;
}

void DynamicShadowsRenderer::OnSetRenderTexture(Ref<RenderTexture> texture) {
  // The component owns what it is given and destroys it when something else, or null, takes its
  // place. Without the comparison, handing in the current texture again would destroy the one in
  // use.
  if (texture != m_shadow_map_rt) DestroyNow(m_shadow_map_rt);
  m_shadow_map_rt = texture;
  if (m_shadow_camera) m_shadow_camera->target = texture;
}

void DynamicShadowsRenderer::OnRenderMy() {
  const Ref<CameraReplacementShader> replacer =
      m_shadow_camera ? m_shadow_camera->Get<CameraReplacementShader>() : nullptr;
  if (replacer) m_shadow_camera->DrawWithShader(replacer->replacement_shader, "RenderType");
}

void DynamicShadowsRenderer::OnSetUseCloudsTrueSmooth() {
  if (RenderSettingsMy::s_instance) StartRoutine(FadeCloudsCR());
}

Routine DynamicShadowsRenderer::FadeCloudsCR() {
  const Ref<RenderSettingsMy> settings = RenderSettingsMy::s_instance;
  const Color start = settings->clouds_shadow_color;
  // The weight of the starting colour falls from 1 to 0, so with 1 second left the colour is
  // halfway to white. The last step can overshoot (0.01 left and a 0.02 frame give -0.01), hence
  // the exact white after the loop. Only then does use_clouds let the shadows take over the cloud
  // values.
  for (float timer = kCloudFadeTime; timer > 0;) {
    timer -= Clock::Delta();
    settings->clouds_shadow_color = Lerp(kWhite, start, timer / kCloudFadeTime);
    co_await NextFrame();
  }
  settings->clouds_shadow_color = kWhite;
  use_clouds = true;
}

void DynamicShadowsRenderer::OnLateFrame() {
  if (!m_shadow_camera) return;
  if (!m_shadow_map_rt) CreateShadowMap();
  PublishShadow(m_shadow_map_rt, WorldToTexture(*m_shadow_camera), clouds_shadow_color, use_clouds);
}

void CameraReplacementShader::Describe(Type<CameraReplacementShader>& type) {
  type.Field("replacement_shader", &CameraReplacementShader::replacement_shader)
      .Field("replacement_tag", &CameraReplacementShader::replacement_tag);
}

// DynamicShadowsRenderer::OnRenderMy reads replacement_shader from this component too, but passes
// a tag of its own.
void CameraReplacementShader::OnStart() {
  const Ref<Camera> camera = Get<Camera>();
  if (camera && replacement_shader) camera->SetReplacementShader(replacement_shader, replacement_tag);
}

void PictureProjection::Describe(Type<PictureProjection>& type) {
  type.Field("use_clouds", &PictureProjection::use_clouds)
      .Field("camera_cloud", &PictureProjection::camera_cloud)
      .Field("clouds_texture", &PictureProjection::clouds_texture);
}

// The caller must have checked camera_cloud. On a 1920 by 1080 screen the share is (0.5625, 1), a
// view of 1080 by 1080 pixels. It is worked out on every call, so it follows a change of
// resolution, and it is set before the matrix is read.
Mat4 PictureProjection::SquareProjection() const {
  const Vec2 screen = Screen::Size();
  const Vec2 share = std::min(screen.x, screen.y) / screen;
  camera_cloud->viewport = {0, 0, share.x, share.y};
  return WorldToTexture(*camera_cloud);
}

void uv_proj_shadow::Describe(Type<uv_proj_shadow>& type) {
  type.Base<PictureProjection>().Field("clouds_shadow_color", &uv_proj_shadow::clouds_shadow_color);
}

void uv_proj_shadow::OnLateFrame() {
  if (camera_cloud) PublishShadow(clouds_texture, SquareProjection(), clouds_shadow_color, use_clouds);
}

void uv_proj_lights::Describe(Type<uv_proj_lights>& type) { type.Base<PictureProjection>(); }

void uv_proj_lights::OnLateFrame() {
  // Here use_clouds gates everything, while uv_proj_shadow publishes its shadow regardless. Once
  // it is off, the values published last stay in place.
  if (!camera_cloud || !use_clouds) return;
  ShaderGlobals().SetTexture("_ProjLightsTexQYR", clouds_texture);
  ShaderGlobals().SetMatrix("_LightsProjectionMatrixQYR", SquareProjection());
}

void WaterProjector::OnAboutToDraw(Camera& camera) {
  const Ref<Projector> projector = Get<Projector>();
  if (projector && projector->material) {
    ShaderGlobals().SetMatrix("_WaterProjector", projector->material->GetMatrix("_Projector"));
  }
}

void QyrBlurShadows::OnStart() {
  // Without the shader the effect switches itself off, so OnImage does not build a material from
  // nothing.
  if (!Resources::Load<Shader>(kBlurShader)) SetEnabled(false);
}

void QyrBlurShadows::OnDisable() { DestroyNow(m_Material); }

void QyrBlurShadows::OnImage(RenderTexture& source, RenderTexture* destination) {
  // Made for the first image and kept in a static member, so all instances share it.
  if (!m_Material) m_Material = Resources::Make<Material>("Shadow blur", Resources::Load<Shader>(kBlurShader));
  Graphics::Blit(source, destination, *m_Material);
}

}  // namespace vantora

/*
 * Renders heat haze by sending the scene to the texture "_GrabTextureMobile" and getting it to the
 * screen through extra cameras. In DistortionMobileQyr, the main camera's target is switched to
 * that texture; the second camera, one depth later, has a presenter that blits it to the screen
 * before the distortion layer is drawn on top. DistortionMobileQyrOld works the other way round:
 * its own camera fills the texture first and the main camera's target is left alone. The texture,
 * the presenter and the main camera's target must change together, so a new size goes through the
 * same steps as the first setup.
 */
#include "game/rendering/distortion.h"

#include "engine/base/class_state.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

// The size is a fraction of the screen's: a scale of 0.5 on a 1920 by 1080 screen gives 960 by
// 540.
Ref<RenderTexture> MakeScreenTexture(float scale, TextureFilter filter, int samples = 1) {
  const Vec2 size = Screen::Size() * scale;
  const auto texture =
      Resources::Make<RenderTexture>("Distortion", ToInt(size.x), ToInt(size.y), 16, PixelFormat::Rgba8, samples);
  texture->filter = filter;
  return texture;
}

// Null sends the main camera back to the screen. Without a main camera this does nothing.
void SetMainTarget(Ref<RenderTexture> target) {
  if (const Ref<Camera> main = Camera::Main()) main->target = target;
}

}  // namespace

VANTORA_COMPONENT(DistortionMobileQyr);
VANTORA_CLASS_STATE(DistortionMobileQyr,
                    ClassState::StartingValues(DistortionMobileQyr::s_flamethrower_enabled,
                                               DistortionMobileQyr::s_anti_aliasing, DistortionMobileQyr::s_instance));
VANTORA_COMPONENT(DistortionMobileQyrOld);
VANTORA_COMPONENT(CameraOnPreRender2);
VANTORA_COMPONENT(CameraOnPreRender);
VANTORA_COMPONENT(CameraOnRenderImage);

void DistortionBase::Describe(Type<DistortionBase>& type) {
  type.Field("Scale", &DistortionBase::Scale)
      .Field("RenderTextureFormat", &DistortionBase::RenderTextureFormat)
      .Field("FilterMode", &DistortionBase::FilterMode)
      .Field("CullingMask", &DistortionBase::CullingMask);
}

// The copy overwrites the new camera's settings, so callers make their own changes afterwards.
// Being a child of the main camera's object, it moves along with it.
void DistortionBase::CreateRenderCamera(const Camera& main) {
  m_render_camera = Object::Create("RenderTextureCamera", &main.GetObject())->Add<Camera>();
  m_render_camera->CopyFrom(main);
}

void DistortionBase::OnDestroy() {
  // The whole object goes, not just the camera, and takes the presenter added to it along.
  if (m_render_camera) Destroy(&m_render_camera->GetObject());
  Destroy(renderTexture);
}

void DistortionMobileQyr::Describe(Type<DistortionMobileQyr>& type) {
  type.Base<DistortionBase>()
      .Field("flamethrower_distortion", &DistortionMobileQyr::flamethrower_distortion)
      .Message("ActivateRenderObjects", &DistortionMobileQyr::ActivateRenderObjects);
}

void DistortionMobileQyr::OnStart() {
  // The main camera may have come later in the scene than this.
  if (!m_render_camera) ActivateRenderObjects();
  // The render settings pass a new size on to `s_instance` only.
  Screen::Resized().Listen(this, [this] {
    // The flame-thrower's instance is called directly, so skipping it here keeps its texture from
    // being made twice for one change.
    if (s_instance != this) OnResolutionChangedQyr();
  });
}

void DistortionMobileQyr::ActivateRenderObjects() {
  // The switch is tested only on the way in: turning it off does not hide a camera that is already
  // showing.
  if (flamethrower_distortion && !s_flamethrower_enabled) return;
  if (!m_render_camera) Initialize();
  // Initialize leaves the camera null when there is no main camera yet; OnStart then tries again.
  if (!m_render_camera) return;
  m_render_camera->GetObject().SetActive(true);
  SetMainTarget(renderTexture);
}

void DistortionMobileQyr::Initialize() {
  const Ref<Camera> main = Camera::Main();
  if (!main) return;
  // The first flame-thrower distortion to get this far keeps the place; later ones do not replace
  // it.
  if (!s_instance && flamethrower_distortion) s_instance = this;
  CreateRenderCamera(*main);
  m_render_camera->depth = main->depth + 1;
  // Only depth is cleared, because the colour on the screen is the main camera's picture that the
  // presenter puts there.
  m_render_camera->clear = ClearMode::Depth;
  m_render_camera->culling_mask = kDistortionMask;
  m_render_camera->target = nullptr;

  // The presenter must exist before CreateTexture, which hands it the texture.
  m_presenter = m_render_camera->GetObject().Add<CameraOnPreRender2>();
  m_presenter->SetMainCamera(main);
  m_presenter->SetCamera(m_render_camera);
  CreateTexture();
  main->target = renderTexture;
}

// Each call makes a different texture object, so the shader global and the presenter are updated
// here, while the main camera's target is left to the caller.
void DistortionMobileQyr::CreateTexture() {
  DestroyNow(renderTexture);
  renderTexture = MakeScreenTexture(1, TextureFilter::Point, s_anti_aliasing ? 4 : 1);
  ShaderGlobals().SetTexture("_GrabTextureMobile", renderTexture);
  if (m_presenter) m_presenter->SetMainCamRenderTexture(renderTexture);
}

void DistortionMobileQyr::OnResolutionChangedQyr() {
  if (!renderTexture) return;
  const bool was_showing = m_render_camera && m_render_camera->IsRunning();
  CreateTexture();
  // Whatever the flame-thrower's switch says by now: the second camera goes on showing this texture.
  if (was_showing) SetMainTarget(renderTexture);
  if (IsRunning()) ActivateRenderObjects();
}

// The main camera must get the screen back, since nothing shows its texture once the second camera
// is off.
void DistortionMobileQyr::OnDisable() {
  if (!m_render_camera) return;
  m_render_camera->GetObject().SetActive(false);
  SetMainTarget(nullptr);
}

void DistortionMobileQyrOld::Describe(Type<DistortionMobileQyrOld>& type) { type.Base<DistortionBase>(); }

// OnStart calls this too, so the camera and texture are made just once, by whichever call first
// finds a main camera.
void DistortionMobileQyrOld::OnEnable() {
  if (const Ref<Camera> main = Camera::Main(); main && !m_render_camera) {
    CreateRenderCamera(*main);
    DestroyNow(renderTexture);
    renderTexture = MakeScreenTexture(Scale, FilterMode);
    // The depth was copied from the main camera, so 0 becomes -1 and the texture is filled before
    // the main camera draws.
    m_render_camera->depth -= 1;
    m_render_camera->culling_mask = CullingMask;
    m_render_camera->target = renderTexture;
    ShaderGlobals().SetTexture("_GrabTextureMobile", renderTexture);
  }
  if (m_render_camera) m_render_camera->GetObject().SetActive(true);
}

void DistortionMobileQyrOld::OnDisable() {
  if (m_render_camera) m_render_camera->GetObject().SetActive(false);
}

void CameraOnPreRender2::Describe(Type<CameraOnPreRender2>& type) {
  type.Field("m_camera", &CameraOnPreRender2::m_camera)
      .Field("m_main_camera", &CameraOnPreRender2::m_main_camera)
      .Message("SetMainCamRenderTexture", &CameraOnPreRender2::SetMainCamRenderTexture);
}

void CameraOnPreRender2::OnBeforeCull(Camera& camera) {
  // The second camera was copied only once, so a later change of the main camera's field of view
  // has to be carried over before culling, or the haze would not line up with the scene.
  if (m_camera && m_main_camera) m_camera->field_of_view = m_main_camera->field_of_view;
}

void CameraOnPreRender2::OnBeforeDraw(Camera& camera) {
  if (m_main_cam_render_texture) Graphics::Blit(*m_main_cam_render_texture, nullptr);
}

void CameraOnPreRender::Describe(Type<CameraOnPreRender>& type) {
  type.Message("SetMainCamRenderTexture", &CameraOnPreRender::SetMainCamRenderTexture);
}

void CameraOnPreRender::OnCreate() { m_render_texture = MakeScreenTexture(1, TextureFilter::Point); }

void CameraOnPreRender::OnDestroy() {
  Destroy(m_render_texture);
  Destroy(mat);
}

// The picture is copied because the camera draws on top of it while still using the depth of the
// original.
void CameraOnPreRender::OnBeforeDraw(Camera& camera) {
  if (!m_main_cam_render_texture) return;
  if (!mat) mat = Resources::Make<Material>("Copy", Resources::Load<Shader>("Hidden/BlitCopy"));
  Graphics::SetTarget(m_render_texture, m_main_cam_render_texture);
  Graphics::Blit(*m_main_cam_render_texture, m_render_texture, *mat);
}

void CameraOnPreRender::OnAfterDraw(Camera& camera) {
  // The same test as in OnBeforeDraw: without a main picture nothing was copied, so nothing is
  // shown.
  if (m_main_cam_render_texture) Graphics::Blit(*m_render_texture, nullptr);
}

void CameraOnRenderImage::OnImage(RenderTexture& source, RenderTexture* destination) {
  Graphics::Blit(source, destination);
}

}  // namespace vantora

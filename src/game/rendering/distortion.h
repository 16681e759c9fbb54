#pragma once

#include "engine/render/camera.h"

// Heat haze. The scene is drawn into the texture "_GrabTextureMobile", which objects on the distortion layer read.

namespace vantora {

class CameraOnPreRender2;
class Material;

inline constexpr LayerMask kDistortionMask = LayerMask::Of(1);

/// The fields and the extra camera that both kinds of distortion have.
class DistortionBase : public Component {
 public:
  static void Describe(Type<DistortionBase>& type);

  // Only `DistortionMobileQyrOld` reads these, and it does not read the format.
  float Scale = 1;
  PixelFormat RenderTextureFormat = PixelFormat::Rgba8;
  TextureFilter FilterMode = TextureFilter::Point;
  LayerMask CullingMask;

  Ref<RenderTexture> GetRenderTexture() const { return renderTexture; }

  void OnDestroy() override;

 protected:
  /// A copy of `main`, and its child.
  void CreateRenderCamera(const Camera& main);

  Ref<RenderTexture> renderTexture;
  Ref<Camera> m_render_camera;
};

/// While it is enabled the main camera draws into a texture, and a second camera shows that and draws the distortion
/// layer over it.
class DistortionMobileQyr : public DistortionBase {
 public:
  static void Describe(Type<DistortionMobileQyr>& type);

  static inline bool s_flamethrower_enabled = true;
  static inline bool s_anti_aliasing = false;
  static inline Ref<DistortionMobileQyr> s_instance;  ///< The flame-thrower's.

  bool flamethrower_distortion = false;

  void ActivateRenderObjects();
  void Initialize();
  void OnResolutionChangedQyr();
  void OnAntiAliasingChangedQyr() { OnResolutionChangedQyr(); }

  void OnEnable() override { ActivateRenderObjects(); }
  void OnDisable() override;
  void OnStart() override;

 private:
  void CreateTexture();

  Ref<CameraOnPreRender2> m_presenter;
};

/// Has the layers of `CullingMask` drawn into the texture by a camera of its own, before the main camera.
class DistortionMobileQyrOld : public DistortionBase {
 public:
  static void Describe(Type<DistortionMobileQyrOld>& type);

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override { OnEnable(); }
};

/// Puts the main camera's texture on the screen before its own camera draws.
class CameraOnPreRender2 : public CameraEffect {
 public:
  static void Describe(Type<CameraOnPreRender2>& type);

  void SetMainCamRenderTexture(Ref<RenderTexture> texture) { m_main_cam_render_texture = texture; }
  void SetCamera(Ref<Camera> camera) { m_camera = camera; }
  void SetMainCamera(Ref<Camera> camera) { m_main_camera = camera; }

  void OnBeforeCull(Camera& camera) override;
  void OnBeforeDraw(Camera& camera) override;

 private:
  Ref<RenderTexture> m_main_cam_render_texture;
  Ref<Camera> m_camera;
  Ref<Camera> m_main_camera;
};

/// Lets its camera draw over a copy of the main camera's picture, tested against that picture's depth.
class CameraOnPreRender : public CameraEffect {
 public:
  static void Describe(Type<CameraOnPreRender>& type);

  void SetMainCamRenderTexture(Ref<RenderTexture> texture) { m_main_cam_render_texture = texture; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnBeforeDraw(Camera& camera) override;
  void OnAfterDraw(Camera& camera) override;

 private:
  Ref<RenderTexture> m_render_texture;
  Ref<RenderTexture> m_main_cam_render_texture;
  Ref<Material> mat;
};

/// Passes the picture through unchanged.
class CameraOnRenderImage : public ImageEffect {
 public:
  static void Describe(Type<CameraOnRenderImage>& type) {}

  void OnImage(RenderTexture& source, RenderTexture* destination) override;
};

}  // namespace vantora

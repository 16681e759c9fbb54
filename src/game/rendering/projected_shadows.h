#pragma once

#include "engine/render/camera.h"

// Shadows, cloud shadows and spots of light are pictures that shaders project onto the scene. These components make
// the pictures and publish them with their projections.

namespace vantora {

class Material;

/// Keeps a texture for the shadow camera on its parent object (or its own) to draw into, and publishes it.
class DynamicShadowsRenderer : public Component {
 public:
  static void Describe(Type<DynamicShadowsRenderer>& type);
  /// After whatever moves the shadow camera, or the map would be drawn from another place than is published.
  static constexpr int kLateRank = 900;

  bool use_clouds = true;                         ///< The shadows take the place of the cloud layer too.
  Color clouds_shadow_color = Color::Grey(0.5f);  ///< What is left of the sun in a shadow.
  int shadow_map_size = 1024;
  TextureFilter shadow_map_filter_mode = TextureFilter::Bilinear;

  void SetShadowMapSize(int size);
  /// Takes over a texture that the water has made.
  void OnSetRenderTexture(Ref<RenderTexture> texture);
  void OnRenderMy();
  void OnSetUseCloudsTrue() { use_clouds = true; }
  void OnSetUseCloudsFalse() { use_clouds = false; }
  /// Fades the scene's clouds out first.
  void OnSetUseCloudsTrueSmooth();

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  void CreateShadowMap();
  Routine FadeCloudsCR();

  Ref<RenderTexture> m_shadow_map_rt;
  Ref<Camera> m_shadow_camera;
};

/// Makes the camera of its object draw with one shader.
class CameraReplacementShader : public Component {
 public:
  static void Describe(Type<CameraReplacementShader>& type);

  Ref<Shader> replacement_shader;
  std::string replacement_tag = "RenderType";

  void OnStart() override;
};

/// A fixed picture, projected from a camera that need not be enabled.
class PictureProjection : public Component {
 public:
  static void Describe(Type<PictureProjection>& type);

  bool use_clouds = true;
  Ref<Camera> camera_cloud;
  Ref<Texture> clouds_texture;

 protected:
  /// Makes the camera's view square, and returns its projection.
  Mat4 SquareProjection() const;
};

/// Projects its picture as the shadows and, with `use_clouds`, as the cloud layer too.
class uv_proj_shadow : public PictureProjection {
 public:
  static void Describe(Type<uv_proj_shadow>& type);

  Color clouds_shadow_color = Color::Grey(0.5f);

  void OnLateFrame() override;
};

/// Projects its picture as light, while `use_clouds` is set.
class uv_proj_lights : public PictureProjection {
 public:
  static void Describe(Type<uv_proj_lights>& type);

  void OnLateFrame() override;
};

/// Hands the matrix of its object's projector to the water's shader. The object needs a renderer in view.
class WaterProjector : public Component {
 public:
  static void Describe(Type<WaterProjector>& type) {}

  void OnAboutToDraw(Camera& camera) override;
};

/// Softens a shadow camera's picture.
class QyrBlurShadows : public ImageEffect {
 public:
  static void Describe(Type<QyrBlurShadows>& type) {}

  void OnStart() override;
  void OnDisable() override;
  void OnImage(RenderTexture& source, RenderTexture* destination) override;

 private:
  static inline Ref<Material> m_Material;
};

}  // namespace vantora

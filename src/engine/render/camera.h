#pragma once

#include <optional>

#include "engine/render/frustum.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/world/component.h"

namespace vantora {

/// What a camera wipes before it draws. `Color` wipes depth too.
VANTORA_ENUM(ClearMode, Color, Depth, Nothing);

/// Draws the scene, looking along its object's +z. Enabled cameras draw every frame, lowest `depth` first.
class Camera : public Component {
 public:
  static void Describe(Type<Camera>& type);

  float field_of_view = 60;  ///< Vertical, in degrees.
  bool orthographic = false;
  float orthographic_size = 5;  ///< Half the height.
  float near_clip = 0.3f;
  float far_clip = 1000;
  float depth = 0;
  LayerMask culling_mask = kAllLayers;
  ClearMode clear = ClearMode::Color;
  Color background = kBlack;
  Rect viewport{0, 0, 1, 1};  ///< As shares of the target.
  Ref<RenderTexture> target;  ///< None draws to the screen.

  /// The first running camera whose object has the tag "MainCamera".
  static Ref<Camera> Main();
  /// The one that is drawing; none outside drawing.
  static Ref<Camera> Current();
  /// The running ones.
  static const std::vector<Camera*>& All();

  /// Width over height: that of its pixels, unless it was set.
  float Aspect() const;
  void SetAspect(float aspect) { m_aspect = aspect; }
  void ResetAspect() { m_aspect.reset(); }
  /// The viewport in pixels of the target.
  Rect PixelRect() const;

  /// A matrix that was set holds, whatever the pose and the fields, until it is reset.
  Mat4 WorldToCamera() const;
  Mat4 Projection() const;
  void SetWorldToCamera(const Mat4& matrix) { m_world_to_camera = matrix; }
  void SetProjection(const Mat4& matrix) { m_projection = matrix; }
  void ResetMatrices();
  Frustum ViewFrustum() const { return Frustum(Projection() * WorldToCamera()); }

  // The viewport runs 0..1 and the screen in pixels, both from the bottom left; z is depth in world units.
  Vec3 WorldToViewport(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 point) const { return ViewportToScreen(WorldToViewport(point)); }
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(ScreenToViewport(point)); }
  Vec3 ViewportToScreen(Vec3 point) const;
  Vec3 ScreenToViewport(Vec3 point) const;
  /// Starts on the near plane.
  Ray ViewportRay(Vec2 point) const;
  Ray ScreenRay(Vec2 point) const { return ViewportRay(Vec2(ScreenToViewport(Vec3(point, 0)))); }

  /// Takes every setting of `other`, and its pose and layer.
  void CopyFrom(const Camera& other);

  /// From now on draws with `shader` whatever it replaces under `tag` (`Shader::Replaces`), and nothing else. None
  /// ends that.
  void SetReplacementShader(Ref<Shader> shader, std::string tag);
  /// Draws now, enabled or not; also from inside another camera's callbacks, but not from its own.
  void Draw();
  void DrawWithShader(Ref<Shader> shader, std::string_view tag);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<float> m_aspect;
  std::optional<Mat4> m_world_to_camera;
  std::optional<Mat4> m_projection;
  Ref<Shader> m_replacement;
  std::string m_replacement_tag;
  bool m_drawing = false;
};

/// A component that the camera on its own object calls while it draws, with or without a window.
class CameraEffect : public Component {
 public:
  static void Describe(Type<CameraEffect>& type) {}

  /// The camera may still be moved and changed.
  virtual void OnBeforeCull(Camera& camera) {}
  /// Before it clears. Its target is the current one.
  virtual void OnBeforeDraw(Camera& camera) {}
  virtual void OnAfterDraw(Camera& camera) {}
};

/// Works on the camera's finished picture; several are chained in component order.
class ImageEffect : public CameraEffect {
 public:
  static void Describe(Type<ImageEffect>& type) {}

  /// Must fill `destination`, with `Graphics::Blit`. Null is the screen.
  virtual void OnImage(RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace vantora

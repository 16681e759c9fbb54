#pragma once

#include "engine/render/camera.h"

// Reflections that need no texture: they are drawn first, and the scene leaves a hole over them where the water is.

namespace vantora {

/// Makes the camera of its object show another's view, mirrored in a level plane.
class MirrorReflectionCamera : public CameraEffect {
 public:
  static void Describe(Type<MirrorReflectionCamera>& type);

  Ref<Object> m_main_camera;
  Ref<Object> m_mirror_object;  ///< Lies in the plane.
  float m_ClipPlaneOffset = 0.07f;

  void OnBeforeCull(Camera& camera) override;
  void OnAfterDraw(Camera& camera) override;

 private:
  static inline bool s_InsideRendering = false;
};

/// Signs its object, a water surface, up with the main camera's `RenderWater`, and removes itself.
class iPhoneWater : public Component {
 public:
  static void Describe(Type<iPhoneWater>& type);

  Ref<Shader> depthShader;

  void OnCreate() override;
};

/// Before the main camera draws, fills the screen with the reflection in the first water in view, and seals the
/// water's surface with depth alone. The camera then draws without clearing.
class RenderWater : public CameraEffect {
 public:
  static void Describe(Type<RenderWater>& type);

  std::vector<Ref<Object>> water;
  Ref<Shader> depthShader;

  void OnStart() override;
  void OnBeforeCull(Camera& camera) override;

 private:
  void DrawDepth(const Camera& camera) const;
};

/// Keeps a camera that looks up from under the water from drawing what is below the surface.
class ObliqueNear : public CameraEffect {
 public:
  static void Describe(Type<ObliqueNear>& type);

  Ref<Object> plane;

  void OnBeforeCull(Camera& camera) override;
};

}  // namespace vantora

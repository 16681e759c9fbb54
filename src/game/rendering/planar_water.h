#pragma once

#include "engine/render/camera.h"

namespace vantora {

class Material;

/// Water that has the scene drawn once more into a texture: mirrored in its plane, or as it lies beneath. Its own
/// surface belongs on the water layer, which those cameras leave out. They and the textures go when it is disabled.
class PlanarWater : public Component {
 public:
  static void Describe(Type<PlanarWater>& type);

  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;          ///< Only `WaterWyx2` takes it as given; the others follow the screen.
  float m_ClipPlaneOffset = 0.07f;  ///< Lifts the plane, which hides the seam at the shore.
  LayerMask m_ReflectLayers = kAllLayers;
  LayerMask m_RefractLayers = kAllLayers;

  Ref<RenderTexture> ReflectionTexture() const { return m_reflection.texture; }
  Ref<RenderTexture> RefractionTexture() const { return m_refraction.texture; }

  void OnDisable() override;

 protected:
  /// A texture, and a camera that draws it for each camera that sees the water.
  struct Pass {
    struct Helper {
      Ref<Camera> viewer;
      Ref<Camera> camera;
    };

    std::string_view texture_name;
    std::string_view camera_name;
    Ref<RenderTexture> texture;
    int made_for_size = 0;
    std::vector<Helper> helpers;
  };

  /// Remakes the texture if there is none or `m_TextureSize` has changed, and then answers true.
  bool PrepareTexture(Pass& pass, int width, int height) const;
  /// With the viewer's lens and way of clearing.
  Camera& PrepareCamera(Pass& pass, Camera& viewer, const Camera* preset = nullptr) const;
  void DrawReflection(Camera& camera, const Camera& viewer, Vec3 normal, Ref<Shader> replacement = nullptr,
                      std::string_view tag = "") const;
  void DrawRefraction(Camera& camera, const Camera& viewer, Vec3 normal) const;
  /// None unless the object has an enabled renderer.
  Ref<Material> SurfaceMaterial() const;

  Pass m_reflection{"__WaterReflection", "Water Refl Camera id"};
  Pass m_refraction{"__WaterRefraction", "Water Refr Camera id"};

 private:
  Vec3 PlanePoint(Vec3 normal) const { return GetObject().Position() + normal * m_ClipPlaneOffset; }

  static inline int s_made = 0;
  int m_id = ++s_made;
};

/// A level water surface with textures of its own. It reflects and refracts as far as the two masks have any layers.
class WaterQyr : public PlanarWater {
 public:
  static void Describe(Type<WaterQyr>& type);
  WaterQyr() { m_ReflectLayers = m_RefractLayers = {}; }

  bool m_DisableFog = true;
  float texture_size_screen_ratio = 1;  ///< 0.1 to 1.
  Ref<Camera> refractionCameraPreset;   ///< Its object is copied for the refraction, with its effects.

  void OnAboutToDraw(Camera& viewer) override;

 private:
  static inline bool s_InsideWater = false;
};

/// Water whose plane faces along its object's y, and that has a mode.
class ModalWater : public PlanarWater {
 public:
  static void Describe(Type<ModalWater>& type);

  static constexpr int kReflective = 1;
  static constexpr int kRefractive = 2;

  int m_WaterMode = kRefractive;  ///< 0 draws nothing.

  int GetWaterMode() const { return std::min(m_WaterMode, kRefractive); }
};

/// The reflection for all of a level's water and wet ground. It has no surface: it is the rail camera's `mirror_obj`.
class WaterWyx : public ModalWater {
 public:
  static void Describe(Type<WaterWyx>& type);

  Color background_color = kBlack;  ///< With alpha 0 the water shows its own sky wherever nothing is mirrored.
  bool disable_shadows = true;
  bool m_DisableFog = true;
  Ref<Shader> reflection_replacement_shader;
  std::string reflection_replacement_tag = "ReflectionType";
  Ref<Object> shared_render_texture_obj;  ///< A `DynamicShadowsRenderer` that draws into the same texture.

  void OnRenderReflection();

 private:
  static inline bool s_InsideWater = false;
};

/// A water surface whose reflection is drawn with a cheap shader and serves the whole level.
class WaterWyx2 : public ModalWater {
 public:
  static void Describe(Type<WaterWyx2>& type);

  Ref<Shader> replacement_shader;

  void OnAboutToDraw(Camera& viewer) override;

 private:
  static inline bool s_InsideWater = false;
};

}  // namespace vantora

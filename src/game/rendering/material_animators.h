#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"

// Components that change a material's textures, colours and numbers. Without their renderer they stay idle.

namespace vantora {

class Light;
class Material;
class Renderer;
class Texture;

/// Shows textures in turn: on `material`, else as the cookie of `light`, else as a global.
class TextureAnimator : public Component {
 public:
  static void Describe(Type<TextureAnimator>& type);

  float speed = 0;     ///< Frames a second.
  int custom_cnt = 0;  ///< Uses only the first so many; 0 uses all.
  Ref<Material> material;
  std::string texture_property_name = "_MainTex";
  Ref<Light> light;
  bool on_enable_restart = false;
  bool once = false;
  std::vector<Ref<Texture>> textures;

  void OnCreate() override;
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  int numTextures = 0;
  float frameTime = 0;
};

/// Lets a clip drive the shared material's tint, or else its main colour.
class MaterialAnimation : public Component {
 public:
  static void Describe(Type<MaterialAnimation>& type);

  Color color;  ///< What the clip writes.
  Color default_color;

  void OnCreate() override;
  void OnAboutToDraw(Camera& camera) override;

 private:
  void Write();

  Ref<Material> m_material;
  Color m_prev_color;
  bool m_has_tint_color_property = false;
};

/// Lets a clip drive a number of the shared material.
class MaterialAnimationFloat : public Component {
 public:
  static void Describe(Type<MaterialAnimationFloat>& type);

  float float_value = 0;  ///< What the clip writes.
  float default_float_value = 0;
  std::string property_name;

  void OnCreate() override;
  void OnAboutToDraw(Camera& camera) override;

 private:
  void Write();

  Ref<Material> m_material;
  float m_prev_float_value = 0;
};

/// Flickers the alpha of a colour at random.
class MaterialColorBlink : public Component {
 public:
  static void Describe(Type<MaterialColorBlink>& type);

  float cross_fade_speed = 1;
  float alpha_min = 0;
  float alpha_max = 1;
  std::string color_param = "_Color";
  bool shared_material = true;

  void OnFrame() override;

 private:
  float m_cross_fade = 0;
};

/// Fades a colour when the thing that it belongs to is destroyed.
class DestructionFade : public Component {
 public:
  static void Describe(Type<DestructionFade>& type);

  Color dest_color = kBlack;
  float lerp_time = 1;
  bool auto_deactivate = false;  ///< Switches the object off afterwards.

  virtual void OnDestroyMy() = 0;

 protected:
  Routine FadeCR(Ref<Material> material, std::string property);
};

/// Fades a colour of the renderer's own material.
class MaterialColorFadeOut : public DestructionFade {
 public:
  static void Describe(Type<MaterialColorFadeOut>& type);

  std::string color_property_name = "_Color";

  void OnDestroyMy() override;
};

/// Fades the main colour of the projector, on a copy of its material.
class ProjectorColor : public DestructionFade {
 public:
  static void Describe(Type<ProjectorColor>& type);

  void OnDestroyMy() override;
  void OnDestroy() override;

 private:
  Ref<Material> m_copy;
};

}  // namespace vantora

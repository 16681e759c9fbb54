#pragma once

#include "engine/render/camera.h"

namespace vantora {

class Material;

/// An image effect that switches itself off where the quality profile has no bloom, or its shader is missing.
class OptionalImageEffect : public ImageEffect {
 public:
  static void Describe(Type<OptionalImageEffect>& type);

  float threshhold = 0.25f;  ///< Bloom: only what is brighter glows.
  float intensity = 0.75f;
  Ref<Shader> bloomShader;  ///< None takes the effect's usual one.

  void OnStart() override;
  void OnDisable() override;
  void OnImage(RenderTexture& source, RenderTexture* destination) override;

 protected:
  static bool IsAllowed();
  virtual std::string_view UsualShader() const = 0;
  virtual void Apply(RenderTexture& source, RenderTexture* destination) = 0;

  Ref<Material> apply;
};

/// Makes bright things glow, working at a quarter of the picture's size.
class MobileBloomQyr : public OptionalImageEffect {
 public:
  static void Describe(Type<MobileBloomQyr>& type);

  void OnImage(RenderTexture& source, RenderTexture* destination) override;

 private:
  static constexpr PixelFormat rtFormat = PixelFormat::Rgb565;

  std::string_view UsualShader() const override { return "Hidden/MobileBloomQyr"; }
  void Apply(RenderTexture& source, RenderTexture* destination) override;
};

/// Makes the picture look drawn in ink.
class MobileDoodleQyr : public OptionalImageEffect {
 public:
  static void Describe(Type<MobileDoodleQyr>& type);

 private:
  std::string_view UsualShader() const override { return "Hidden/MobileDoodleQyr"; }
  void Apply(RenderTexture& source, RenderTexture* destination) override;
};

}  // namespace vantora

/*
 * Runs full-screen effects over the finished picture, each with one material built from one
 * shader. The base class checks the quality profile, loads a missing shader and makes the material
 * at start; for each picture it then hands over to the subclass's Apply, or copies the picture
 * unchanged while there is no material. Disabling destroys the material.
 */
#include "game/rendering/image_effects.h"

#include "engine/render/graphics.h"
#include "engine/world/type.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {

VANTORA_COMPONENT(MobileBloomQyr);
VANTORA_COMPONENT(MobileDoodleQyr);

void OptionalImageEffect::Describe(Type<OptionalImageEffect>& type) {
  type.Field("threshhold", &OptionalImageEffect::threshhold)
      .Field("intensity", &OptionalImageEffect::intensity)
      .Field("bloomShader", &OptionalImageEffect::bloomShader);
}

// With no settings or no profile the effect counts as allowed. The bloom flag governs the doodle
// effect too.
bool OptionalImageEffect::IsAllowed() {
  const QualityInfo* profile = RenderSettingsMy::s_instance ? RenderSettingsMy::s_instance->GetQualityInfo() : nullptr;
  return !profile || profile->use_bloom;
}

void OptionalImageEffect::OnStart() {
  if (IsAllowed() && !bloomShader) bloomShader = Resources::Load<Shader>(UsualShader());
  if (!IsAllowed() || !bloomShader) return SetEnabled(false);
  if (!apply) apply = Resources::Make<Material>(bloomShader->Path(), bloomShader);
}

void OptionalImageEffect::OnDisable() { DestroyNow(apply); }

void OptionalImageEffect::OnImage(RenderTexture& source, RenderTexture* destination) {
  if (apply) {
    Apply(source, destination);
  } else {
    Graphics::Blit(source, destination);
  }
}

void MobileBloomQyr::Describe(Type<MobileBloomQyr>& type) { type.Base<OptionalImageEffect>(); }

void MobileBloomQyr::OnImage(RenderTexture& source, RenderTexture* destination) {
  // Asked again for each picture, since the profile can change after the start. The base call
  // still follows, so the destination gets a picture on the switching frame as well.
  if (!IsAllowed()) SetEnabled(false);
  OptionalImageEffect::OnImage(source, destination);
}

void MobileBloomQyr::Apply(RenderTexture& source, RenderTexture* destination) {
  enum Pass { kCombine, kPickBright, kBlur };
  // A 1920 by 1080 source gives 480 by 270 here. Both borrowed textures must be returned below,
  // after the combining pass has read the blurred one.
  const Ref<RenderTexture> bright = RenderTexture::Borrow(source.Width() / 4, source.Height() / 4, 0, rtFormat);
  const Ref<RenderTexture> blurred = RenderTexture::Borrow(source.Width() / 4, source.Height() / 4, 0, rtFormat);
  apply->SetVector("_Parameter", {1, 0, threshhold, intensity});
  Graphics::Blit(source, bright, *apply, kPickBright);
  Graphics::Blit(*bright, blurred, *apply, kBlur);
  apply->SetTexture("_Bloom", blurred);
  Graphics::Blit(source, destination, *apply, kCombine);
  RenderTexture::Return(bright);
  RenderTexture::Return(blurred);
}

void MobileDoodleQyr::Describe(Type<MobileDoodleQyr>& type) { type.Base<OptionalImageEffect>(); }

void MobileDoodleQyr::Apply(RenderTexture& source, RenderTexture* destination) {
  Graphics::Blit(source, destination, *apply);
}

}  // namespace vantora

/*
 * Changes material properties over time, in three ways. Some components compute a value every
 * frame, such as the texture animator and the blinking alpha. Others compare a field that a clip
 * writes with the last value written, just before drawing, and touch the material only on a
 * change. The destruction fades wait for the OnDestroyMy message and then run a shared routine on
 * a material of their own, so that other users of the original keep their colour.
 */
#include "game/rendering/material_animators.h"

#include "engine/render/light.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/rendering/effect_math.h"

namespace vantora {
namespace {

// Gives null without a renderer, which callers must test before writing.
Ref<Material> SharedMaterialOf(const Component& component) {
  const Ref<Renderer> renderer = component.Get<Renderer>();
  return renderer ? renderer->SharedMaterial() : nullptr;
}

}  // namespace

VANTORA_COMPONENT(TextureAnimator);
VANTORA_COMPONENT(MaterialAnimation);
VANTORA_COMPONENT(MaterialAnimationFloat);
VANTORA_COMPONENT(MaterialColorBlink);
VANTORA_COMPONENT(MaterialColorFadeOut);
VANTORA_COMPONENT(ProjectorColor);

void TextureAnimator::Describe(Type<TextureAnimator>& type) {
  type.Field("speed", &TextureAnimator::speed)
      .Field("custom_cnt", &TextureAnimator::custom_cnt)
      .Field("material", &TextureAnimator::material)
      .Field("texture_property_name", &TextureAnimator::texture_property_name)
      .Field("light", &TextureAnimator::light)
      .Field("on_enable_restart", &TextureAnimator::on_enable_restart)
      .Field("once", &TextureAnimator::once)
      .Field("textures", &TextureAnimator::textures);
}

// The count is fixed here. With 4 textures, a custom count of 10 still gives 4, and zero or less
// gives all 4, so the index below stays within the list.
void TextureAnimator::OnCreate() {
  const int count = static_cast<int>(textures.size());
  numTextures = custom_cnt > 0 ? std::min(custom_cnt, count) : count;
}

void TextureAnimator::OnEnable() {
  if (on_enable_restart) frameTime = 0;
}

void TextureAnimator::OnLateFrame() {
  // Also keeps the remainder below from dividing by zero.
  if (numTextures == 0) return;
  frameTime += Clock::Delta() * speed;
  // The absolute value lets a negative speed work, though the textures still run in forward order.
  // With 4 textures, frame 6 shows index 2 when looping and stays on index 3 when playing once.
  const int frame = FloorToInt(std::abs(frameTime));
  const Ref<Texture> texture = textures[once ? std::min(frame, numTextures - 1) : frame % numTextures];
  if (material) {
    material->SetTexture(texture_property_name, texture);
  } else if (light) {
    light->cookie = texture;
  } else {
    ShaderGlobals().SetTexture(texture_property_name, texture);
  }
}

void MaterialAnimation::Describe(Type<MaterialAnimation>& type) {
  type.Field("color", &MaterialAnimation::color).Field("default_color", &MaterialAnimation::default_color);
}

// Starts from the default, because a shared material may still hold a colour written earlier. The
// write shows on everything that uses the material.
void MaterialAnimation::OnCreate() {
  m_material = SharedMaterialOf(*this);
  if (!m_material) return;
  m_has_tint_color_property = m_material->Has("_TintColor");
  color = default_color;
  Write();
}

void MaterialAnimation::OnAboutToDraw(Camera& camera) {
  // The limit is on the squared distance, so it equals a change of 0.00001. Smaller changes are
  // not lost: the previous colour moves only on a write, so they add up until they pass the limit.
  const Vec4 change = (color - m_prev_color).ToVec4();
  if (m_material && glm::dot(change, change) >= 1e-10f) Write();
}

void MaterialAnimation::Write() {
  if (m_has_tint_color_property) {
    m_material->SetColor("_TintColor", color);
  } else {
    m_material->SetMainColor(color);
  }
  m_prev_color = color;
}

void MaterialAnimationFloat::Describe(Type<MaterialAnimationFloat>& type) {
  type.Field("float_value", &MaterialAnimationFloat::float_value)
      .Field("default_float_value", &MaterialAnimationFloat::default_float_value)
      .Field("property_name", &MaterialAnimationFloat::property_name);
}

void MaterialAnimationFloat::OnCreate() {
  m_material = SharedMaterialOf(*this);
  if (!m_material) return;
  float_value = default_float_value;
  Write();
}

void MaterialAnimationFloat::OnAboutToDraw(Camera& camera) {
  // An exact comparison, so the smallest change is written.
  if (m_material && float_value != m_prev_float_value) Write();
}

void MaterialAnimationFloat::Write() {
  m_material->SetFloat(property_name, float_value);
  m_prev_float_value = float_value;
}

void MaterialColorBlink::Describe(Type<MaterialColorBlink>& type) {
  type.Field("cross_fade_speed", &MaterialColorBlink::cross_fade_speed)
      .Field("alpha_min", &MaterialColorBlink::alpha_min)
      .Field("alpha_max", &MaterialColorBlink::alpha_max)
      .Field("color_param", &MaterialColorBlink::color_param)
      .Field("shared_material", &MaterialColorBlink::shared_material);
}

void MaterialColorBlink::OnFrame() {
  Ref<Material> material = SharedMaterialOf(*this);
  if (!material) return;
  // The null test above has already proved that there is a renderer. The own material is asked for
  // only when wanted, and it replaces the shared one for this object.
  if (!shared_material) material = Get<Renderer>()->OwnMaterial();
  // The flicker range reaches past the usual alpha limits, which makes the alpha rest at its
  // minimum or maximum for a while. The clamped value is stored, so the next step starts within
  // the limits.
  m_cross_fade = Clamp(Flickered(m_cross_fade, -1.5f, 2.5f, cross_fade_speed), alpha_min, alpha_max);
  material->SetColor(color_param, material->GetColor(color_param).WithAlpha(m_cross_fade));
}

void DestructionFade::Describe(Type<DestructionFade>& type) {
  // The handler is virtual, so this one registration reaches the override in each subclass.
  type.Field("dest_color", &DestructionFade::dest_color)
      .Field("lerp_time", &DestructionFade::lerp_time)
      .Field("auto_deactivate", &DestructionFade::auto_deactivate)
      .Message("OnDestroyMy", &DestructionFade::OnDestroyMy);
}

// Takes its arguments by value, because the routine lives on after the call that starts it.
Routine DestructionFade::FadeCR(Ref<Material> material, std::string property) {
  const Color start = material->GetColor(property);
  // The weight falls from 1 towards 0: with a quarter of the time left, the colour is a quarter
  // start and three quarters destination. A time of zero or less skips the loop and so the
  // division, and a material that disappears ends the fade early.
  for (float timer = lerp_time; timer > 0 && material;) {
    material->SetColor(property, Lerp(dest_color, start, timer / lerp_time));
    timer -= Clock::Delta();
    co_await NextFrame();
  }
  // Reached however the loop ended, so the object is switched off even when nothing was faded.
  if (auto_deactivate) GetObject().SetActive(false);
}

void MaterialColorFadeOut::Describe(Type<MaterialColorFadeOut>& type) {
  type.Base<DestructionFade>().Field("color_property_name", &MaterialColorFadeOut::color_property_name);
}

void MaterialColorFadeOut::OnDestroyMy() {
  if (const Ref<Renderer> renderer = Get<Renderer>())
    StartRoutine(FadeCR(renderer->OwnMaterial(), color_property_name));
}

void ProjectorColor::Describe(Type<ProjectorColor>& type) { type.Base<DestructionFade>(); }

void ProjectorColor::OnDestroyMy() {
  const Ref<Projector> projector = Get<Projector>();
  if (!projector || !projector->material) return;
  // A repeated message finds the copy already in place and fades it again from its present colour.
  // If the projector has been given another material, the old copy is destroyed and a new one
  // made.
  if (projector->material != m_copy) {
    Destroy(m_copy);
    projector->material = m_copy = projector->material->Clone();
  }
  StartRoutine(FadeCR(m_copy, "_Color"));
}

// The copy belongs to this component, which must destroy it; the original material is left alone.
void ProjectorColor::OnDestroy() { Destroy(m_copy); }

}  // namespace vantora

/*
 * Keeps two lists of running components, which lights and atmospheres join as they are enabled and
 * leave as they are disabled. The lists hold plain pointers and own nothing, so a component must
 * leave before it is destroyed. Among atmospheres the order counts, as the last entry is the one
 * in force.
 */
#include "engine/render/light.h"

#include "engine/world/type.h"

namespace vantora {
namespace {

std::vector<Light*> s_lights;
std::vector<Atmosphere*> s_atmospheres;

}  // namespace

VANTORA_COMPONENT(Light);
VANTORA_COMPONENT(Atmosphere);

void Light::Describe(Type<Light>& type) {
  type.Field("kind", &Light::kind)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("culling_mask", &Light::culling_mask)
      .Field("cookie", &Light::cookie)
      .Field("cookie_size", &Light::cookie_size)
      .Field("baked", &Light::baked);
}

const std::vector<Light*>& Light::All() { return s_lights; }
void Light::OnEnable() { s_lights.push_back(this); }
void Light::OnDisable() { std::erase(s_lights, this); }

void Atmosphere::Describe(Type<Atmosphere>& type) {
  type.Field("sky_light", &Atmosphere::sky_light)
      .Field("ground_light", &Atmosphere::ground_light)
      .Field("fog", &Atmosphere::fog)
      .Field("fog_color", &Atmosphere::fog_color)
      .Field("fog_start", &Atmosphere::fog_start)
      .Field("fog_end", &Atmosphere::fog_end);
}

// With A enabled and then B, this gives B, and A again once B is disabled. The defaults are made
// at the first call and never deleted, so a reference to them stays good.
Atmosphere& Atmosphere::Current() {
  static Atmosphere& defaults = *new Atmosphere;
  return s_atmospheres.empty() ? defaults : *s_atmospheres.back();
}

void Atmosphere::OnEnable() { s_atmospheres.push_back(this); }
void Atmosphere::OnDisable() { std::erase(s_atmospheres, this); }

}  // namespace vantora

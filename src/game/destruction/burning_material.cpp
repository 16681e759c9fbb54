/*
 * Writes this object's position and `fire_radius` into the listed materials on every frame; a
 * material has one centre, so of two objects that list it, the later to run wins.
 */
#include "game/destruction/burning_material.h"

#include "engine/render/material.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(BurningMaterial);

void BurningMaterial::Describe(Type<BurningMaterial>& type) {
  type.Field("fire_radius", &BurningMaterial::fire_radius)
      .Field("burning_materials", &BurningMaterial::burning_materials);
}

void BurningMaterial::OnFrame() {
  for (Material* material : burning_materials) {
    if (!material) continue;
    material->SetFloat("_Fire_Offset", fire_radius);
    material->SetVector("_Fire_Center", Vec4(GetObject().Position(), 0));
  }
}

}  // namespace vantora

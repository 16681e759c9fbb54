#pragma once

#include "engine/world/component.h"

namespace vantora {

class Material;

/// Makes everything that uses the listed materials burn around this object.
class BurningMaterial : public Component {
 public:
  static void Describe(Type<BurningMaterial>& type);

  float fire_radius = 0;
  std::vector<Ref<Material>> burning_materials;

  void OnFrame() override;
};

}  // namespace vantora

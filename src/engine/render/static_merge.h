#pragma once

#include "engine/render/mesh.h"
#include "engine/world/component.h"

namespace vantora {

class MeshRenderer;

/// When it starts, joins the meshes below it into one for each material, layer and square of ground, and switches
/// their renderers off. For scenery made of many different small meshes that never move, change or vanish. Copies of
/// one mesh need none of this: they are drawn in one call as they are.
class StaticMerge : public Component {
 public:
  static void Describe(Type<StaticMerge>& type);

  float cell_size = 128;             ///< Smaller squares cull better, and take more calls.
  std::vector<Ref<Object>> objects;  ///< If there are any, it joins their own meshes instead of all below it.

  void OnStart() override;
  void OnDestroy() override;

 private:
  std::vector<Ref<MeshRenderer>> Sources() const;

  std::vector<Ref<Mesh>> m_meshes;
};

}  // namespace vantora

#pragma once

#include "engine/render/frustum.h"
#include "engine/render/shader_values.h"
#include "engine/world/layer_mask.h"

namespace vantora {

class Light;

/// Turns the lights and the atmosphere that one camera sees into shader values. Private to the engine.
class SceneLighting {
 public:
  /// A bit for each point light in view.
  using PointLights = std::uint32_t;

  /// Returns the keywords that every draw gets.
  Keywords::Set Prepare(const Frustum& frustum, LayerMask layers, ShaderValues& values);
  /// The strongest that reach these bounds, as many as the quality allows.
  PointLights Reaching(const Bounds& bounds, int layer) const;
  void Apply(PointLights lights, ShaderValues& values) const;

 private:
  struct Point {
    Vec3 position;
    const Light* light;
  };

  void GatherPoints(const Frustum& frustum);

  std::vector<Point> m_points;  ///< Strongest first.
};

}  // namespace vantora

#include "engine/render/quality.h"

#include "engine/base/class_state.h"

namespace vantora {

const bool Quality::s_starting_values = ClassState::KeepStartingValues("Quality", s_point_lights, s_shadow_distance,
                                                                       s_shader_detail, s_soft_vegetation, s_level);

void Quality::SetLevel(int level) {
  s_level = level;
  s_point_lights = level >= 2 ? kMaxPointLights : kMaxPointLights / 2;
}

}  // namespace vantora

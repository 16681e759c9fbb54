/*
 * Registers the settings' starting values with `ClassState` and applies presets, which set just
 * the level and the point lights: 4 from level 2 up, 2 below.
 */
#include "engine/render/quality.h"

#include "engine/base/class_state.h"

namespace vantora {

VANTORA_CLASS_STATE(Quality,
                    ClassState::StartingValues(Quality::s_point_lights, Quality::s_shadow_distance,
                                               Quality::s_shader_detail, Quality::s_soft_vegetation, Quality::s_level));

void Quality::SetLevel(int level) {
  s_level = level;
  s_point_lights = level >= 2 ? kMaxPointLights : kMaxPointLights / 2;
}

}  // namespace vantora

#include "engine/render/quality.h"

namespace vantora {

void Quality::SetLevel(int level) {
  s_level = level;
  s_point_lights = level >= 2 ? kMaxPointLights : kMaxPointLights / 2;
}

}  // namespace vantora

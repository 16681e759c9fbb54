#include "bake/steps.h"

#include "bake/audio/audio_steps.h"
#include "bake/fonts.h"

namespace vantora::bake {

std::vector<Step> ContentSteps() {
  return {
      {"music", BakeMusic, {"audio"}},
      {"sounds", BakeSound, {"audio"}},
      {"fonts", BakeFont},
  };
}

}  // namespace vantora::bake

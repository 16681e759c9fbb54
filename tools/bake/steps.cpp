#include "bake/steps.h"

#include "bake/fonts.h"

namespace vantora::bake {

std::vector<Step> ContentSteps() {
  return {
      {"fonts", BakeFont},
  };
}

}  // namespace vantora::bake

/*
 * Builds the table that ties each content step's name to the function that bakes it, so adding a
 * step means adding a row here.
 */
#include "bake/steps.h"

#include "bake/audio/audio_steps.h"
#include "bake/emoji.h"
#include "bake/events.h"
#include "bake/fonts.h"
#include "bake/levels/level_step.h"
#include "bake/models/model_step.h"
#include "bake/pictures/picture_steps.h"

namespace vantora::bake {

std::vector<Step> ContentSteps() {
  // Row order carries the header's promise, so a new step goes in by its duration. The braced
  // names match the folders and files of the headers included above.
  return {
      {"music", BakeMusic, {"audio"}},
      {"sounds", BakeSound, {"audio"}},
      {"levels", BakeLevel, {"levels", "models", "pictures"}},
      {"atlases", BakeAtlas, {"models", "pictures"}, /*by_subfolder=*/true},
      {"pictures", BakePicture, {"models", "pictures"}},
      {"models", BakeModels, {"models", "pictures"}},
      {"emoji", BakeEmoji, {"emoji.cpp"}},
      {"events", BakeEvents, {"events.cpp"}, /*by_subfolder=*/true},
      {"fonts", BakeFont, {"fonts.cpp"}},
  };
}

}  // namespace vantora::bake

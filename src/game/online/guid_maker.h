#pragma once

#include <string>

namespace vantora {

class GuidMaker {
 public:
  /// An id for a new player or photo. It owes nothing to the game's seed, so two devices never make the same one.
  static std::string GetUniqueID();
};

}  // namespace vantora

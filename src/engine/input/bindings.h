#pragma once

#include "engine/input/input.h"

namespace vantora {

template <class T>
class Type;

/// The named axes and buttons of content/settings/input.json. Private to the engine.
struct InputBindings {
  struct Axis {
    static void Describe(Type<Axis>& type);

    std::string name;
    std::vector<Key> negative;
    std::vector<Key> positive;
    Analog analog = Analog::None;
    float dead_zone = 0;  ///< The rest of the way is stretched, so that the value does not jump at its edge.
    float scale = 1;
  };

  struct Button {
    static void Describe(Type<Button>& type);

    std::string name;
    std::vector<Key> keys;
  };

  static void Describe(Type<InputBindings>& type);
  /// Read on first use; empty if there is no such file.
  static const InputBindings& Get();

  std::vector<Axis> axes;
  std::vector<Button> buttons;
};

}  // namespace vantora

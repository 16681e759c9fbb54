#include "engine/input/bindings.h"

#include "engine/world/content_reader.h"

namespace vantora {

void InputBindings::Axis::Describe(Type<Axis>& type) {
  type.Field("name", &Axis::name)
      .Field("negative", &Axis::negative)
      .Field("positive", &Axis::positive)
      .Field("analog", &Axis::analog)
      .Field("dead_zone", &Axis::dead_zone)
      .Field("scale", &Axis::scale);
}

void InputBindings::Button::Describe(Type<Button>& type) {
  type.Field("name", &Button::name).Field("keys", &Button::keys);
}

void InputBindings::Describe(Type<InputBindings>& type) {
  type.Field("axes", &InputBindings::axes).Field("buttons", &InputBindings::buttons);
}

const InputBindings& InputBindings::Get() {
  static const InputBindings bindings = [] {
    InputBindings read;
    const std::string file = Resources::Locate("settings", "input", {".json"});
    if (!file.empty()) ReadRecord(Resources::ReadFile(file), file, read);
    return read;
  }();
  return bindings;
}

}  // namespace vantora

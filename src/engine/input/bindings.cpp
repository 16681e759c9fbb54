/*
 * Describes the fields of the input bindings by name and keeps one set of them for the process,
 * read from the settings file. `Get` fills it on the first call and later calls return the same
 * object, until the class-state reset drops it and ends any reference still held.
 */
#include "engine/input/bindings.h"

#include <optional>

#include "engine/base/class_state.h"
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

namespace {

/// Read when first asked for. The tests' content changes from case to case, so that each reads it again.
std::optional<InputBindings> s_bindings;

}  // namespace

VANTORA_CLASS_STATE(InputBindings, ClassState::Reset(Lasting::kProcess, [] { s_bindings.reset(); }));

const InputBindings& InputBindings::Get() {
  if (!s_bindings) {
    // Made before the file is sought, so a missing file is remembered as empty bindings and not
    // looked for at each call.
    s_bindings.emplace();
    const std::string file = Resources::Locate("settings", "input", {".json"});
    if (!file.empty()) ReadRecord(Resources::ReadFile(file), file, *s_bindings);
  }
  return *s_bindings;
}

}  // namespace vantora

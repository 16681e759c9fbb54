#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/world/object.h"

namespace vantora {

class UIInputCamera;

/// "120/300" with a grey slash, held apart from the numbers by invisible spacers.
std::string ValueOfMaximumText(int value, int maximum);
/// The same, written into a buffer whose own room holds it, for the score that changes in flight.
void FormatValueOfMaximum(fmt::memory_buffer& out, int value, int maximum);

/// Asks for the key selection on behalf of a button that may be missing.
inline void SelectByKeys(Object* button) {
  if (button) button->Send("OnSelectQyr");
}

/// For `CheckContent`: a button that spends coins or gems takes only a press made on purpose (`deliberate`), or a
/// player still bombing or stepping through the menus would buy unseen. The button may be missing.
void CheckSpendsOnPurpose(const Object* button, std::string_view field, std::vector<std::string>& problems);

/// The store page and the settings dialog belong to no interface camera: this lends their key bindings to one.
void AddSharedKeyBindings(UIInputCamera& camera);

}  // namespace vantora

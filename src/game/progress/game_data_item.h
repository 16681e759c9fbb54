#pragma once

#include <optional>

#include "game/core/qyr_json.h"

namespace vantora {

/// One entry of the remote configuration.
struct GameDataItem {
  /// Null when it has no such value.
  const JsonValue* Find(std::string_view name) const { return Values ? Values->Find(name) : nullptr; }

  std::string Key;
  std::optional<JsonObject> Values = JsonObject();  ///< Nothing if what was stored is no JSON object.
};

}  // namespace vantora

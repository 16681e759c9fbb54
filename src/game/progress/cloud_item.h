#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/progress/sync_item.h"

namespace vantora {

/// The kinds of value, in the order of `CloudValue`.
enum class CloudKind { kBool, kInt, kLong, kFloat, kDouble, kText };
using CloudValue = std::variant<bool, int, std::int64_t, float, double, std::string>;

inline CloudKind KindOf(const CloudValue& value) { return static_cast<CloudKind>(value.index()); }
/// What values are compared and converted through: "True", "False", "3" for 3.0, and no locale.
std::string TextOf(const CloudValue& value);
/// "True" or "False", in any case.
std::optional<bool> ParseBool(std::string_view text);
/// The kind's name in the device's index.
std::string_view TagOf(CloudKind kind);

/// One named value of the player's progress.
struct CloudItem : SyncItem {
  CloudItem() = default;
  CloudItem(std::string name, CloudValue value)
      : Name(std::move(name)), Value(std::move(value)), ValueType(KindOf(Value)) {}

  static CloudItem LoadFromDevice(std::string name, std::string_view type_name, std::string_view prefix);
  /// The items whose values the device holds, each with the kind that it looks like, whatever the index says.
  static std::vector<std::pair<std::string, CloudKind>> FindOnDevice(std::string_view prefix);
  /// True for the keys of past seasons and older versions, which are neither loaded nor merged.
  static bool ShouldKeyBeDeleted(std::string_view key_name);

  void SaveOnDevice(std::string_view prefix, bool saveAfterWrite);
  void DeleteFromDevice(std::string_view prefix) const;

  std::string Name;
  CloudValue Value = 0;
  CloudKind ValueType = CloudKind::kInt;  ///< The kind that it was created with, whatever was written since.
};

}  // namespace vantora

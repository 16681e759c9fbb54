#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/calendar.h"

namespace vantora {

class DBObject;

/// The definition of a live event or of a mission on the map, as the object store and the device's cache hold it. The
/// lists and JSON texts in it are left for the achievements registry to read.
class EventDBO {
 public:
  static constexpr char dateTimeFormat[] = "yyyy.MM.dd";

  EventDBO() = default;
  explicit EventDBO(const DBObject& row);

  /// A JSON object whose members always come in the same order, so that events can be compared by it.
  std::string Serialize() const;
  /// Nothing if the text is not a JSON object.
  static std::optional<EventDBO> Deserialize(std::string_view text);

  std::string ID;         ///< One that ends in "_D1" to "_D3" defines that difficulty alone.
  bool Playable = false;  ///< It was within its dates when this record was made.
  bool Active = false;
  std::string Name;
  std::array<std::string, 3> Goals;  ///< The reward list of each difficulty.
  std::string Enemy;
  std::string Airplane;
  std::string Weapon;
  std::string Missions;
  std::array<std::string, 3> Settings;  ///< The tuning of each difficulty.
  std::string Flags;
  UtcTime ValidFrom = kMinTime;
  UtcTime ValidTo = kMinTime;  ///< Exclusive.
  std::string MinVersion;
  std::string OldSaveID;
  bool VersionValid = true;

 private:
  /// The cache tells an empty text from one that the row lacked.
  std::set<std::string_view> m_given_columns;
};

}  // namespace vantora

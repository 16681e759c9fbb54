/*
 * Turns a row of the object store into an event record, and the record into JSON and back for the
 * device's cache. `Deserialize` rebuilds a row and uses the same constructor, so `Playable` and
 * `VersionValid` are worked out afresh and not taken from the cache.
 */
#include "game/online/event_dbo.h"

#include "game/core/qyr_json.h"
#include "game/online/global_ex.h"
#include "game/online/internet_time.h"
#include "game/progress/cloud_item.h"
#include "game/progress/game_data_wrapper.h"
#include "services/db_object.h"

namespace vantora {
namespace {

constexpr std::array<std::string_view, 3> kGoalColumns = {"goals_1", "goals_2", "goals_3"};
constexpr std::array<std::string_view, 3> kSettingsColumns = {"settings_1", "settings_2", "settings_3"};

/// An earlier date stands for none.
bool IsSet(UtcTime date) { return PartsOf(date).year >= 2022; }

}  // namespace

EventDBO::EventDBO(const DBObject& row) {
  const auto read = [&](std::string_view column) {
    // The set holds views, so column names must outlive the record, as literals do.
    if (row.Has(column)) m_given_columns.insert(column);
    return row.Text(column);
  };
  ID = read("event_id");
  Name = read("name");
  for (std::size_t i = 0; i < Goals.size(); ++i) {
    Goals[i] = read(kGoalColumns[i]);
    Settings[i] = read(kSettingsColumns[i]);
  }
  Enemy = read("enemy");
  Airplane = read("airplane");
  Weapon = read("weapon");
  Missions = read("missions");
  Flags = read("flags");
  // The platform's own flags replace the general ones. They are recorded as "flags" because
  // `Serialize` writes them under that name.
  if (row.Has("flags_android")) {
    Flags = row.Text("flags_android");
    m_given_columns.insert("flags");
  }
  MinVersion = read("minVersion");
  OldSaveID = row.Text("old_save_id");
  Active = ParseBool(row.Text("active")).value_or(false);
  ValidFrom = ParseTime(row.Text("validFrom"), dateTimeFormat).value_or(kMinTime);
  ValidTo = ParseTime(row.Text("validTo"), dateTimeFormat).value_or(kMinTime);

  VersionValid = !GameDataWrapper::CompareVersions(GlobalEx::gameVersion, MinVersion);
  const UtcTime now = InternetTime::UTCNow();
  // The end is exclusive: an event valid from the 1st to the 3rd runs on the 1st and 2nd.
  Playable = IsSet(ValidFrom) && IsSet(ValidTo) && now >= ValidFrom && now < ValidTo;
}

std::string EventDBO::Serialize() const {
  JsonObject json;
  const auto write = [&](std::string_view column, const std::string& text) {
    // A column that the row lacked becomes null, while one given as empty stays an empty text.
    json.Set(std::string(column), text.empty() && !m_given_columns.contains(column) ? JsonValue() : JsonValue(text));
  };
  write("event_id", ID);
  write("name", Name);
  for (std::size_t i = 0; i < Goals.size(); ++i) write(kGoalColumns[i], Goals[i]);
  if (IsSet(ValidFrom)) write("validFrom", FormatTime(ValidFrom, dateTimeFormat));
  if (IsSet(ValidTo)) write("validTo", FormatTime(ValidTo, dateTimeFormat));
  write("enemy", Enemy);
  write("airplane", Airplane);
  write("weapon", Weapon);
  write("missions", Missions);
  for (std::size_t i = 0; i < Settings.size(); ++i) write(kSettingsColumns[i], Settings[i]);
  write("flags", Flags);
  write("minVersion", MinVersion);
  if (!OldSaveID.empty()) write("old_save_id", OldSaveID);
  json.Set("active", Active);
  return QyrJSON::jsonEncode(json);
}

std::optional<EventDBO> EventDBO::Deserialize(std::string_view text) {
  const std::optional<JsonObject> json = QyrJSON::dictionaryFromJson(text);
  if (!json) return std::nullopt;
  DBObject row;
  for (const auto& [name, value] : json->Members()) {
    // Nulls are left out of the row, so a lacking column is still lacking after a round trip.
    if (!value.IsNull()) row[name] = value.ToText();
  }
  return EventDBO(row);
}

}  // namespace vantora

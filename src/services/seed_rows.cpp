/*
 * Turns a folder of JSON files into rows, grouped by each file's name without its extension.
 * `ReadSeedRows` parses a file, `ReadRows` makes a row of each object in its list, and `Schedule`
 * then rewrites the id and dates of a recurring one. The first file that fails ends the whole
 * read.
 */
#include "services/seed_rows.h"

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/calendar.h"
#include "engine/world/asset.h"

namespace vantora {
namespace {

using Json = nlohmann::ordered_json;
using std::chrono::days;

constexpr char kSchedule[] = "schedule";

/// The game keeps lists and objects as JSON inside a text; a seed file may write them plainly.
DBValue ToValue(const Json& json) {
  if (json.is_null()) return {};
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_number_integer()) return json.get<std::int64_t>();
  if (json.is_number()) return json.get<double>();
  return json.is_string() ? json.get<std::string>() : json.dump();
}

/// Dates a recurring event by its latest start. Each start is an event of its own, with its own rewards and ranking.
void Schedule(DBObject& row, const Json& schedule, UtcTime now) {
  const days every(schedule.at("every").get<int>());
  const days length(schedule.at("days").get<int>());
  const std::optional<UtcTime> first = ParseTime(schedule.at("from").get<std::string>(), "yyyy.MM.dd");
  // A length of at least one day that does not exceed `every` also keeps `every` above zero, so
  // the division below has a divisor.
  if (!first || length <= days(0) || length > every) {
    throw std::invalid_argument("a schedule needs a date yyyy.MM.dd, and 1 to \"every\" days");
  }
  // Counts the whole periods since the first start and adds them back. With `every` 7, `days` 3
  // and `now` 16 days after `from`, 16 / 7 gives 2, so the event runs from day 14 to day 17.
  // Before the first start the maximum gives 0, and the first start itself is used.
  const UtcTime start = *first + std::max(now - *first, UtcTime::duration(0)) / every * every;
  row["event_id"] = row.Text("event_id") + FormatTime(start, "_yyyyMMdd");
  row["validFrom"] = FormatTime(start, "yyyy.MM.dd");
  row["validTo"] = FormatTime(start + length, "yyyy.MM.dd");
}

std::vector<DBObject> ReadRows(const Json& list, UtcTime now) {
  std::vector<DBObject> rows;
  for (const Json& columns : list.get_ref<const Json::array_t&>()) {
    DBObject& row = rows.emplace_back();
    for (const auto& [name, value] : columns.get_ref<const Json::object_t&>()) {
      if (name != kSchedule) row[name] = ToValue(value);
    }
    // Comes after the loop, since `Schedule` extends the `event_id` already copied into the row.
    if (columns.contains(kSchedule)) Schedule(row, columns[kSchedule], now);
  }
  return rows;
}

}  // namespace

std::map<std::string, std::vector<DBObject>> ReadSeedRows(const std::string& folder, UtcTime now) {
  std::map<std::string, std::vector<DBObject>> classes;
  if (!std::filesystem::is_directory(folder)) return classes;
  for (const std::filesystem::path file : std::filesystem::directory_iterator(folder)) {
    if (file.extension() != ".json") continue;
    try {
      // The last two arguments let malformed text throw and let the file hold comments.
      classes[file.stem()] = ReadRows(Json::parse(std::ifstream(file), nullptr, true, true), now);
    } catch (const std::exception& error) {
      throw ContentError(fmt::format("{}: {}", file.string(), error.what()));
    }
  }
  return classes;
}

}  // namespace vantora

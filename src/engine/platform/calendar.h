#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world/clock.h"

// Dates and times of the UTC calendar, years 1 to 9999. For spans use std::chrono: `now - std::chrono::days(10)`.

namespace vantora {

/// The earliest moment; it stands for "not set".
inline constexpr UtcTime kMinTime = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
inline constexpr UtcTime kMaxTime =
    std::chrono::sys_days(std::chrono::year(10000) / 1 / 1) - std::chrono::milliseconds(1);

struct DateParts {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

DateParts PartsOf(UtcTime time);
/// Nothing if there is no such date or time of day.
std::optional<UtcTime> TimeOf(const DateParts& parts);
inline UtcTime StartOfDay(UtcTime time) { return std::chrono::floor<std::chrono::days>(time); }

/// In a pattern yyyy, MM, dd, HH, mm, ss and fff stand for the parts, padded with zeros; the rest stands for itself.
std::string FormatTime(UtcTime time, std::string_view pattern);
/// Nothing unless the whole text fits the pattern.
std::optional<UtcTime> ParseTime(std::string_view text, std::string_view pattern);

/// "2024-03-09T17:05:00.250Z".
std::string FormatTime(UtcTime time);
/// ISO 8601: a date, then optionally a time after "T" or a blank, a fraction and a zone. Without a zone it is UTC.
std::optional<UtcTime> ParseTime(std::string_view text);

}  // namespace vantora

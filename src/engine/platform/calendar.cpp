/*
 * Converts between moments and calendar parts, and between those and text, by walking a pattern
 * from front to back. Formatting and parsing share one table of tokens, so both read a pattern
 * alike. Parsing fills in DateParts first and leaves it to TimeOf to refuse a date or time of day
 * that does not exist.
 */
#include "engine/platform/calendar.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/base/text.h"

namespace vantora {
namespace {

using namespace std::chrono;

struct Token {
  std::string_view text;
  int DateParts::*part;
};

// Case tells month (MM) from minute (mm). No token is the beginning of another, so the order here
// does not matter.
constexpr std::array<Token, 7> kTokens = {{{"yyyy", &DateParts::year},
                                           {"MM", &DateParts::month},
                                           {"dd", &DateParts::day},
                                           {"HH", &DateParts::hour},
                                           {"mm", &DateParts::minute},
                                           {"ss", &DateParts::second},
                                           {"fff", &DateParts::millisecond}}};

// Looks just at the front of the pattern; null means that its first character stands for itself.
const Token* TokenAt(std::string_view pattern) {
  const auto token = std::ranges::find_if(kTokens, [&](const Token& t) { return pattern.starts_with(t.text); });
  return token == kTokens.end() ? nullptr : &*token;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Takes what fits the pattern off the front of `text`, or changes nothing.
bool Take(std::string_view& text, std::string_view pattern, DateParts& parts) {
  // Works on copies and writes them back at the end, so that callers can try one pattern after
  // another on the same text.
  std::string_view rest = text;
  DateParts read = parts;
  while (!pattern.empty()) {
    const Token* token = TokenAt(pattern);
    const std::size_t length = token ? token->text.size() : 1;
    const std::string_view piece = rest.substr(0, length);
    // Checked first for length, since text that ends early gives a shorter piece, even an empty
    // one.
    if (piece.size() < length || (token ? !std::ranges::all_of(piece, IsDigit) : piece[0] != pattern[0])) return false;
    if (token) read.*token->part = *ParseNumber<int>(piece);
    rest.remove_prefix(length);
    pattern.remove_prefix(length);
  }
  text = rest;
  parts = read;
  return true;
}

// Takes digits after a point, if at least one follows. ".25" adds 200 and 50; from the fourth
// digit on the weight is 0, so finer digits are read but dropped.
void TakeFraction(std::string_view& text, DateParts& parts) {
  if (text.size() < 2 || text[0] != '.' || !IsDigit(text[1])) return;
  text.remove_prefix(1);
  for (int weight = 100; !text.empty() && IsDigit(text[0]); weight /= 10, text.remove_prefix(1)) {
    parts.millisecond += weight * (text[0] - '0');
  }
}

/// How far ahead of UTC a zone such as "Z" or "+02:00" is.
std::optional<minutes> ParseZone(std::string_view text) {
  if (text.empty() || text == "Z") return minutes(0);
  if (text[0] != '+' && text[0] != '-') return std::nullopt;
  const int sign = text[0] == '-' ? -1 : 1;
  text.remove_prefix(1);
  DateParts zone;
  // "HH" comes last because it would also fit the front of "0530" and leave "30" behind. Take
  // changes nothing on failure, so each try starts afresh.
  const bool taken = Take(text, "HH:mm", zone) || Take(text, "HHmm", zone) || Take(text, "HH", zone);
  // The date in `zone` keeps its valid defaults, so TimeOf judges just the hour and minute here:
  // "+25:00" is refused, "-0530" gives -330 minutes.
  if (!taken || !text.empty() || !TimeOf(zone)) return std::nullopt;
  return sign * minutes(zone.hour * 60 + zone.minute);
}

}  // namespace

DateParts PartsOf(UtcTime time) {
  // Keeps the year within 1 to 9999, which the four digits of "yyyy" can hold.
  time = std::clamp(time, kMinTime, kMaxTime);
  const year_month_day date(floor<days>(time));
  const hh_mm_ss clock(time - StartOfDay(time));
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()),
          static_cast<int>(clock.seconds().count()),
          static_cast<int>(clock.subseconds().count())};
}

std::optional<UtcTime> TimeOf(const DateParts& parts) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  // Ranges come before the chrono types, which keep month and day in small unsigned numbers where
  // a value far out of range could turn into a valid one.
  if (!within(parts.year, 1, 9999) || !within(parts.month, 1, 12) || !within(parts.day, 1, 31) ||
      !within(parts.hour, 0, 23) || !within(parts.minute, 0, 59) || !within(parts.second, 0, 59) ||
      !within(parts.millisecond, 0, 999)) {
    return std::nullopt;
  }
  const year_month_day date = year(parts.year) / parts.month / parts.day;
  // Catches days that the month lacks, such as 30 February, or 29 February outside a leap year.
  if (!date.ok()) return std::nullopt;
  return sys_days(date) + hours(parts.hour) + minutes(parts.minute) + seconds(parts.second) +
         milliseconds(parts.millisecond);
}

std::string FormatTime(UtcTime time, std::string_view pattern) {
  const DateParts parts = PartsOf(time);
  std::string text;
  while (!pattern.empty()) {
    const Token* token = TokenAt(pattern);
    // The token's length is the width to pad to: month 3 under "MM" becomes "03".
    text += token ? fmt::format("{:0{}}", parts.*token->part, token->text.size()) : std::string(1, pattern[0]);
    pattern.remove_prefix(token ? token->text.size() : 1);
  }
  return text;
}

std::optional<UtcTime> ParseTime(std::string_view text, std::string_view pattern) {
  DateParts parts;
  // Parts that the pattern does not name keep their defaults, so "HH:mm" alone gives a time on 1
  // January of year 1.
  return Take(text, pattern, parts) && text.empty() ? TimeOf(parts) : std::nullopt;
}

std::string FormatTime(UtcTime time) { return FormatTime(time, "yyyy-MM-ddTHH:mm:ss.fffZ"); }

std::optional<UtcTime> ParseTime(std::string_view text) {
  text = Trim(text);
  DateParts parts;
  if (!Take(text, "yyyy-MM-dd", parts)) return std::nullopt;
  // Seconds are tried only after hours and minutes, and a fraction only after seconds. In
  // "2024-03-09T17:05+02:00" the seconds stay 0 and "+02:00" is left for the zone.
  if ((Take(text, "THH:mm", parts) || Take(text, " HH:mm", parts)) && Take(text, ":ss", parts)) {
    TakeFraction(text, parts);
  }
  // Whatever is left must be a zone or nothing, so stray text after the time makes the whole parse
  // fail.
  const std::optional<minutes> zone = ParseZone(Trim(text));
  const std::optional<UtcTime> time = TimeOf(parts);
  // The zone is how far local time is ahead, so it is taken away: 17:05 at +02:00 is 15:05 UTC.
  return zone && time ? std::optional(*time - *zone) : std::nullopt;
}

}  // namespace vantora

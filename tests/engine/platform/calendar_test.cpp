/*
 * Checks that a time text is either read whole into UTC or refused. An accepted text is formatted
 * again for the comparison, and a refusal stands as the empty string.
 */
#include "engine/platform/calendar.h"

#include <gtest/gtest.h>

namespace vantora {

TEST(Calendar, ReadsTimesWithAndWithoutAZone) {
  // The offset is taken off the local time, so 22:00 at -03:30 is 01:30 on the next day. Digits
  // beyond the millisecond are cut, not rounded: .25678 gives .256.
  const std::pair<const char*, const char*> cases[] = {{"2024-02-29", "2024-02-29T00:00:00.000Z"},
                                                       {"2024-03-09 17:05:07", "2024-03-09T17:05:07.000Z"},
                                                       {"2024-03-09T17:05:07.25678Z", "2024-03-09T17:05:07.256Z"},
                                                       {"2024-01-01T01:30:00+02:00", "2023-12-31T23:30:00.000Z"},
                                                       {"2024-01-01T22:00-0330", "2024-01-02T01:30:00.000Z"},
                                                       {"0001-01-01T00:00:00.000Z", "0001-01-01T00:00:00.000Z"},
                                                       {"2023-02-29", ""},
                                                       {"2024-03-09T24:00:00", ""},
                                                       {"2024-03-09T17:05:07 soon", ""},
                                                       {"2024-3-9", ""},
                                                       {"", ""}};
  for (const auto& [text, expected] : cases) {
    const std::optional<UtcTime> time = ParseTime(text);
    EXPECT_EQ(time ? FormatTime(*time) : "", expected) << text;
  }
}

TEST(Calendar, APatternMustFitTheWholeText) {
  EXPECT_EQ(ParseTime("2022.01.31", "yyyy.MM.dd"), TimeOf({2022, 1, 31}));
  // The month takes exactly two digits, so +1 is refused even though it fills both places.
  for (const char* text : {"2022.01.31 ", "2022-01-31", "2022.1.31", "2022.+1.31", "2022.01"}) {
    EXPECT_FALSE(ParseTime(text, "yyyy.MM.dd")) << text;
  }
}

}  // namespace vantora

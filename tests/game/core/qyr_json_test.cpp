/*
 * Sends text through the decoder and back out through the encoder, so a case pins both what is
 * accepted and the form it is written in. Malformed text is expected to decode to null as a whole
 * rather than to a partial value. Further cases cover the nesting limit, number output and the
 * enum fallback.
 */
#include "game/core/qyr_json.h"

#include <gtest/gtest.h>

#include "game/progress/currency_type.h"

namespace vantora {
namespace {

std::string Rewritten(std::string_view text) { return QyrJSON::jsonEncode(QyrJSON::jsonDecode(text)); }

TEST(QyrJSON, ReadsLenientlyAndWritesOneForm) {
  // Pairs hold input, then output. A repeated name keeps its first place but takes its last value,
  // so b:1, a:2, b:3 gives b:3, a:2. An unknown escape such as \q vanishes, which lets the
  // surrogate halves around it join; that name then equals the emoji name and the two entries
  // merge.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"a":1,"b":[true,null,"x"]})", R"({"a":1, "b":[true, null, "x"]})"},
      {" [,1,,2,] ", "[1, 2]"},
      {R"({,"b":1 "a":2,,"b":3,}}})", R"({"b":3, "a":2})"},
      {"[{}[]falsetrue]", "[{}, [], false, true]"},
      {R"({:ab":1})", R"({"ab":1})"},
      {"[01.50 -.5 1. 2e3]", "[1.5, -0.5, 1, 2000]"},
      {R"("a\/b\"c\qd\t\\")", R"("a/b\"cd\t\\")"},
      {R"("\u00E9é\u0001\u007f")", R"("\u00e9\u00e9\u0001\u007f")"},
      {R"("😀\ud83d\ude00")", R"("\ud83d\ude00\ud83d\ude00")"},
      {R"("\ud83dx\ude00\ud83d\u0041")", R"("\ud83dx\ude00\ud83dA")"},
      {R"({"\ud83d\q\ude00":1, "😀":2})", R"({"\ud83d\ude00":2})"},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(Rewritten(text), written) << text;
  EXPECT_EQ(QyrJSON::jsonDecode(R"("\ud83d\ude00")").ToText(), "😀");
}

TEST(QyrJSON, AnyMalformationFailsTheWholeText) {
  // 1e400 is more than a double can hold. The raw bytes near the end are an overlong form, encoded
  // surrogates, a code point past U+10FFFF and a sequence cut short.
  for (const char* text : {"", "  ", "TRUE", "-", "1-2", "1.2.3", "1e400", "[1", "[1}", R"({"a":{"b":}})", R"({a:1})",
                           R"({"a" 1})", R"({"a":1)", R"("open)", R"("\)", R"("\u12")", R"("\u+123")", "[NaN]", "{:",
                           // Bytes that are no characters could only be written as U+FFFD, so two names would merge.
                           "{\"\xff\":1, \"\xfe\":2}", "\"\xff\xc3\"", "\"\xc0\x80\"", "\"\xed\xa0\xbd\xed\xb8\x80\"",
                           "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\""}) {
    EXPECT_TRUE(QyrJSON::jsonDecode(text).IsNull()) << text;
  }
  EXPECT_FALSE(QyrJSON::dictionaryFromJson("[1]"));
}

TEST(QyrJSON, RefusesNestingThatWouldExhaustTheStack) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(QyrJSON::jsonDecode(nested(QyrJSON::kMaxDepth)).AsList());
  EXPECT_TRUE(QyrJSON::jsonDecode(nested(1'000'000)).IsNull());
}

TEST(QyrJSON, WritesFifteenDigits) {
  // 0.1f is widened to double first, so its rounding error shows within fifteen digits. Exponents
  // start below 1e-4 and from 1e15 up, and negative zero loses its sign.
  EXPECT_EQ(QyrJSON::jsonEncode(JsonList{0.1, 0.1f, 1. / 3, 1e-4, 1e-5, 1e14, 1e15, -0., 123456789012345678}),
            "[0.1, 0.100000001490116, 0.333333333333333, 0.0001, 1E-05, 100000000000000, 1E+15, 0, "
            "1.23456789012346E+17]");
}

TEST(QyrJSON, AnUnknownNameIsTheZeroValue) {
  EXPECT_EQ(QyrJSON::parseEnum<CurrencyType>("CT_GEMS"), CurrencyType::CT_GEMS);
  EXPECT_EQ(QyrJSON::parseEnum<CurrencyType>("ct_gems"), CurrencyType::CT_NONE);
}

}  // namespace
}  // namespace vantora

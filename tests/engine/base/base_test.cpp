/*
 * Checks the helpers that turn enums, encoded text and numbers into one another, mostly at their
 * edges: aliases, unnamed values, damaged text, language-dependent capitals and malformed numbers.
 */
#include <gtest/gtest.h>

#include "engine/base/enum.h"
#include "engine/base/text.h"

namespace vantora {
namespace {

// `Zero` follows -1 and is 0, `Next` is 17, and `High` needs more than 32 bits. `Alias` shares the
// value of `Hex`, so its name reads back as the earlier one.
VANTORA_ENUM_OF(Sample, std::int64_t, Below = -1, Zero, Hex = 0x10, Next, High = 1LL << 40, Alias = Hex, );

TEST(Enum, TableAgreesWithTheCompiler) {
  EXPECT_EQ(ValuesOf<Sample>(),
            (std::vector{Sample::Below, Sample::Zero, Sample::Hex, Sample::Next, Sample::High, Sample::Alias}));
  EXPECT_EQ(NameOf(Sample::Alias), "Hex");
  EXPECT_EQ(NameOf(Sample{7}), "7");
  EXPECT_EQ(ParseEnum<Sample>("High"), Sample::High);
  EXPECT_FALSE(ParseEnum<Sample>("high"));
}

TEST(Text, ConvertsBetweenEncodingsAndSurvivesDamage) {
  EXPECT_EQ(ToUtf16("aé😀"), u"aé😀");
  EXPECT_EQ(ToUtf8(u"aé😀"), "aé😀");
  // A high surrogate without its partner becomes U+FFFD, and the `x` after it is kept.
  EXPECT_EQ(ToUtf8(std::u16string{0xd83d, 'x'}), "\uFFFDx");
  EXPECT_EQ(ToCodePoints("a\xff!"), U"a\uFFFD!");
  EXPECT_EQ(ToUpper("żółw щит"), "ŻÓŁW ЩИТ");
}

TEST(Text, CapitalsFollowTheLanguage) {
  // Turkic rules pair i with İ and ı with I, where the common ones make both I.
  const std::tuple<std::string_view, CaseRules, std::string_view> cases[] = {
      {"öğrenci ılık", CaseRules::kCommon, "ÖĞRENCI ILIK"},
      {"öğrenci ılık", CaseRules::kTurkic, "ÖĞRENCİ ILIK"},
      {"İstanbul iş", CaseRules::kTurkic, "İSTANBUL İŞ"},
      {"mission #1", CaseRules::kTurkic, "MİSSİON #1"},
  };
  for (const auto& [text, rules, upper] : cases) EXPECT_EQ(ToUpper(text, rules), upper) << text;
}

TEST(Text, ParsesOnlyWholeNumbers) {
  EXPECT_EQ(ParseNumber<int>(" +12 "), 12);
  EXPECT_EQ(ParseNumber<float>("-1.5e2"), -150.f);
  for (const char* bad : {"", "12a", "1.5", "+-1", "99999999999"}) EXPECT_FALSE(ParseNumber<int>(bad)) << bad;
}

}  // namespace
}  // namespace vantora

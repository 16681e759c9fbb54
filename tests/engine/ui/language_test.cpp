/*
 * Checks how translated texts are read, looked up and shown. UITextReader splits tab-separated
 * text into records; UILanguageTable finds a key's text in the chosen language; labels with a
 * UILocalizedLabel follow that choice in text and style. The language is shared state kept in the
 * settings, so the tests write their files and settings before the first lookup that needs them.
 */
#include "engine/platform/stores.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_text_reader.h"
#include "support/widget_test.h"

namespace vantora {
namespace {

using Records = std::vector<std::vector<std::string>>;

TEST(TextReader, SplitsRecords) {
  // In order: line ends, blank lines, and tabs at either end are dropped, but an empty cell inside
  // stays; a quoted tab is text; a doubled quote is one quote; a quoted line break and a written
  // \n both become line breaks; what follows a closing quote is ignored up to the tab; a record
  // whose quote never closes is lost whole, its first cell too.
  const std::pair<std::string, Records> cases[] = {
      {"a\tb\r\n\n\tc\t\td\t\n", {{"a", "b"}, {"c", "", "d"}}},
      {"\"a\tb\"\tc", {{"a\tb", "c"}}},
      {"\"say \"\"x\"\"\"\t\"\"\"y\"\"\"", {{"say \"x\"", "\"y\""}}},
      {"k\t\"one\ntwo\"\tx\\ny", {{"k", "one\ntwo", "x\ny"}}},
      {"\"a\"junk\tb", {{"a", "b"}}},
      {"a\tb\nk\t\"never closed\n", {{"a", "b"}}},
  };
  for (const auto& [text, expected] : cases) {
    Records records;
    // Null ends the reading. The cells are copied out before the next record is read.
    UITextReader reader(text);
    while (const auto* cells = reader.ReadTabSV()) records.push_back(*cells);
    EXPECT_EQ(records, expected) << text;
  }
}

class Languages : public WidgetTest {
 protected:
  // The file starts with a UTF-8 byte order mark, which must not become part of the header's first
  // cell. A hex escape takes in every hex digit that follows, and here the K ends it. Short has no
  // cell after English.
  void WriteTable() {
    WriteContent("texts/localization.tsv",
                 "\xEF\xBB\xBFKEY\tEnglish\tJP\tRU\nPlay\tplay\tプレイ\tиграть\nShort\tonly\nHint\tclick\nHint_"
                 "Mobile\tTap here\n");
  }
};

TEST_F(Languages, LooksUpInUpperCaseWithMobileRowsFirst) {
  WriteTable();
  // The Hint_Mobile row wins over Hint, though only Hint is asked for.
  EXPECT_EQ(UILanguageTable::Get("Hint"), "Tap here");
  EXPECT_EQ(UILanguageTable::Get("Missing"), "Missing");
  EXPECT_EQ(UILanguageTable::knownLanguages(), (std::vector<std::string>{"English", "JP", "RU"}));
  UILanguageTable::SetLanguage("RU");
  EXPECT_EQ(UILanguageTable::Get("Play"), "ИГРАТЬ");
  // A missing cell gives back the key, not the English text.
  EXPECT_EQ(UILanguageTable::Get("Short"), "Short");
  EXPECT_EQ(Stores::Settings().GetString("Language"), "RU");
}

TEST_F(Languages, TurkishKeepsTheDotOnItsCapitalI) {
  WriteContent("texts/localization.tsv", "KEY\tEnglish\tTR\nRank\tstudent\töğrenci\nHot\thot\tılık\n");
  UILanguageTable::SetLanguage("TR");
  // The capital depends on the language: i becomes İ and ı becomes I.
  EXPECT_EQ(UILanguageTable::Get("Rank"), "ÖĞRENCİ");
  EXPECT_EQ(UILanguageTable::Get("Hot"), "ILIK");
  UILanguageTable::SetLanguage("English");
  EXPECT_EQ(UILanguageTable::Get("Rank"), "STUDENT");
}

TEST_F(Languages, FallsBackOnAFileOfOneLanguage) {
  // The setting is written straight to the store, so the table has to pick the language up from
  // there and read the file named after it.
  Stores::Settings().SetString("Language", "Czech");
  WriteContent("texts/Czech.txt", "// a = b\nPlay = Hrát = teď\nbroken\n");
  // Only the first equals sign separates key from text. The line that starts with // is no entry,
  // so asking for it returns the key itself.
  EXPECT_EQ(UILanguageTable::Get("Play"), "Hrát = teď");
  EXPECT_EQ(UILanguageTable::Get("// a"), "// a");
}

TEST_F(Languages, LabelsAndTheirCopiesFollowTheLanguageThereAndBack) {
  WriteTable();
  Show(
      R"({"name": "Text", "components": {"UILabel": {"font_size": 20, "bold": true}, "UILocalizedLabel": {"key": "Play"}}})");
  UILanguageTable::SetLanguage("JP");
  // The copy is made while the label wears its Japanese style, 20 * 1.35 = 27 with wider spacing
  // and no bold. It must also carry the designed style, or the return to English would leave it at
  // 27.
  const auto copy = Named("Text")->CopyUnder(*m_root)->Get<UILabel>();
  RunFrames();
  EXPECT_EQ(std::tuple(copy->Text(), copy->FontSize(), copy->Spacing(), copy->IsBold()),
            std::tuple("プレイ", 27, 5, false));
  UILanguageTable::SetLanguage("English");
  EXPECT_EQ(std::tuple(copy->Text(), copy->FontSize(), copy->Spacing(), copy->IsBold()),
            std::tuple("PLAY", 20, 0, true));
}

TEST_F(Languages, EastAsianTextKeepsLatinLettersAsDesignedAndKoreanWordsWhole) {
  // The table has a header but no rows: the languages exist, while each label keeps the text from
  // its JSON.
  WriteContent("texts/localization.tsv", "KEY\tEnglish\tJP\tKR\n");
  Show(
      R"({"name": "Title", "components": {"UILabel": {"text": "VANTORA 1", "font_size": 40, "bold": true, "spacing": 2},
                                           "UILocalizedLabel": {}}},
          {"name": "Mixed", "components": {"UILabel": {"text": "第1面", "font_size": 40, "bold": true}, "UILocalizedLabel": {}}},
          {"name": "Word", "components": {"UILabel": {"text": "계속", "font_size": 40}, "UILocalizedLabel": {}}})");
  const auto title = The<UILabel>("Title");
  const auto mixed = The<UILabel>("Mixed");
  const Vec2 title_size = title->PrintedSize();
  const Vec2 digit_size = mixed->CharacterBox(1)->Size();

  UILanguageTable::SetLanguage("JP");
  RunFrames();
  // 40 * 1.35 = 54 is what the label reports for the language, yet a text of Latin letters alone
  // must print at the size it was designed for.
  EXPECT_EQ(std::tuple(title->FontSize(), title->Spacing(), title->IsBold()), std::tuple(54, 5, false));
  EXPECT_NEAR(Distance(title->PrintedSize(), title_size), 0, 0.01f);
  // In a mixed line the digit keeps its width, and only its box grows to the height of the line.
  EXPECT_NEAR(Distance(mixed->CharacterBox(1)->Size(), digit_size * Vec2(1, 1.35f)), 0, 0.5f);
  EXPECT_NEAR(mixed->CharacterBox(0)->Size().x, 54, 0.5f) << "an ideograph is as wide as the language's size";

  UILanguageTable::SetLanguage("KR");
  RunFrames();
  const auto word = The<UILabel>("Word");
  EXPECT_EQ(word->Spacing(), 5);
  // The label reports a spacing of 5, but between two syllables of one word none is added: the
  // second box begins where the first ends.
  EXPECT_NEAR(word->CharacterBox(1)->low.x, word->CharacterBox(0)->high.x, 0.01f);
}

}  // namespace
}  // namespace vantora

/*
 * Checks that progress outlives a restart, a damaged index, an early save and a replaced list.
 * Values are set through static Prefs and ScorePrefs calls, which work on the list in Current and
 * write to Stores. Restart reopens the stores and puts new lists in place, so later reads depend
 * on what reached the disk. On the device each cloud item has a key of its own, and an index under
 * CloudItemList gives its type tag; some tests write these raw keys themselves to set up odd
 * states.
 */
#include "engine/platform/stores.h"
#include "game/core/qyr_json.h"
#include "game/progress/cloud_list.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/score_prefs.h"
#include "game/progress/social_player_info.h"
#include "services/db_object.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using Prefs = CloudPrefsWrapper;

class SavedProgressTest : public WorldTest {
 protected:
  SavedProgressTest() { Stores::Open(m_data.Path()); }
  // The destructor's body runs before m_data is destroyed, so the stores are closed while their
  // folder still exists.
  ~SavedProgressTest() override { Stores::Close(); }

  /// Through the real file.
  void Restart() {
    // Both lists are replaced as well as the stores, or a value left in memory could pass for one
    // read from disk.
    Stores::Close();
    Stores::Open(m_data.Path());
    Prefs::Current = std::make_shared<CloudList>();
    ScorePrefs::Current = std::make_shared<ScoreList>();
  }

  TemporaryFolder m_data;
};

TEST_F(SavedProgressTest, EveryValueButATextOverANumberSurvivesARestart) {
  const CloudValue values[] = {true, -7, std::int64_t{1} << 40, 0.25f, 3.f, 0.1, "é \"5\"", "", "True"};
  const auto key = [](std::size_t first, std::size_t second) {
    return std::to_string(first) + "-" + std::to_string(second);
  };
  for (std::size_t first = 0; first < std::size(values); ++first) {
    for (std::size_t second = 0; second < std::size(values); ++second) {
      // The first call fixes the item's tag and the second replaces only its value. All 81 ordered
      // pairs of the nine values are tried, each under its own key.
      Prefs::Current->SetValue(key(first, second), values[first]);
      Prefs::Current->SetValue(key(first, second), values[second]);
    }
  }
  Restart();
  EXPECT_TRUE(Prefs::LocalDataChanged());
  for (std::size_t first = 0; first < std::size(values); ++first) {
    for (std::size_t second = 0; second < std::size(values); ++second) {
      // The item keeps the tag of its first value; a text that is not a flag reads under a flag's or a number's tag as
      // that tag's zero.
      const bool lost = KindOf(values[first]) != CloudKind::kText && KindOf(values[second]) == CloudKind::kText &&
                        !ParseBool(std::get<std::string>(values[second]));
      // Key 1-6 shows the loss: an int followed by the quoted text reads back as 0, still tagged
      // int. Key 1-8 keeps "True", because that text parses as a flag. Only the first value is a
      // bool, so only its row has "False" as its zero.
      const std::string zero = first == 0 ? "False" : "0";
      const CloudItem& item = Prefs::Current->Items.at(key(first, second));
      EXPECT_EQ(TextOf(item.Value), lost ? zero : TextOf(values[second])) << key(first, second);
      EXPECT_EQ(item.ValueType, KindOf(values[first])) << key(first, second);
    }
  }
}

TEST_F(SavedProgressTest, AStoredValueReadsUnderTheTagOfTheIndex) {
  struct Case {
    const char* tag;
    KeyValueStore::Value stored;
    CloudValue read;
    CloudKind kind;
  };
  // Text under a number's tag is not parsed, so "12" as System.Int32 reads 0. An integer under
  // System.Single stays the int 3 and only the tag says float; comparing the variants below would
  // tell it from 3.f. The unknown tag System.Decimal becomes int with the value 0, whatever was
  // stored.
  const Case cases[] = {
      {"System.Int32", std::string("12"), 0, CloudKind::kInt},
      {"System.Int64", std::string("x"), std::int64_t{0}, CloudKind::kLong},
      {"System.Double", std::string("0.5"), 0., CloudKind::kDouble},
      {"System.Boolean", std::string("yes"), false, CloudKind::kBool},
      {"System.Boolean", std::string("True"), true, CloudKind::kBool},
      {"System.Single", std::int64_t{3}, 3, CloudKind::kFloat},
      {"System.String", std::int64_t{3}, 3, CloudKind::kText},
      {"System.Decimal", std::int64_t{3}, 0, CloudKind::kInt},
      {"System.Decimal", std::string("text"), 0, CloudKind::kInt},
      {"", 2.5, 0, CloudKind::kInt},
  };
  JsonObject index;
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    index.Set(std::to_string(at), cases[at].tag);
    Stores::Plain().Set("cloudItem_" + std::to_string(at), cases[at].stored);
  }
  Stores::Plain().SetString("CloudItemList", QyrJSON::jsonEncode(std::move(index)));
  Restart();
  ASSERT_TRUE(Prefs::HasKey("0"));
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    const CloudItem& item = Prefs::Current->Items.at(std::to_string(at));
    EXPECT_EQ(item.Value, cases[at].read) << at;
    EXPECT_EQ(item.ValueType, cases[at].kind) << at;
  }
}

TEST_F(SavedProgressTest, ValuesConvertAndCompareThroughTheirText) {
  Prefs::SetFloat("whole", 3);
  Prefs::SetFloat("broken", 2.5f);
  Prefs::SetString("text", "5");
  Prefs::SetString("flag", "tRUE");
  EXPECT_EQ(Prefs::GetInt("whole"), 3);
  EXPECT_EQ(Prefs::GetInt("broken", -1), -1);
  EXPECT_TRUE(Prefs::GetBool("flag"));
  // The mark is set after the earlier writes, so a change could come only from the next line. The
  // number 5 over the text "5" has the same text and counts as none.
  Prefs::SetUploaded(true);
  Prefs::SetInt("text", 5);
  EXPECT_FALSE(Prefs::LocalDataChanged());
}

TEST_F(SavedProgressTest, ADamagedIndexCostsNothing) {
  Prefs::SetInt("player_coins", 250);
  Prefs::SetString("last_event", "B2_1_D1");
  Prefs::SetBool("photo_uploaded", true);
  Prefs::SetFloat("ratio", 0.1f);
  // Taken before event_2016_flags is set: recovery must bring back the four earlier items and
  // leave that one out.
  const std::string before = Prefs::SerializeAsStringList(*Prefs::Current);
  Prefs::SetInt("event_2016_flags", 1);
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 900);

  for (const char* damage : {R"({"player_coins":"Sys)", "[]", ""}) {
    Stores::Plain().SetString("CloudItemList", damage);
    Stores::Plain().SetString("ScoreItemList", damage);
    Restart();
    Prefs::SetInt("new", 1);
    ScorePrefs::SetInt("new", ScoreTypes::Static, 1);
    // The second restart shows that the index written after the damage covers the recovered items
    // as well as the new one.
    Restart();
    Prefs::DeleteKey("new");
    EXPECT_EQ(Prefs::SerializeAsStringList(*Prefs::Current), before);
    // Recovered as text, coins would take any server value in a merge instead of the greater one.
    for (const auto& [name, kind] : {std::pair("player_coins", CloudKind::kInt),
                                     {"ratio", CloudKind::kFloat},
                                     {"photo_uploaded", CloudKind::kBool},
                                     {"last_event", CloudKind::kText}}) {
      EXPECT_EQ(Prefs::Current->Items.at(name).ValueType, kind) << name << " after " << damage;
    }
    EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 900);
    EXPECT_EQ(ScorePrefs::Current->Items.size(), 2);
  }
}

TEST_F(SavedProgressTest, SavingBeforeLoadingCostsNothing) {
  Prefs::SetInt("player_coins", 250);
  ScorePrefs::SetPlayerObjectId("row");
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 900);
  Restart();
  Prefs::SetPlayerId("me");
  // No item has been asked for since Restart, so a save that wrote just what is in memory would
  // drop the coins and the score.
  Prefs::SaveItemsOnDevice();
  ScorePrefs::SaveItemsOnDevice();
  Restart();
  EXPECT_EQ(Prefs::GetInt("player_coins"), 250);
  EXPECT_EQ(Prefs::PlayerId(), "me");
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 900);
  EXPECT_EQ(ScorePrefs::PlayerObjectId(), "row");
}

TEST_F(SavedProgressTest, AReplacedListIsGoneFromTheDevice) {
  Prefs::SetInt("ours", 1);
  Prefs::SetInt("both", 9);
  const auto theirs = CloudList::Temporary();
  theirs->SetInt("both", 2);
  // Writing to a temporary list leaves the device alone, so 9 is still there. After the
  // replacement 2 wins, although it is smaller.
  EXPECT_EQ(Stores::Plain().GetInt("cloudItem_both"), 9);
  Prefs::ReplaceData(theirs);
  Restart();
  EXPECT_FALSE(Prefs::HasKey("ours"));
  EXPECT_FALSE(Stores::Plain().Has("cloudItem_ours"));
  EXPECT_EQ(Prefs::GetInt("both"), 2);
}

TEST_F(SavedProgressTest, ScoresOnlyRiseAndDailyOnesExpire) {
  const UtcTime start = *TimeOf({2030, 1, 1});
  // The clock is set before the scores, so the daily one counts its age from start: it holds after
  // 9 days and is gone after 11.
  Clock::SetCalendar(start);
  for (const int score : {500, 400}) ScorePrefs::SetInt("mission", ScoreTypes::Static, score);
  ScorePrefs::SetInt("daily", ScoreTypes::Events, 70);
  for (const auto& [days, score] : {std::pair(0, 70), {9, 70}, {11, 0}}) {
    Clock::SetCalendar(start + std::chrono::days(days));
    Restart();
    EXPECT_EQ(ScorePrefs::GetInt("daily"), score) << days;
    EXPECT_EQ(ScorePrefs::GetInt("mission"), 500);
  }
}

TEST_F(SavedProgressTest, AProfileSurvivesTheDeviceAndTheServer) {
  Stores::Plain().SetString("player_gc_id", "old-account");
  const auto player = SocialPlayerInfo::LoadFromDevice("");
  EXPECT_EQ(player->Name, "Guest");
  EXPECT_EQ(player->Rank(), 1);
  player->ID = "me";
  player->XP = 7.3f;
  player->PhotoVersion = 4;
  player->Uploaded = true;
  player->SaveOnDevice("", true);
  Restart();

  const DBObject row = SocialPlayerInfo::LoadFromDevice("")->ToDBObject();
  EXPECT_EQ(row.size(), 9);
  EXPECT_EQ(row.Text("gp_id"), "old-account");
  EXPECT_EQ(row, player->ToDBObject());
  const SocialPlayerInfo from_server(row);
  EXPECT_EQ(from_server.XP, 7.3f);
  EXPECT_EQ(SocialPlayerInfo(from_server).ToDBObject(), row);
  // A copy starts as not uploaded even when its source was, though the fields of the row are
  // carried over.
  EXPECT_FALSE(SocialPlayerInfo(*player).Uploaded);
}

}  // namespace
}  // namespace vantora

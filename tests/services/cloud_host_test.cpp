/*
 * Puts requests to the store's host and compares its answers: how queries match values, what an
 * update keeps, which requests are refused and where the caps lie. The main fixture gives each
 * test a new host in memory and passes it the time, so that times in rows can be checked exactly.
 * Where a test needs rows that a request may not write, or a great many, it saves them straight to
 * the host's rows. Separate tests read numbers from text, look through the shipped seed day by
 * day, and run a local store as two users in turn, which needs root.
 */
#include "services/cloud_host.h"

#include <cfloat>
#include <climits>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/platform/stores.h"
#include "services/services.h"
#include "services/wire_format.h"
#include "support/as_player.h"
#include "support/source_tree.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

const UtcTime kNow = *TimeOf({2025, 6, 1, 12});

/// Everything goes through the wire format too, as it would to a server.
class CloudHostTest : public testing::Test {
 protected:
  StoreAnswer Ask(const StoreRequest& request, UtcTime now = kNow) {
    return ReadAnswer(WriteAnswer(m_host.Answer(ReadRequest(WriteRequest(request)), now)));
  }
  // Gives the answer's value as text, which for a new row is the id that later requests name it
  // by.
  std::string Save(const char* class_name, DBObject row, UtcTime now = kNow) {
    return Ask(StoreRequest::Save(class_name, std::move(row)), now).value.ToString();
  }
  // Joins the names in the order of the answer, so a comparison checks the sorting as well as the
  // matches. An error comes first in the text, so a refused query cannot pass for one that found
  // nothing.
  std::string Names(const Query& query) {
    const StoreAnswer answer = Ask(StoreRequest::Find(query));
    std::string names = answer.error;
    for (const DBObject& row : answer.rows) names += row.Text("name");
    return names;
  }

  CloudHost m_host{":memory:", "", kNow};
};

TEST_F(CloudHostTest, QueriesCompareWithinAKindWhetherOrNotTheColumnIsIndexed) {
  const RowReference ann{kPlayerInfoClass, Save(kPlayerInfoClass, {{"gp_id", "ann"}})};
  // The rows are named a to h in this order, and h has no value at all. The pairs that look alike
  // are what matters: 10 and 10.0 are one number, while "10" is text and true is not 1.
  const DBValue values[] = {10, 9.5, "10", true, ann, 10.0, "9", DBValue()};
  for (int i = 0; i < std::ssize(values); ++i) {
    DBObject row{{"name", std::string(1, 'a' + i)}};
    // The second column's name holds a quote and a statement of SQL. It must work as a plain name
    // and give the same answers as the first.
    if (!values[i].IsNone()) row["score_value"] = row["x'); DROP TABLE rows; --"] = values[i];
    // A second apart, so that creation times tell the rows apart: later than kNow + 5s are g, at 6
    // s, and h, at 7 s.
    Save(kGameScoreClass, row, kNow + i * 1s);
  }

  for (const char* column : {"score_value", "x'); DROP TABLE rows; --"}) {
    const auto all = [] { return Query(kGameScoreClass); };
    // Not equal to 10 takes in values of other kinds and the row without the column, hence
    // "bcdegh". Greater than 9.5 finds numbers alone, a and f. Text goes by its characters, so "9"
    // is greater than "10" and g is found. In descending order a and f tie at 10 and come before b
    // at 9.5.
    const std::pair<Query, const char*> cases[] = {
        {all().WhereEqual(column, 10), "af"},
        {all().WhereEqual(column, "10"), "c"},
        {all().WhereEqual(column, true), "d"},
        {all().WhereEqual(column, 1), ""},
        {all().WhereEqual(column, ann), "e"},
        {all().WhereNotEqual(column, 10), "bcdegh"},
        {all().WhereGreater(column, 9.5), "af"},
        {all().WhereGreater(column, "10"), "g"},
        {all().WhereLessOrEqual(column, "9"), "cg"},
        {all().WhereAmong(column, {"9", "8"}), "g"},
        {all().WhereAmong(column, {}), ""},
        {all().WhereMatches(column, Query(kPlayerInfoClass).WhereEqual("gp_id", "ann")), "e"},
        {all().WhereMatches(column, Query(kPlayerInfoClass).WhereEqual("gp_id", "bob")), ""},
        {all().WhereGreater(kCreatedAt, kNow + 5s), "gh"},
        {all().WhereGreater(column, 0).OrderDescending(column), "afb"},
        {all().WhereGreater(column, 0).OrderDescending(column).Limit(2), "af"},
        {Query::Either(all().WhereEqual(column, 10), all().WhereEqual(column, "9")).WhereNotEqual("name", "a"), "fg"}};
    for (const auto& [query, names] : cases) EXPECT_EQ(Names(query), names) << WriteRequest(StoreRequest::Find(query));
  }
}

TEST_F(CloudHostTest, AnUpdateTouchesOnlyItsColumnsAndValuesKeepTheirKinds) {
  // One value of each kind that a conversion could spoil: bytes with a zero among them, a float
  // that has no exact decimal form, and a whole number too long for a double.
  const DBObject kept{
      {"bytes", Bytes{0, 255, 16}}, {"real", 0.1f}, {"flag", false}, {"time", kNow}, {"big", INT64_MAX}};
  DBObject row = kept;
  row.insert({{"whole", 1}, {"player_id", "gone"}});
  const std::string id = Save(kCloudPrefsClass, row);
  // The update sends a whole number as a real, tries to set the creation time, and names player_id
  // as a column to remove. The row must keep its first creation time and take the later hour as
  // its update time.
  Ask(StoreRequest::Save(kCloudPrefsClass, {{kObjectId, id}, {"whole", 3.0}, {kCreatedAt, "forged"}}, {"player_id"}),
      kNow + 1h);

  DBObject expected = kept;
  expected.insert({{"whole", 3}, {kObjectId, id}, {kCreatedAt, kNow}, {kUpdatedAt, kNow + 1h}});
  EXPECT_THAT(Ask(StoreRequest::Find(Query(kCloudPrefsClass))).rows, testing::ElementsAre(expected));
  // A removed column must be gone for queries too, not just from the row that is returned.
  EXPECT_EQ(Ask(StoreRequest::Count(Query(kCloudPrefsClass).WhereEqual("player_id", "gone"))).value, DBValue(0));
  // The chosen flag comes with the id and the two times, which makes four.
  EXPECT_EQ(Ask(StoreRequest::Find(Query(kCloudPrefsClass).Select({"flag"}))).rows.at(0).size(), 4u);
}

TEST_F(CloudHostTest, AnIncludedRowComesAlongUntilItIsDeleted) {
  const std::string id = Save(kPlayerInfoClass, {{"name", "Ann"}});
  Save(kGameScoreClass, {{"playerInfo", RowReference{kPlayerInfoClass, id}}});
  const StoreRequest find = StoreRequest::Find(Query(kGameScoreClass).Include("playerInfo"));
  EXPECT_EQ(Ask(find).rows.at(0).Included("playerInfo")->Text("name"), "Ann");
  Ask(StoreRequest::Delete(kPlayerInfoClass, id));
  // The score itself is still found, with a reference that leads nowhere; what it included is then
  // null rather than an error.
  EXPECT_EQ(Ask(find).rows.at(0).Included("playerInfo"), nullptr);
}

TEST_F(CloudHostTest, BadRequestsFailAndChangeNothing) {
  // Saved past the request checks, since a request to save this class is among those refused
  // below.
  const std::string setting = m_host.Rows().Save(kSettingsClass, {{"name", "s"}}, kNow);
  const std::string merge = Save(kMergeLogClass, {{"name", "m"}});
  Query deep(kGameScoreClass);
  // Six turns put the plain query inside six others, more levels than the host accepts.
  for (int i = 0; i < 6; ++i) deep = Query(kGameScoreClass).WhereMatches("playerInfo", deep);

  for (const StoreRequest& request :
       {StoreRequest::Save(kSettingsClass, {{"name", "x"}}), StoreRequest::Delete(kSettingsClass, setting),
        StoreRequest::Delete(kMergeLogClass, merge), StoreRequest::Call("other"), StoreRequest::Find(deep),
        StoreRequest::Save(kGameScoreClass, {{"name", "x"}, {"owner", RowReference{"a/b", "c"}}})}) {
    EXPECT_FALSE(Ask(request).Succeeded()) << WriteRequest(request);
  }
  // Just the two rows from the start are left. An "x" here would mean that a refused save had
  // still stored its row.
  EXPECT_EQ(Names(Query(kSettingsClass)) + Names(Query(kMergeLogClass)) + Names(Query(kGameScoreClass)), "sm");
}

TEST_F(CloudHostTest, AnswersRowsAndPlayersHaveCapsThatTheGameStaysWithin) {
  using Limits = StoreLimits;
  const RowReference ann{kPlayerInfoClass, Save(kPlayerInfoClass, {{"player_id", "ann"}})};
  const RowReference bob{kPlayerInfoClass, Save(kPlayerInfoClass, {{"player_id", "bob"}})};
  for (int i = 0; i < Limits::kRowsPerPlayer; ++i) {
    // Brings ann exactly to the cap, so that one more score of hers is refused while bob can still
    // be tested for the size of a row.
    m_host.Rows().Save(kGameScoreClass, {{"playerInfo", ann}, {"event_id", std::to_string(i)}, {"score_value", i}},
                       kNow);
  }
  const Query anns = Query(kGameScoreClass).WhereEqual("playerInfo", ann);
  // What the game asks for: every score of a player, with no limit, and a top fifty.
  EXPECT_EQ(Ask(StoreRequest::Find(Query(anns).Include("playerInfo"))).rows.size(),
            std::size_t{Limits::kRowsPerPlayer});
  EXPECT_EQ(Ask(StoreRequest::Find(Query(kGameScoreClass).OrderDescending("score_value").Limit(50))).rows.size(), 50u);

  // A little under the cap, as the row's other columns need room as well.
  const std::string photo(Limits::kPhotoBytes - 100, 'p');
  const std::string long_text(Limits::kRowBytes, 'x');
  const std::pair<StoreRequest, const char*> cases[] = {
      {StoreRequest::Save(kGameScoreClass, {{"playerInfo", ann}}), "a player may keep at most 1000 rows"},
      {StoreRequest::Save(kGameScoreClass, {{"playerInfo", bob}, {"name", long_text}}), "a row may hold at most 64 kB"},
      {StoreRequest::Save(kPlayerPhotoClass, {{"photo_id", "p"}, {"photo", Bytes(photo.begin(), photo.end())}}), ""},
      {StoreRequest::Save(kPlayerPhotoClass, {{"photo_id", "q"}, {"photo", Bytes(Limits::kPhotoBytes + 1)}}),
       "a row may hold at most 128 kB"},
      {StoreRequest::Save(kGameScoreClass, {{"playerInfo", bob}}), ""}};
  for (const auto& [request, error] : cases) EXPECT_THAT(Ask(request).error, HasSubstr(error)) << error;
  EXPECT_EQ(Ask(StoreRequest::Count(anns)).value, DBValue(Limits::kRowsPerPlayer));

  // A row that grows past the cap by updates is refused too, and keeps what it had.
  const std::string id = Save(kCloudPrefsClass, {{"player_id", "ann"}, {"a", long_text.substr(Limits::kRowBytes / 2)}});
  // Each half fits by itself, but the two with their column names pass 64 kB, so the check has to
  // count what the row already holds.
  EXPECT_THAT(
      Ask(StoreRequest::Save(kCloudPrefsClass, {{kObjectId, id}, {"b", long_text.substr(Limits::kRowBytes / 2)}}))
          .error,
      HasSubstr("at most 64 kB"));
  EXPECT_FALSE(Ask(StoreRequest::Find(Query(kCloudPrefsClass))).rows.at(0).Has("b"));

  // Another player's rows make the class too large for one answer.
  for (int i = 0; i < 100; ++i) m_host.Rows().Save(kGameScoreClass, {{"playerInfo", bob}}, kNow);
  EXPECT_THAT(Ask(StoreRequest::Find(Query(kGameScoreClass))).error,
              HasSubstr("the answer would hold more than 1000 rows; ask for fewer"));
  // The cap itself is allowed: 1000 rows are answered, and one more would not be.
  EXPECT_EQ(Ask(StoreRequest::Find(Query(kGameScoreClass).Limit(1000))).rows.size(), 1000u);
  // At 128 kB each, 150 photos come to 18.75 MB, over the 16 MB of an answer, though they are far
  // fewer than 1000 rows. Fifty are 6.25 MB.
  for (int i = 0; i < 150; ++i) m_host.Rows().Save(kPlayerPhotoClass, {{"photo", Bytes(Limits::kPhotoBytes)}}, kNow);
  EXPECT_THAT(Ask(StoreRequest::Find(Query(kPlayerPhotoClass))).error,
              HasSubstr("the answer would be longer than 16 MB; ask for fewer rows"));
  EXPECT_EQ(Ask(StoreRequest::Find(Query(kPlayerPhotoClass).Limit(50))).rows.size(), 50u);
}

// Two devices of one player share the row of each best score, and either may hold less than the other sent.
TEST_F(CloudHostTest, AnUpdateNeverLowersABestScore) {
  const std::string id = Save(kGameScoreClass, {{"event_id", "B2_1_D1"}, {"score_value", 13450}});
  // These run in order on one row, so each expected score rests on the one before: 12500 loses to
  // 13450, 13460 beats it, and 600 cannot lower the largest whole number, which must keep its last
  // digit.
  const std::pair<DBValue, std::string> updates[] = {
      {12500, "13450"}, {13460, "13460"}, {INT64_MAX, "9223372036854775807"}, {600, "9223372036854775807"}};
  for (const auto& [value, kept] : updates) {
    Save(kGameScoreClass, {{kObjectId, id}, {"score_value", value}, {"score_type", "Static"}});
    const DBObject row = Ask(StoreRequest::Find(Query(kGameScoreClass))).rows.at(0);
    EXPECT_EQ(row.Text("score_value"), kept);
    EXPECT_EQ(row.Text("score_type"), "Static") << "the rest of the update is stored";
  }
  // Progress merges on the device instead, and its row takes what it is sent.
  const std::string progress = Save(kCloudPrefsClass, {{"player_coins", 100}});
  Save(kCloudPrefsClass, {{kObjectId, progress}, {"player_coins", 50}});
  EXPECT_EQ(Ask(StoreRequest::Find(Query(kCloudPrefsClass))).rows.at(0).Text("player_coins"), "50");
}

TEST(StoredNumber, OneWiderThanTheTypeReadsAsTheNearestThatItHolds) {
  // The nearest float to the largest whole number is 2 to the power 63, one more than the number
  // itself.
  const float kWide = static_cast<float>(INT64_MAX);
  // No value is expected where the text is not wholly a number, as in "12 coins", or where the
  // type cannot stand for it, as 2.5 for a whole number. A number that is merely too large,
  // infinity included, gives the type's limit.
  const struct {
    std::string_view text;
    std::optional<int> whole;
    std::optional<float> real;
  } kCases[] = {
      {"12", 12, 12.f},
      {"+7", 7, 7.f},
      {"2.5", std::nullopt, 2.5f},
      {"9223372036854775807", INT_MAX, kWide},
      {"-9223372036854775808", INT_MIN, -kWide},
      {"1e+300", INT_MAX, FLT_MAX},
      {"-1e300", INT_MIN, -FLT_MAX},
      {"inf", INT_MAX, FLT_MAX},
      {"nan", std::nullopt, std::nullopt},
      {"12 coins", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& [text, whole, real] : kCases) {
    EXPECT_EQ(StoredNumber<int>(text), whole) << text;
    EXPECT_EQ(StoredNumber<float>(text), real) << text;
  }
  // JSON has whole numbers above the largest signed one, which would otherwise wrap to negative ones.
  const StoreAnswer answer = ReadAnswer(R"({"rows": [{"coins": 18446744073709551615}], "value": null})");
  // The number is limited twice: to the largest signed 64-bit one as the answer is read, then to
  // the largest int when asked for as an int.
  EXPECT_EQ(answer.rows.at(0).Value("coins"), DBValue(INT64_MAX));
  EXPECT_EQ(answer.rows.at(0).Number<int>("coins"), INT_MAX);
}

TEST(SeedRows, TheShippedSeedHasLiveEventsOnEveryDayAndNoPlayers) {
  CloudHost host(":memory:", SourceTree() + "/content/cloud", kNow);
  std::map<std::string, int> days_open;
  for (int day = 0; day < 30; ++day) {
    const UtcTime now = kNow + std::chrono::days(day);
    const std::string today = FormatTime(now, "yyyy.MM.dd");
    // Dates written year first sort as text in the order of time. The last day is not included: an
    // event valid to 2025.06.08 is no longer open on that day.
    const Query open = Query(kLiveEventsClass).WhereGreater("validTo", today).WhereLessOrEqual("validFrom", today);
    const std::vector<DBObject> events = host.Answer(StoreRequest::Find(open), now).rows;
    EXPECT_FALSE(events.empty()) << today;
    // Counts the days on which an id is open, at most seven in the thirty. An event that came
    // round again under its old id would add to its first count and go over.
    for (const DBObject& event : events) EXPECT_LT(++days_open[event.Text("event_id")], 8) << "each start is new";
  }
  for (const char* name : {kPlayerInfoClass, kGameScoreClass, kMissionEventsClass, kMissionTuningClass}) {
    EXPECT_EQ(host.Rows().Count(Query(name)), 0) << name;
  }
}

class LocalStoreTest : public WorldTest {
 protected:
  LocalStoreTest() { WriteContent("settings/services.json", R"({"application_id": "vantora"})"); }
};

// A run as root leaves the local store's file to root. The player may still read it, and the folder is theirs, so the
// store goes on in a copy of it that they own rather than refusing every start.
TEST_F(LocalStoreTest, AFileThatThePlayerCannotWriteGoesOnInACopy) {
  if (!RunsAsRoot()) GTEST_SKIP() << "needs root, to leave a file that the player cannot write";
  const TemporaryFolder data;
  GiveToPlayer(data.Path());
  // The player has to read the content as well, and adding the bits leaves root's own access as it
  // was.
  std::filesystem::permissions(Resources::Root(),
                               std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  Stores::Open(data.Path());
  Services::Start({});
  // The answer comes through a callback while frames run. The loop must finish before the function
  // returns, since the callback writes to a local variable.
  const auto save = [](const std::string& name) {
    std::optional<StoreAnswer> answer;
    EXPECT_TRUE(Services::Store().Send(StoreRequest::Save(kPlayerInfoClass, {{"player_name", name}}),
                                       [&](StoreAnswer given) { answer = given; }));
    while (!answer) Frame::Run(1.f / 60);
    return answer->Succeeded();
  };
  EXPECT_TRUE(save("Ann"));
  // Root's store has to be closed before the player opens the same folder, and the services stop
  // before the stores that they use.
  Services::Stop();
  Stores::Close();

  PlayAsPlayer([&] {
    Stores::Open(data.Path());
    Services::Start({});
    EXPECT_TRUE(save("Bob"));
    // Ann's row, which root wrote, came along into the copy, and Bob's was added to it.
    EXPECT_EQ(Services::LocalRows()->Find(Query(kPlayerInfoClass)).size(), 2u);
    Services::Stop();
    Stores::Close();
  });
  // The file that could not be written is kept under another name, not deleted.
  EXPECT_TRUE(std::filesystem::exists(data.Path() + "/cloud.db.damaged-1"));
}

}  // namespace

}  // namespace vantora

/*
 * Runs the upload and download routines for preferences, scores and game configuration against a
 * local row store, and checks both the stored rows and the values kept on the device. A test
 * either runs a routine to its end, or starts it, changes data or the store while it is under way,
 * and then finishes it. Failures and delays are set on Services::s_store. A freshly constructed
 * list reads what was saved on the device, so it shows whether a change outlived the list in
 * memory.
 */
#include "engine/platform/stores.h"
#include "game/online/connection_checker.h"
#include "game/online/global_ex.h"
#include "game/online/pending.h"
#include "game/online/social_ex.h"
#include "game/progress/cloud_list.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/game_data_wrapper.h"
#include "game/progress/score_prefs.h"
#include "game/progress/social_player_info.h"
#include "services/row_database.h"
#include "services/services.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using Prefs = CloudPrefsWrapper;
using enum CloudDownloadResult;

/// Online against the local store. The coordinator stands still, so that each test runs the steps itself.
class CloudSyncTest : public WorldTest {
 protected:
  CloudSyncTest() {
    Services::Start({});
    m_host = Object::Create("Connection")->Add<ConnectionChecker>();
    SocialEx::s_instance =
        Spawn(R"({"name": "Social", "active": false, "components": {"SocialEx": {}}})")->Get<SocialEx>();
    SocialEx::s_instance->playerInfoLoaded = true;
    GlobalEx::player = std::make_shared<SocialPlayerInfo>();
    GlobalEx::player->ID = "me";
    GlobalEx::player->ObjectId = "profile";
    Prefs::SetPlayerId("me");
  }
  ~CloudSyncTest() override { Services::Stop(); }

  void Start(Routine routine) { m_running = m_host->StartRoutine(std::move(routine)); }
  void Finish() {
    // The limit of 200 frames turns a stuck routine into a failure instead of an endless loop. The
    // ASSERT leaves only this helper, so the calling test goes on.
    for (int frame = 0; frame < 200 && m_running.IsRunning(); ++frame) RunFrames();
    ASSERT_FALSE(m_running.IsRunning());
  }
  void Run(Routine routine) {
    Start(std::move(routine));
    Finish();
  }
  CloudDownloadResult Download() {
    const Pending<CloudDownloadResult> result;
    Prefs::SetDownloaded(false);
    Run(Prefs::DownloadCloudDataCR(result));
    return *result;
  }

  static std::string Put(const char* table, const DBObject& row) {
    return Services::LocalRows()->Save(table, row, Clock::UtcNow());
  }
  static std::vector<DBObject> Rows(const char* table) { return Services::LocalRows()->Find(Query(table)); }
  static void PutScore(const char* type, const char* event, int score) {
    Put(kGameScoreClass, {{"playerInfo", RowReference{kPlayerInfoClass, "profile"}},
                          {"score_type", type},
                          {"event_id", event},
                          {"score_value", score}});
  }

  Ref<Component> m_host;
  RoutineHandle m_running;
};

TEST_F(CloudSyncTest, UploadsKeepOneRowAndResendWhatFailedOrChangedOnTheWay) {
  Prefs::SetInt("J2-1 best", 10);
  Services::s_store.fail_next = 1;
  Run(Prefs::Current->SaveItemsToDB());
  EXPECT_EQ(Prefs::Version(), 0);

  Start(Prefs::Current->SaveItemsToDB());
  // The upload under way was started with 10, so 20 must stay marked as changed when it succeeds,
  // or the next upload would leave it out.
  Prefs::SetInt("J2-1 best", 20);
  Finish();
  EXPECT_TRUE(Prefs::LocalDataChanged());
  Run(Prefs::Current->SaveItemsToDB());
  EXPECT_FALSE(CloudList().LocalDataChanged());

  const std::vector<DBObject> rows = Rows(kCloudPrefsClass);
  ASSERT_EQ(rows.size(), 1);
  // Column names encode some characters: the hyphen becomes _a__b_ and the space _c__d_. The
  // version is 2 because two uploads got through and the failed one did not count.
  EXPECT_EQ(rows[0].Text("J2_a__b_1_c__d_best"), "20");
  EXPECT_EQ(rows[0].Text("version"), "2");
  EXPECT_EQ(Download(), kUnchanged);
  EXPECT_TRUE(Prefs::LocalDataDownloaded());
}

TEST_F(CloudSyncTest, ANewerRowIsMergedAndSentBack) {
  constexpr char kCampaign[] = "last_played_mission_eid_unlocked";
  Prefs::GetMissionPartIxFromEncodedId = [](int encoded) { return encoded == 110 ? 9 : 3; };
  Prefs::Current->SetVersion(1);
  // The larger number wins, and one beyond the int range is clamped to 2147483647, but the flag
  // and the text follow the server. The campaign key compares the mission index behind the ids:
  // the hook above maps 110 to 9 and 410 to 3, so the smaller id is further on and wins.
  const std::tuple<const char*, CloudValue, DBValue, const char*> cases[] = {
      {"lower", 100, 250, "250"},     {"higher", 300, 250, "300"},
      {"real", 2, 2.5, "2.5"},        {"huge", 7, std::int64_t{1} << 40, "2147483647"},
      {"flag", true, false, "False"}, {"text", "ours", "theirs", "theirs"},
      {"empty", "ours", "", "ours"},  {kCampaign, 410, 110, "110"}};
  DBObject row{{"player_id", "me"}, {"version", 5}, {"new_a__b_key", 1}, {"event_2016_flags", 1}};
  for (const auto& [key, ours, theirs, merged] : cases) {
    Prefs::Current->SetValue(key, ours);
    row[key] = theirs;
  }
  Put(kCloudPrefsClass, row);
  // With our own values marked as uploaded, a pending change can come only from the merge. Sending
  // it back raises the server's version from 5 to 6.
  Prefs::SetUploaded(true);

  EXPECT_EQ(Download(), kChanged);
  Prefs::Current = std::make_shared<CloudList>();
  for (const auto& [key, ours, theirs, merged] : cases) EXPECT_EQ(Prefs::GetText(key), merged) << key;
  EXPECT_EQ(Prefs::GetInt("new-key"), 1);
  EXPECT_FALSE(Stores::Plain().Has("cloudItem_event_2016_flags"));

  Run(Prefs::Current->SaveItemsToDB());
  ASSERT_EQ(Rows(kCloudPrefsClass).size(), 1);
  EXPECT_EQ(Rows(kCloudPrefsClass)[0].Text("version"), "6");
  EXPECT_EQ(Rows(kCloudPrefsClass)[0].Text("higher"), "300");
}

TEST_F(CloudSyncTest, AFailedReadIsNotTakenForAnEmptyServer) {
  Put(kCloudPrefsClass, {{"player_id", "me"}, {"version", 5}, {"player_coins", 250}});
  Services::s_store.fail_next = 3;
  EXPECT_EQ(Download(), kFailed);
  EXPECT_FALSE(Prefs::LocalDataDownloaded());

  // The version arrives, and then the line goes down.
  const Pending<CloudDownloadResult> result;
  const int requests = Services::s_store.requests;
  Start(Prefs::DownloadCloudDataCR(result));
  // The first request has to leave before the failures are queued, so that they hit what follows
  // the version. The frame limit ends the wait if nothing is sent.
  for (int frame = 0; Services::s_store.requests == requests; ++frame) {
    ASSERT_LT(frame, 600) << "the download sent nothing";
    RunFrames();
  }
  Services::s_store.fail_next = 3;
  Finish();
  EXPECT_EQ(*result, kFailed);
  EXPECT_FALSE(Prefs::LocalDataDownloaded());

  EXPECT_EQ(Download(), kChanged);
}

TEST_F(CloudSyncTest, AnUploadThatOutlivesItsAccountLeavesTheNewOneAlone) {
  Prefs::SetInt("player_coins", 100);
  Start(Prefs::Current->SaveItemsToDB());
  // The data is swapped while the upload of 100 is under way. Its completion must write neither
  // the old coins nor its own version over the new 999 and 8.
  Prefs::ReplaceData(
      CloudList::Temporary({{"player_coins", CloudItem("player_coins", 999)}, {"version", CloudItem("version", 8)}}));
  Finish();
  CloudList on_device;
  EXPECT_EQ(on_device.GetInt("player_coins"), 999);
  EXPECT_EQ(on_device.Version(), 8);
}

TEST_F(CloudSyncTest, ScoresGoSixAtATimeAndOneRaisedOnTheWayGoesAgain) {
  for (int i = 0; i < 9; ++i) ScorePrefs::SetInt("event" + std::to_string(i), ScoreTypes::Static, 100);
  // The delay holds back the replies, so after 20 frames only six of the nine requests have gone
  // out. The raise of event0 to 200 comes after the start and must stay marked for the next
  // upload.
  Services::s_store.delay = 30;
  Start(ScorePrefs::SaveItemsToDB());
  ScorePrefs::SetInt("event0", ScoreTypes::Static, 200);
  RunFrames(20);
  EXPECT_EQ(Services::s_store.requests, 6);
  Finish();
  EXPECT_TRUE(ScorePrefs::LocalDataChanged());
  Run(ScorePrefs::SaveItemsToDB());
  EXPECT_FALSE(ScorePrefs::LocalDataChanged());

  const std::vector<DBObject> rows = Rows(kGameScoreClass);
  ASSERT_EQ(rows.size(), 9);
  EXPECT_EQ(rows[0].Text("score_value"), "200");
  EXPECT_EQ(rows[0].Text("event_id"), "event0");
  EXPECT_EQ(rows[0].Text("playerInfo"), "profile");
}

TEST_F(CloudSyncTest, HigherScoresOfTheServerAreAdopted) {
  ScorePrefs::SetInt("beaten", ScoreTypes::Static, 100);
  ScorePrefs::SetInt("kept", ScoreTypes::Static, 100);
  // Two rows compete for one event with the higher first, so simply keeping the later one would
  // give 200 instead of 300.
  for (const int score : {300, 200}) PutScore("Static", "beaten", score);
  PutScore("Static", "kept", 50);
  // The Survival score is looked up by its type and the Events score by its event id; the Level
  // type is not adopted and reads as 0.
  PutScore("Survival", "", 7);
  PutScore("Events", "daily", 8);
  PutScore("Level", "ignored", 9);
  Run(ScorePrefs::DownloadScoreDataCR());

  ScoreList on_device;
  for (const auto& [name, score] :
       {std::pair("beaten", 300), {"kept", 100}, {"Survival", 7}, {"daily", 8}, {"ignored", 0}}) {
    EXPECT_EQ(on_device.GetInt(name), score) << name;
  }
}

TEST_F(CloudSyncTest, TheConfigurationIsAdoptedWholeOrNotAtAll) {
  Put(kVersionClass, {{"version", "1.2.10"}});
  Put(kMissionTuningClass, {{"Key", "broken"}, {"Value", "["}});
  Put(kSettingsClass, {{"Key", "number"}, {"Value", R"({"value": -2.9})"}});
  int updates = 0;
  GameDataWrapper::GameDataUpdated.Listen(m_host, [&] { ++updates; });

  // Only the settings table fails, while the other tables can be read. Nothing may be adopted
  // then: the version on the device stays 1.0.0, so the next check still sees an update.
  Services::s_store.fail_only = kSettingsClass;
  Services::s_store.fail_next = 3;
  Run(GameDataWrapper::CheckVersionAndUpdateCR(false));
  EXPECT_FALSE(GameDataWrapper::DataDownloaded);
  EXPECT_FALSE(GameDataWrapper::DataLoading);
  EXPECT_EQ(GameDataWrapper::GetVersionFromDevice(), "1.0.0");

  // The first run adopts the data and the second finds the same version, so listeners hear of one
  // update.
  for (int i = 0; i < 2; ++i) Run(GameDataWrapper::CheckVersionAndUpdateCR(false));
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(GameDataWrapper::LoadItemsFromDevice());
  // As an int, -2.9 is cut towards zero, but as text it stays whole. The broken entry falls back
  // to the default passed in.
  EXPECT_EQ(GameDataWrapper::DeserializeKey("number", 5), -2);
  EXPECT_EQ(GameDataWrapper::DeserializeKey("number", ""), "-2.9");
  EXPECT_EQ(GameDataWrapper::DeserializeKey("broken", 5), 5);
}

TEST(GameData, ComparesVersionsPartByPart) {
  // Parts compare as numbers, so 1.2.9 is older than 1.2.10, which a plain text comparison would
  // turn round. Equal versions do not count as older.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"1.2.9", "1.2.10", true}, {"1.2.10", "1.2.9", false}, {"1.2", "1.2", false}, {"1.0", "1.0.1", false},
      {"1.0.0", "1.0", true},    {"1.x", "1.0", true},       {"", "2", false},      {"1", "", false}};
  for (const auto& [lower, higher, is_older] : cases) {
    EXPECT_EQ(GameDataWrapper::CompareVersions(lower, higher), is_older) << lower << " against " << higher;
  }
}

}  // namespace
}  // namespace vantora

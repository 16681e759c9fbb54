/*
 * Checks that a device and the store agree in the end, whatever fails, comes late or changes on
 * another device meanwhile. A test usually sets values on the device, opens the menu so that they
 * go up, writes rows behind the device's back to play a second device, and then compares both
 * sides. Requests are failed, delayed and counted through the static members of Services. Order
 * matters: a score must be set before the menu opens to have a row that the other device can
 * change, and failures must be set up before the restore or opening that they are meant for.
 */
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/stores.h"
#include "engine/render/texture.h"
#include "game/online/connection_checker.h"
#include "game/online/internet_time.h"
#include "game/online/parse_db_adapter.h"
#include "game/online/pending.h"
#include "game/online/photo_loader.h"
#include "game/progress/player_inventory.h"
#include "online_test.h"
#include "services/games_service.h"

namespace vantora {
namespace {

using namespace std::chrono_literals;

class SyncTest : public OnlineTest {
 protected:
  /// This device has uploaded 100 coins, and since then another has saved 250.
  void FallBehindTheServer() {
    // Set before the menu opens, so that it goes up and the row gets the id used below. The device
    // then knows version 1, while the row put over it says 9.
    CloudPrefsWrapper::SetInt("player_coins", 100);
    OpenMenu();
    Put(kCloudPrefsClass, {{kObjectId, CloudPrefsWrapper::ObjectId()}, {"player_coins", 250}, {"version", 9}});
  }

  /// The other device raised that score in the row that both share, and uploaded nothing else.
  static void BeatOnTheOtherDevice(const std::string& event, int score) {
    // A failed ASSERT ends only this function, not the test that called it. The score must have
    // gone up before, or it has no row id to write to.
    ASSERT_TRUE(ScorePrefs::Current->HasKey(event));
    const std::string row = ScorePrefs::Current->Items.at(event)->ObjectId;
    ASSERT_FALSE(row.empty());
    Put(kGameScoreClass, {{kObjectId, row}, {"score_value", score}});
  }

  /// The game's next run, as far as the scores are concerned: they come from the device again.
  static void Restart() { ScorePrefs::Current = std::make_shared<ScoreList>(); }

  /// The value of each event's best row.
  static std::map<std::string, std::string> ServerScores() {
    // An event may have several rows, so the highest counts. The values are compared as numbers,
    // since as text "1000" would come before "900", and as 64-bit ones, since a row may hold more
    // than an int.
    std::map<std::string, std::string> scores;
    for (const DBObject& row : Rows(kGameScoreClass)) {
      std::string& best = scores[row.Text("event_id")];
      if (best.empty() || std::stoll(best) < std::stoll(row.Text("score_value"))) best = row.Text("score_value");
    }
    return scores;
  }

  // The coins come from the other device and the gems from this one. Version 10 is the server's 9
  // plus one upload: an upload made before the merge would not have started from 9, and a second
  // one after it would give 11.
  void ExpectBothDevicesKept() {
    EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), 250);
    const DBObject row = OnlyRow(kCloudPrefsClass);
    EXPECT_EQ(row.Text("player_coins"), "250");
    EXPECT_EQ(row.Text("player_gems"), "7");
    EXPECT_EQ(row.Text("version"), "10");
  }
};

TEST_F(SyncTest, AnOfflineFirstRunMakesAGuestAndSendsNothing) {
  Services::Start({"off"});
  OpenMenu();
  EXPECT_TRUE(SocialEx::Instance()->CloudDataPrepared());
  EXPECT_EQ(Stores::Plain().GetString("player_name"), "Guest");
  EXPECT_THAT(Stores::Plain().GetString("player_id"), testing::MatchesRegex("[0-9a-f]+-[0-9a-f]{8}-[0-9a-f]{8}"));
  // Even the guest's id is made on the device, without asking the store.
  EXPECT_EQ(Services::s_store.requests, 0);
}

TEST_F(SyncTest, AMissionsResultsGoUpOnceAndThenTheLineIsQuiet) {
  CloudPrefsWrapper::SetInt("player_coins", 1);
  OpenMenu();
  EXPECT_EQ(OnlyRow(kCloudPrefsClass).Text("version"), "1");
  LeaveMenu();
  CloudPrefsWrapper::SetInt("player_coins", 300);
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 500);
  OpenMenu();

  const DBObject profile = OnlyRow(kPlayerInfoClass);
  EXPECT_EQ(profile.size(), 9u + 3);
  EXPECT_EQ(profile.Text("player_name"), "Ann");
  EXPECT_EQ(profile.Text("photo_id"), OnlyRow(kPlayerPhotoClass).Text("photo_id"));
  EXPECT_EQ(OnlyRow(kCloudPrefsClass).Text("version"), "2");
  // The score's owner is the profile's row, so the profile needs its row id before a score can
  // refer to it.
  EXPECT_EQ(OnlyRow(kGameScoreClass).Text("playerInfo"), profile.Text(kObjectId));
  const int requests = Services::s_store.requests;
  // Forty seconds is long enough for a needless repeat to show up in the count.
  Settle(40);
  EXPECT_EQ(Services::s_store.requests, requests);
}

TEST_F(SyncTest, AfterARestoreTheServersNewerSaveIsMergedBeforeAnythingGoesUp) {
  FallBehindTheServer();
  Services::s_store.delay = 8;
  MinimiseAndRestore();
  // The delay keeps the server's save on its way while the gems change, so the change has to wait
  // for the merge.
  CloudPrefsWrapper::SetInt("player_gems", 7);
  int frames_waiting = 0;
  // Counts the frames in which the waiting panel is shown: it has to appear for the read and also
  // go away again well before the 200 frames are over.
  for (int i = 0; i < 200; ++i, RunFrames()) frames_waiting += m_menu->Find("Waiting")->IsActive();
  EXPECT_NEAR(frames_waiting, 30, 2);
  ExpectBothDevicesKept();
}

// An unread progress may hide a score raised elsewhere, so the scores are read for themselves before any goes up.
TEST_F(SyncTest, AFailedProgressReadLetsNoLowerScoreOverAHigherOne) {
  // Set before FallBehindTheServer opens the menu, which uploads it and so gives
  // BeatOnTheOtherDevice a row to raise.
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 100);
  FallBehindTheServer();
  BeatOnTheOtherDevice("B2_1_D1", 900);
  // Three failures, the default, use up the three attempts that one request gets, so the whole
  // read fails and not just its first try.
  FailStore("Find CloudPrefs");
  MinimiseAndRestore();
  CloudPrefsWrapper::SetInt("player_gems", 7);
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 500);
  ScorePrefs::SetInt("B2_2_D1", ScoreTypes::Static, 300);
  Settle(4);
  // Still the other device's version: the gems wait until the progress has been read. The scores
  // do not wait for that, so the new 300 is up, while 500 has given way to the server's 900.
  EXPECT_EQ(OnlyRow(kCloudPrefsClass).Text("version"), "9");
  EXPECT_EQ(ServerScores(), (std::map<std::string, std::string>{{"B2_1_D1", "900"}, {"B2_2_D1", "300"}}));
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 900);
  Settle();
  ExpectBothDevicesKept();
}

// The merged progress says that another device has played, and its scores are still to be read when the game ends.
TEST_F(SyncTest, AScoreReadThatTheProgressCalledForOutlastsTheGame) {
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 100);
  FallBehindTheServer();
  BeatOnTheOtherDevice("B2_1_D1", 900);
  Services::s_store.delay = 8;
  MinimiseAndRestore();
  // Goes frame by frame to stop as soon as the coins are merged, while the delayed score read
  // still has no answer. The limit keeps a merge that never comes from hanging the test.
  for (int frame = 0; CloudPrefsWrapper::GetInt("player_coins") != 250; ++frame, RunFrames()) {
    ASSERT_LT(frame, 600) << "the progress was never merged";
  }
  LeaveMenu();
  EXPECT_TRUE(Stores::Plain().GetBool("cloud_scores_unread", false)) << "the device keeps the call for a read";

  Restart();
  Services::s_store.delay = 0;
  // Above the 100 that the device knows and below the server's 900, so it would lower the server's
  // score if it went up unread.
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 500);
  OpenMenu();
  Settle();
  EXPECT_EQ(ServerScores(), (std::map<std::string, std::string>{{"B2_1_D1", "900"}}));
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 900);
  EXPECT_FALSE(Stores::Plain().GetBool("cloud_scores_unread", false));
}

// A merge of accounts may call for a read while one is on its way, and that answer is older than the call.
TEST_F(SyncTest, AScoreReadCalledForWhileOneIsOnItsWayIsMadeAfterIt) {
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 100);
  FallBehindTheServer();
  Services::s_store.delay = 8;
  MinimiseAndRestore();
  const int reads = Count(Services::s_store, "Find GameScore");
  // Stops at the frame in which the read is logged. Its answer is still some frames away, so the
  // score raised next comes after the request was made.
  for (int frame = 0; Count(Services::s_store, "Find GameScore") == reads; ++frame, RunFrames()) {
    ASSERT_LT(frame, 600) << "the scores were never read";
  }
  BeatOnTheOtherDevice("B2_1_D1", 900);
  SocialEx::Instance()->CloudDataChanged(true);
  Settle();
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 900);
  // The mark is cleared only by the read made after the call. Had the earlier answer cleared it,
  // the 900 would have stayed unknown here.
  EXPECT_FALSE(Stores::Plain().GetBool("cloud_scores_unread", false));
}

TEST_F(SyncTest, AScoreReadSkippedOfflineIsNoRead) {
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 100);
  FallBehindTheServer();
  BeatOnTheOtherDevice("B2_1_D1", 900);
  FailStore("Find GameScore");
  MinimiseAndRestore();
  // The failed read leaves the device still owing one when the menu is left.
  Settle(4);
  LeaveMenu();

  // A run without a network.
  Restart();
  // Both are switched: the web decides whether the game believes it is connected, the store
  // whether its requests get through.
  Services::s_web.offline = Services::s_store.offline = true;
  OpenMenu();
  Settle(4);
  // A read that was skipped for want of a network must not pass for one that was made, or the 500
  // below would go up in the next run.
  EXPECT_FALSE(SocialEx::Instance()->ScoresPrepared());
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 500);
  LeaveMenu();

  Restart();
  Services::s_web.offline = Services::s_store.offline = false;
  OpenMenu();
  Settle();
  EXPECT_EQ(ServerScores(), (std::map<std::string, std::string>{{"B2_1_D1", "900"}}));
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 900);

  // Nor is the first read of a run that starts offline and finds the network later.
  LeaveMenu();
  Restart();
  BeatOnTheOtherDevice("B2_1_D1", 1200);
  Services::s_web.offline = Services::s_store.offline = true;
  OpenMenu();
  // Higher than the 900 the device has kept, so it is a real change waiting to go up, but lower
  // than the 1200 it has not yet read.
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 1000);
  Services::s_web.offline = Services::s_store.offline = false;
  // Time for the connection to be noticed again, for the scores to be read and for the 1000 to
  // give way.
  Settle(7);
  EXPECT_EQ(ServerScores(), (std::map<std::string, std::string>{{"B2_1_D1", "1200"}}));
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 1200);
}

TEST_F(SyncTest, AFailedScoreReadHoldsBackScoresUntilTheServerIsRead) {
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 100);
  FallBehindTheServer();
  // The other device also beat this score, in the row that both share.
  Put(kGameScoreClass, {{kObjectId, OnlyRow(kGameScoreClass).Text(kObjectId)}, {"score_value", 900}});
  FailStore("Find GameScore");
  MinimiseAndRestore();
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 500);
  Settle(4);
  EXPECT_EQ(OnlyRow(kGameScoreClass).Text("score_value"), "900");

  // Nor does closing the game before the next read count as having read.
  LeaveMenu();
  ScorePrefs::Current = std::make_shared<ScoreList>();
  // Set up before the menu opens, so that the first score read of the new run fails as well.
  FailStore("Find GameScore");
  OpenMenu();
  EXPECT_EQ(OnlyRow(kGameScoreClass).Text("score_value"), "900");
  // While this is false no score may go up. It turns true below, once a read has succeeded.
  EXPECT_FALSE(ScorePrefs::LocalDataDownloaded());

  Settle(4);
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), 900);
  EXPECT_EQ(OnlyRow(kGameScoreClass).Text("score_value"), "900");
  EXPECT_TRUE(ScorePrefs::LocalDataDownloaded());
}

TEST_F(SyncTest, NumbersWiderThanTheGamesReadAsTheNearestItHolds) {
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 500);
  FallBehindTheServer();
  // Anyone may write such numbers into a player's rows.
  Put(kCloudPrefsClass,
      {{kObjectId, CloudPrefsWrapper::ObjectId()}, {"player_coins", INT64_MAX}, {"version", std::int64_t{1} << 62}});
  // The score's own row is overwritten, so the device meets the wide number when it next reads its
  // scores.
  Put(kGameScoreClass, {{kObjectId, OnlyRow(kGameScoreClass).Text(kObjectId)}, {"score_value", INT64_MAX}});
  MinimiseAndRestore();
  Settle();
  // A mission's takings, and a lower score.
  PlayerInventory::LoadCoins();
  // The balance is already at INT_MAX, so the sum has to stop there; a plain int addition would
  // overflow, which is undefined.
  PlayerInventory::AddCoins(915);
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 600);
  Settle();

  EXPECT_EQ(PlayerInventory::GetCurrency(CurrencyType::CT_COINS), INT_MAX);
  EXPECT_EQ(ScorePrefs::GetInt("B2_1_D1"), INT_MAX);
  const DBObject row = OnlyRow(kCloudPrefsClass);
  EXPECT_EQ(row.Text("player_coins"), "2147483647");
  // The version was read as INT_MAX, and the upload that would add one to it leaves it there.
  EXPECT_EQ(row.Text("version"), "2147483647");
  // 600 is below the best the device now holds, so nothing is sent and the row keeps its wide
  // value.
  EXPECT_EQ(OnlyRow(kGameScoreClass).Text("score_value"), "9223372036854775807");
}

TEST_F(SyncTest, APhotoVersionAtTheTopStaysThere) {
  // A first opening sends the photo as version 1, one above none. From INT_MAX that step would
  // overflow.
  Stores::Plain().SetInt("player_photo_version", INT_MAX);
  OpenMenu();
  EXPECT_EQ(OnlyRow(kPlayerInfoClass).Text("photo_version"), "2147483647");
}

TEST_F(SyncTest, ProgressMadeOfflineIsMergedWhenTheConnectionReturns) {
  FallBehindTheServer();
  int reconnections = 0;
  ConnectionChecker::InternetReconnected.Listen(m_menu, [&] { ++reconnections; });
  // One failed check is not an outage: the next address is tried, so this must not count as a
  // reconnection later.
  Services::s_web.fail_next = 1;
  Settle(15);
  EXPECT_TRUE(ConnectionChecker::Connected()) << "the second address answers";
  Services::s_web.offline = true;
  Settle(15);
  CloudPrefsWrapper::SetInt("player_gems", 7);
  Settle();
  Services::s_web.offline = false;
  Settle(7);
  // Only the real outage counts. The merge that follows it has to come before the gems go up, as
  // the version shows.
  EXPECT_EQ(reconnections, 1);
  ExpectBothDevicesKept();
}

TEST_F(SyncTest, AnotherStoreGetsEverything) {
  CloudPrefsWrapper::SetInt("player_coins", 100);
  ScorePrefs::SetInt("B2_1_D1", ScoreTypes::Static, 500);
  OpenMenu();
  LeaveMenu();
  Services::Start({.account = "Ann"});
  // Everything had gone up to the former store and nothing has changed since. Only the different
  // store name tells the device that its marks and row ids no longer apply.
  Stores::Plain().SetString("cloud_store_name", "https://elsewhere");
  OpenMenu();
  EXPECT_EQ(OnlyRow(kCloudPrefsClass).Text("player_coins"), "100");
  // The score must refer to the profile's row in the new store, not to the one it had in the
  // former.
  EXPECT_EQ(OnlyRow(kGameScoreClass).Text("playerInfo"), OnlyRow(kPlayerInfoClass).Text(kObjectId));
}

TEST_F(SyncTest, ANicknameSetDuringAnUploadIsSentToo) {
  OpenMenu();
  Services::s_store.delay = 20;
  SocialEx::Instance()->SetPlayerNickName("First");
  // Waits until the upload with the first name has really started. With 20 frames of delay it is
  // still under way when the second name is set, and its success must not mark the second as sent.
  for (int frame = 0; !GlobalEx::player->Uploading; ++frame) {
    ASSERT_LT(frame, 600) << "no upload started";
    RunFrames();
  }
  SocialEx::Instance()->SetPlayerNickName("Second");
  Settle();
  EXPECT_EQ(OnlyRow(kPlayerInfoClass).Text("player_name"), "Second");
}

TEST_F(SyncTest, TheMenuCanBeLeftWithAnyRequestUnderWay) {
  Services::s_store.delay = 30;
  Services::Games().SetAccount("Ann", Image(1, 300));
  for (int i = 0; i < 12; ++i) {
    CloudPrefsWrapper::SetInt("player_coins", i);
    OpenMenu();
    MinimiseAndRestore();
    // Leaves the menu 0, 15, 30 and so on up to 165 frames after the restore. An answer takes 30,
    // so the rounds end at different points in the chain of requests.
    RunFrames(i * 15);
    LeaveMenu();
    // Lets late answers arrive when the menu that asked for them is gone.
    Settle(1);
  }
  Services::s_store.delay = 0;
  OpenMenu();
  // Asks only that the last row holds the last round's value, 11, and not that there is a single
  // row, as OnlyRow would.
  EXPECT_EQ(Rows(kCloudPrefsClass).back().Text("player_coins"), "11");
  EXPECT_EQ(GlobalEx::player->PMS_id(), "account-Ann");
}

TEST_F(SyncTest, OnlyAFailureWithAReasonIsTriedAgain) {
  Put(kSettingsClass, {});
  // Outcome, failures in a row, requests expected, and whether the row is found. After two
  // failures the third attempt finds it; after three there is no fourth. A lost or cancelled
  // request is not repeated, though a second attempt would have succeeded.
  const std::tuple<StoreOutcome, int, int, bool> cases[] = {{StoreOutcome::kFailed, 2, 3, true},
                                                            {StoreOutcome::kFailed, 3, 3, false},
                                                            {StoreOutcome::kLost, 1, 1, false},
                                                            {StoreOutcome::kCancelled, 1, 1, false}};
  for (const auto& [outcome, failures, attempts, found] : cases) {
    // Starts the request count from zero for each case; the settings row put above is still there
    // to be found.
    Services::s_store = {.fail_next = failures};
    Services::s_store_failure = outcome;
    const Pending<ParseDBAdapter::Row> row;
    ParseDBAdapter::GetDBObject(Query(kSettingsClass), row);
    RunFrames(5);
    EXPECT_EQ(row->has_value(), found);
    EXPECT_EQ(Services::s_store.requests, attempts);
  }
}

TEST_F(SyncTest, ServerTimeNeverJumpsWhenItIsFetchedAgain) {
  Services::s_store_clock_ahead = 3600;
  InternetTime::Instance();
  OpenMenu();
  // Makes the fetched time old enough to be fetched again. While that answer is on its way the
  // time must stay one hour ahead, and not fall back to the device's own clock.
  Clock::SetCalendar(Clock::UtcNow() + 31min);
  for (int i = 0; i < 60; ++i) {
    RunFrames();
    ASSERT_LT(std::chrono::abs(InternetTime::UTCNow() - Clock::UtcNow() - 1h), 1s) << i;
  }
  EXPECT_EQ(Count(Services::s_store, kUtcTimeFunction), 2);
}

TEST_F(SyncTest, PhotosComeInOneRequestAndOnlySafeIdsAreCached) {
  const TemporaryFolder outside;
  // The store sits one folder down, so that "data/photos/../../evil-v2.jpg" would land in the
  // outer folder, where the test can look for it.
  Stores::Open(outside.Path() + "/data");
  OpenMenu();
  const std::string jpeg = Image(4, 4).EncodeJpeg();
  // A PNG whose text chunk claims 8192 bytes and holds 40 once froze every device that showed it.
  const std::string damaged =
      Image(1, 1).EncodePng().substr(0, 33) + std::string("\0\0\x20\0tEXt", 8) + std::string(40, 'a');
  std::vector<std::shared_ptr<IPlayerInfo>> players;
  for (const char* id : {"good", "../../evil", "broken", "", "damaged"}) {
    const std::string photo = *id == 'b' ? jpeg.substr(0, 9) : *id == 'd' ? damaged : jpeg;
    Put(kPlayerPhotoClass, {{"photo_id", id}, {"photo", Bytes(photo.begin(), photo.end())}});
    players.push_back(std::make_shared<IPlayerInfo>(IPlayerInfo{id, 2}));
  }
  Services::s_store.log.clear();
  SocialEx::Instance()->StartRoutine(PhotoLoader::LoadPlayersPhotos(players));
  Settle();

  std::vector<int> widths;
  for (const auto& player : players) widths.push_back(player->Photo->Width());
  // Width 4 is the picture sent, and 8 the one shown in place of a photo that cannot be used. The
  // photo with the path in its id is still shown, only not cached.
  EXPECT_THAT(widths, testing::ElementsAre(4, 4, 8, 8, 8));
  EXPECT_EQ(Services::s_store.log.size(), 1u);
  EXPECT_TRUE(PhotoLoader::LoadPhoto("good", 2));
  // Joined to the folder as it stands, this id would lead to the file just found, so it must be
  // turned away on reading too.
  EXPECT_FALSE(PhotoLoader::LoadPhoto("../photos/good", 2));
  EXPECT_FALSE(std::filesystem::exists(outside.Path() + "/evil-v2.jpg"));
  Stores::Close();
}

// The photo row holds only the newest photo, whichever version the device asks for.
TEST_F(SyncTest, APhotoIsCachedOnlyUnderTheVersionThatItIs) {
  namespace fs = std::filesystem;
  const TemporaryFolder data;
  Stores::Open(data.Path());
  OpenMenu();
  LeaveMenu();
  // Another device has sent a new photo since, and this one has no file for the version it knows.
  DBObject profile = OnlyRow(kPlayerInfoClass);
  const std::string photo_id = profile.Text("photo_id");
  ASSERT_EQ(profile.Text("photo_version"), "1");
  profile["photo_version"] = 2;
  Put(kPlayerInfoClass, profile);
  DBObject photo = OnlyRow(kPlayerPhotoClass);
  const std::string jpeg = Image(200, 200, {0, 0, 255}).EncodeJpeg();
  photo["photo"] = Bytes(jpeg.begin(), jpeg.end());
  Put(kPlayerPhotoClass, photo);
  // With no cached file the device has to ask the store, and it still believes in version 1.
  fs::remove_all(data.Path() + "/photos");
  Services::s_store.log.clear();

  OpenMenu();
  EXPECT_EQ(GlobalEx::player->PhotoVersion, 2);
  // JPEG is lossy, so the blue need only be nearly full.
  EXPECT_GT(GlobalEx::player->Photo->Pixels().At(100, 100).b, 250);
  std::vector<std::string> cached;
  for (const auto& file : fs::directory_iterator(data.Path() + "/photos")) cached.push_back(file.path().filename());
  // A file named v1 would hold the new photo under the old version.
  EXPECT_THAT(cached, testing::ElementsAre(photo_id + "-v2.jpg"));
  EXPECT_EQ(Count(Services::s_store, kPlayerPhotoClass), 1);
  Stores::Close();
}

// A read of the photo's row that fails is no answer. Taken for none, it gave the photo a new id, and a row of its own
// in the store, at each failure.
TEST_F(SyncTest, AFailedReadOfThePhotosRowKeepsItsId) {
  OpenMenu();
  const std::string photo_id = GlobalEx::player->PhotoID;
  ASSERT_FALSE(photo_id.empty());
  GlobalEx::player->UploadPhoto = true;
  // Together these make the device send its photo again, which begins with a read of the photo's
  // row.
  GlobalEx::player->Uploaded = false;
  FailStore("Find PlayerPhoto_Android");
  Settle();
  EXPECT_EQ(GlobalEx::player->PhotoID, photo_id);
  EXPECT_EQ(OnlyRow(kPlayerPhotoClass).Text("photo_id"), photo_id);
  // Shows that a later try got through, so the id was kept by an upload that really happened.
  EXPECT_FALSE(GlobalEx::player->UploadPhoto);
}

TEST_F(SyncTest, AnAvatarOnePixelWideIsScaledToAPhoto) {
  Image avatar(1, 300, {255, 0, 0});
  avatar.Paste(Image(1, 150, {0, 0, 255}), 0, 150);
  Services::Games().SetAccount("Ann", avatar);
  OpenMenu();
  const Image& photo = GlobalEx::player->Photo->Pixels();
  ASSERT_EQ(photo.pixels.size(), 200u * 200);
  // The colours meet at 150 of 300 rows, which is 100 of 200, so row 99 is the last red one. The
  // single column has to fill all 200, and the exact colours allow no blending at the edge.
  EXPECT_EQ(photo.At(199, 99), Color32(255, 0, 0));
  EXPECT_EQ(photo.At(199, 199), Color32(0, 0, 255));
}

}  // namespace

}  // namespace vantora

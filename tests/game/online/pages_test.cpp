/*
 * Checks the menu widgets that show players: the leaderboard page with its two tabs, the coin
 * counter, and the photo in a player's line. The leaderboard tests put rivals straight into the
 * store, open the menu so that the player's own best goes up, then spawn a small page and read its
 * labels as text. Rivals have to be in the store before the page opens, since a tab is fetched
 * only once. The other tests spawn a single widget from JSON and run frames by hand.
 */
#include <filesystem>
#include <fstream>

#include "engine/platform/stores.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/asset.h"
#include "game/menus/global_leaderboard_page_gui.h"
#include "game/menus/gui_player_info.h"
#include "game/menus/social_player_gui.h"
#include "game/online/photo_loader.h"
#include "game/progress/player_inventory.h"
#include "online_test.h"

namespace vantora {
namespace {

using testing::ElementsAre;

class LeaderboardPageTest : public OnlineTest {
 protected:
  void PutRival(const std::string& name, int score) {
    // The score's owner is what Put returns for the profile row, which ties the score to a name.
    PutScore(Put(kPlayerInfoClass, {{"player_id", name}, {"player_name", name}}), "event", score);
  }

  void OpenPage(int own_best) {
    // Set before the menu opens, so that the opening sends it and the page finds it among the
    // store's rows.
    ScorePrefs::SetInt("event", ScoreTypes::Static, own_best);
    OpenMenu();
    // The page's JSON names this template three times, so the file has to exist before Spawn.
    WriteContent("templates/line.json",
                 R"({"name": "Line", "components": {"SocialPlayerGUI": {"OrderLabel": "."}, "UILabel": {}}})");
    m_page = Spawn(R"({"name": "Page", "components": {"GlobalLeaderboardPageGUI": {"playerLine": "Own",
        "otherPlayerLine": "Other", "playerLineBottom": "Bottom", "leaderboardTable": "Table", "internetErrorPage": "Error"}},
      "children": [
        {"name": "Table", "components": {"UITable": {"columns": 1}},
         "children": [{"template": "line", "name": "Own"}, {"template": "line", "name": "Other"}]},
        {"template": "line", "name": "Bottom"},
        {"name": "Error", "components": {"InternetErrorGUI": {}}}]})")
                 ->Get<GlobalLeaderboardPageGUI>();
    m_page->OnShowLeaderboardsForEventId("event", "Event");
    Settle();
  }

  // Gives each line as position, object name and player name. The object name tells whether the
  // page used the "Own" or the "Other" line, and the bottom line, outside the table, is left out.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Ref<SocialPlayerGUI>& line : m_page->leaderboardTable->GetObject().GetAllInTree<SocialPlayerGUI>()) {
      lines.push_back(line->OrderLabel->Text() + " " + line->Name() + " " + line->player_name);
    }
    return lines;
  }
  std::string OwnPosition() const { return m_page->playerLineBottom->OrderLabel->Text(); }

  Ref<GlobalLeaderboardPageGUI> m_page;
};

TEST_F(LeaderboardPageTest, ThePlayerRanksAboveEqualScoresAndEachTabIsFetchedOnce) {
  PutRival("Low", 100);
  PutRival("Equal", 500);
  Clock::SetCalendar(Clock::UtcNow() + std::chrono::hours(25));
  // No profile has this owner, so the score gets no line but still takes fourth place: 900, 500,
  // 500, 200, 100 show as positions 1, 2, 3 and 5. Low and Equal were put 25 hours before the
  // rest, and the local tab below shows neither.
  PutScore("deleted", "event", 200);
  PutRival("High", 900);
  OpenPage(500);
  const std::vector<std::string> global = {"1 Other High", "2 Own Ann", "3 Other Equal", "5 Other Low"};
  EXPECT_EQ(Lines(), global);
  EXPECT_EQ(OwnPosition(), "2");

  Services::s_store.log.clear();
  m_page->OnLocalClick();
  Settle();
  EXPECT_THAT(Lines(), ElementsAre("1 Other High", "2 Own Ann"));
  m_page->OnGlobalClick();
  Settle();
  EXPECT_EQ(Lines(), global);
  // The log was cleared after the first global list, so this one request is the local tab's, and
  // the return to the global tab made none.
  EXPECT_EQ(Count(Services::s_store, kGameScoreClass), 1);
}

TEST_F(LeaderboardPageTest, APlayerOutsideTheTopFiftyHasNoPosition) {
  // Scores run from 1000 to 1054, so Rival54 is first and position n goes to Rival(55 - n): the
  // fiftieth is Rival5 with 1005.
  for (int i = 0; i < 55; ++i) PutRival("Rival" + std::to_string(i), 1000 + i);
  OpenPage(500);
  ASSERT_EQ(Lines().size(), 50u);
  EXPECT_EQ(Lines().back(), "50 Other Rival5");
  EXPECT_EQ(OwnPosition(), "-");
}

TEST_F(LeaderboardPageTest, ItGivesWayToTheErrorPanelWhileOffline) {
  OpenPage(500);
  Services::s_web.offline = true;
  Settle(15);
  EXPECT_TRUE(m_page->GetObject().Find("Error")->IsActive());
  EXPECT_THAT(Lines(), ElementsAre());
  Services::s_web.offline = false;
  // Nobody clicks a tab after the connection returns, so the page has to refill its table by
  // itself.
  Settle(7);
  EXPECT_FALSE(m_page->GetObject().Find("Error")->IsActive());
  EXPECT_THAT(Lines(), ElementsAre("1 Own Ann"));
}

using PlayerInfoTest = WorldTest;

TEST_F(PlayerInfoTest, ACounterEndsOnTheLatestBalanceEvenWhilePaused) {
  Clock::SetScale(0);
  PlayerInventory::s_coins = 100;
  const Ref<Object> counter = Spawn(R"({"name": "Coins", "components": {"UILabel": {},
    "GuiPlayerInfo": {"info_type": "GPI_MONEY_COUNTER_ON_ENABLE", "info_label": "."}}})");
  const auto show = [&](int coins, float seconds) {
    PlayerInventory::s_coins = coins;
    counter->Send("UpdateGui");
    RunSeconds(seconds);
    // std::stoi stops at the first character that is no digit, so a label with a separator for
    // thousands would read as 12 and fail.
    return std::stoi(counter->Get<UILabel>()->Text());
  };
  EXPECT_EQ(show(100, 0.1f), 100);
  // Halfway after one second: 100 + 12000 / 2 = 6100. The next balance arrives in mid-count and is
  // a little lower, and the label has to end on it exactly.
  EXPECT_NEAR(show(12100, 1), 6100, 200);
  EXPECT_EQ(show(12095, 3), 12095);
}

TEST_F(PlayerInfoTest, ALineLooksForAMissingPhotoAgainOnlyOnceOneMayHaveBeenCached) {
  const TemporaryFolder data;
  Stores::Open(data.Path());
  const Ref<Texture> photo = Resources::Make<Texture>("photo", Image(4, 4));
  // Either is a reason to look again: a new version of the player's own photo, or a photo saved to
  // the cache, even if it is another player's.
  const std::function<void(SocialPlayerInfo&)> kChanges[] = {
      [](SocialPlayerInfo& player) { ++player.PhotoVersion; },
      [&](SocialPlayerInfo&) { PhotoLoader::SavePhoto("someone_else", 1, photo); },
  };
  for (std::size_t i = 0; i < std::size(kChanges); ++i) {
    const auto player = std::make_shared<SocialPlayerInfo>();
    // A new id for each round, so that the second cannot find the first one's files.
    player->PhotoID = fmt::format("ann{}", i);
    const Ref<UITexture> sprite =
        Spawn(R"({"name": "Line", "components": {"SocialPlayerGUI": {"PhotoSprite": "."}, "UITexture": {}}})")
            ->Get<UITexture>();
    sprite->Get<SocialPlayerGUI>()->FillChatPlayerInfo(player);
    // Lets the line look for the photo once and miss it before the files appear.
    RunFrames();
    // Put in the cache behind the game's back, so that only a line reading the file again would show them.
    std::filesystem::create_directories(data.Path() + "/photos");
    // Both versions are written, because the first change raises the version and the second leaves
    // it as it was.
    for (int version : {0, 1}) {
      std::ofstream(fmt::format("{}/photos/ann{}-v{}.jpg", data.Path(), i, version)) << Image(4, 4).EncodeJpeg();
    }
    RunFrames(3);
    EXPECT_FALSE(sprite->GetTexture()) << i;
    kChanges[i](*player);
    RunFrames();
    EXPECT_TRUE(sprite->GetTexture()) << i;
  }
  // Closed while the folder still exists, since data is destroyed only when the test returns.
  Stores::Close();
}

}  // namespace

}  // namespace vantora

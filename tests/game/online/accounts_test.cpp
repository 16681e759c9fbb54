/*
 * Checks what becomes of progress when a device meets an account that already has its own. The
 * server rows are put in place first, then the device is left fresh or given progress, and only
 * then does the menu open and start the lookup. A fresh device takes over the account silently,
 * while one with progress brings up the chooser. The tests answer it by message and compare the
 * local progress with the rows left on the server.
 */
#include "engine/ui/ui_label.h"
#include "online_test.h"
#include "services/games_service.h"

namespace vantora {
namespace {

/// Ann's account has been played on another device.
class AccountsTest : public OnlineTest {
 protected:
  // The profile and the progress row share the player_id "other", while scores point at the
  // profile's object id, kept in m_account. The event "both" will also exist on the device with a
  // lower score; "theirs" exists on the server alone.
  AccountsTest() {
    m_account = Put(kPlayerInfoClass,
                    {{"player_id", "other"}, {"gp_id", "account-Ann"}, {"player_name", "Ann"}, {"player_xp", 6.5f}});
    Put(kCloudPrefsClass, {{"player_id", "other"}, {"version", 4}, {"player_coins", 250}});
    PutScore(m_account, "both", 900);
    PutScore(m_account, "theirs", 40);
  }

  // Gives the device something to lose; without it the account is adopted unasked. Call it before
  // OpenMenu, which starts the comparison.
  void PlayOnThisDevice() {
    CloudPrefsWrapper::SetInt("player_gems", 7);
    ScorePrefs::SetInt("both", ScoreTypes::Static, 500);
  }
  bool IsChooserShown() const { return m_menu->Find("Chooser")->IsActive(); }
  std::string ChooserText(const std::string& label) const {
    return m_menu->Find("Chooser/" + label)->Get<UILabel>()->Text();
  }
  // The second call arrives when the choice has already been made and must change nothing. A
  // failed assertion leaves this helper but not the calling test.
  void Choose(MessageName choice) {
    ASSERT_TRUE(IsChooserShown());
    SocialEx::Instance()->Call(choice);
    SocialEx::Instance()->Call(choice);  // A double click.
    Settle();
    EXPECT_FALSE(IsChooserShown());
  }

  std::string m_account;
};

TEST_F(AccountsTest, AFreshDeviceBecomesTheAccountUnasked) {
  OpenMenu();
  EXPECT_FALSE(IsChooserShown());
  EXPECT_EQ(GlobalEx::player->XP, 6.5f);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), 250);
  EXPECT_EQ(ScorePrefs::GetInt("both"), 900);
  EXPECT_EQ(OnlyRow(kPlayerInfoClass).Text(kObjectId), m_account);
}

TEST_F(AccountsTest, AMergeKeepsTheBestOfBothUnderTheDevicesProfile) {
  PlayOnThisDevice();
  OpenMenu();
  EXPECT_EQ(ChooserText("Service"), "Google Play");
  EXPECT_EQ(ChooserText("Coins"), "250");
  Choose("OnSelectMergeAccounts");

  EXPECT_EQ(OnlyRow(kMergeLogClass).size(), 18u + 3);
  const DBObject profile = OnlyRow(kPlayerInfoClass);
  // The device's own profile row survives and takes over the account's id and experience; the
  // account's old row is gone.
  EXPECT_NE(profile.Text(kObjectId), m_account);
  EXPECT_EQ(profile.Text("gp_id") + " " + profile.Text("player_xp"), "account-Ann 6.5");
  const DBObject progress = OnlyRow(kCloudPrefsClass);
  EXPECT_EQ(progress.Text("player_id"), profile.Text("player_id"));
  // 250 coins come from the server and 7 gems from the device, so progress is joined key by key.
  EXPECT_EQ(progress.Text("player_coins") + " " + progress.Text("player_gems"), "250 7");
  std::vector<std::string> scores;
  for (const DBObject& row : Rows(kGameScoreClass)) {
    // Id and value are joined into one string, so "both900" shows that 900 won over the device's
    // 500.
    scores.push_back(row.Text("event_id") + row.Text("score_value"));
    EXPECT_EQ(row.Text("playerInfo"), profile.Text(kObjectId));
  }
  EXPECT_THAT(scores, testing::UnorderedElementsAre("both900", "theirs40"));
}

TEST_F(AccountsTest, TakingTheServersAccountDropsTheDevicesProgress) {
  PlayOnThisDevice();
  OpenMenu();
  Choose("OnSelectServerAccount");
  // Opening the menu afresh shows that the choice lasts and is not asked again.
  LeaveMenu();
  OpenMenu();
  EXPECT_EQ(GlobalEx::player->ID, "other");
  EXPECT_FALSE(CloudPrefsWrapper::HasKey("player_gems"));
  EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), 250);
  EXPECT_EQ(ScorePrefs::GetInt("theirs"), 40);
}

TEST_F(AccountsTest, KeepingTheDevicesLeavesTheAccountAlone) {
  PlayOnThisDevice();
  OpenMenu();
  Choose("OnSelectLocalAccount");
  // Ten more seconds give a repeated lookup the time to bring the chooser back, which must not
  // happen.
  Settle(10);
  EXPECT_FALSE(IsChooserShown());
  EXPECT_FALSE(GlobalEx::player->HasSocialID());
  EXPECT_EQ(ScorePrefs::GetInt("both"), 500);
  EXPECT_EQ(Rows(kPlayerInfoClass).size(), 2u);
}

TEST_F(AccountsTest, AChangeOfUserInMidRunOffersNoMerge) {
  // The fresh device first becomes Ann without a question, so her progress is on it when the user
  // changes to Bob.
  OpenMenu();
  Services::Games().SetAccount("Bob");
  Settle();
  EXPECT_FALSE(m_menu->Find("Chooser/Merge")->IsActive());
  Choose("OnSelectServerAccount");
  EXPECT_EQ(GlobalEx::player->Name, "Bob");
  EXPECT_FALSE(CloudPrefsWrapper::HasKey("player_coins"));
  // Bob starts without Ann's coins, while her row on the server keeps its 250.
  EXPECT_EQ(OnlyRow(kCloudPrefsClass).Text("player_coins"), "250");
}

// The parameter is the text of the store request that is made to fail.
class FailedLookupTest : public AccountsTest, public testing::WithParamInterface<const char*> {};

TEST_P(FailedLookupTest, SettlesNothingUntilItIsRepeated) {
  for (const DBObject& score : Rows(kGameScoreClass))
    Services::LocalRows()->Delete(kGameScoreClass, score.Text(kObjectId));
  PlayOnThisDevice();
  FailStore(GetParam());
  OpenMenu();
  // A failed read must not pass for an empty account: there is no chooser and no link to the
  // account yet. The next Settle allows the repeat, which then finds the 250 coins.
  Settle();
  EXPECT_FALSE(IsChooserShown());
  EXPECT_FALSE(GlobalEx::player->HasSocialID());
  Settle();
  EXPECT_TRUE(IsChooserShown());
  EXPECT_EQ(ChooserText("Coins"), "250");
}

INSTANTIATE_TEST_SUITE_P(Reads, FailedLookupTest,
                         testing::Values("Find GameScore", "Find PlayerInfo", "Find CloudPrefs"));

}  // namespace

}  // namespace vantora

#include "engine/platform/device.h"
#include "game/online/billing_carrier_base.h"
#include "game/online/billing_item.h"
#include "game/online/billing_system.h"
#include "game/online/qyr_ads.h"
#include "game/online/qyr_analytics.h"
#include "game/progress/game_data_wrapper.h"
#include "game/progress/player_inventory.h"
#include "online_test.h"
#include "services/stand_in_screen.h"

namespace vantora {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using enum BillingItemType;

// Queues a remote entry as if it had been downloaded. Nothing changes until UpdateFromGameData is
// called on the system that reads it.
void Configure(const char* key, const char* values) {
  GameDataWrapper::Items.push_back({key, QyrJSON::dictionaryFromJson(values)});
}

class BillingTest : public OnlineTest {
 protected:
  enum Choice { kGet, kGetLater, kCancel };

  BillingTest() {
    // A is paid for in game currency, while B and C go through the store. C alone is one_time,
    // which is what a restore brings back.
    Spawn(R"({"name": "Billing", "components": {"BillingSystem": {}}, "children": [
      {"name": "A", "components": {"BillingItem": {"item_type": "BIT_COINS_1", "currency_type": "CT_GEMS", "price": 500,
        "rewards": {"rewards_list": [{"reward_type": "RT_COINS", "reward": 2000}]}}}},
      {"name": "B", "components": {"BillingItem": {"item_type": "BIT_GEMS_1", "currency_type": "CT_RMB", "price": 99,
        "unibill_id": "gems", "store_to_cloud_name": "spent_on_gems",
        "rewards": {"rewards_list": [{"reward_type": "RT_GEMS", "reward": 10}]}}}},
      {"name": "C", "components": {"BillingItem": {"item_type": "BIT_PLANE_YAK", "currency_type": "CT_RMB", "price": 199,
        "unibill_id": "yak", "one_time": true, "store_to_cloud_name": "spent_on_planes", "rewards": {"rewards_list": [{"reward_type": "RT_PLANE_YAK", "reward": 1}]}}}}]})");
    PlayerInventory::s_gems = 0;
  }

  // Two frames let the screen appear and two more let the answer arrive. An item bought with gems
  // opens no screen, and the choice is then ignored. Even a deferred purchase must have cleared
  // the in-purchase flag by the end.
  void Buy(BillingItemType item, Choice choice = kGet) {
    BillingSystem::BuyItem(item, [this](bool bought) { m_answers.push_back(bought); });
    RunFrames(2);
    if (StandInScreen::s_instance) StandInScreen::s_instance->Choose(choice);
    RunFrames(2);
    EXPECT_FALSE(BillingCarrierBase::s_inside_purchase);
  }

  std::vector<bool> m_answers;
};

TEST_F(BillingTest, GemsBuyAnItemOnlyWhenTheySuffice) {
  // One gem short of the price of 500, so the first attempt is refused and the single gem added
  // below tips the second.
  PlayerInventory::s_gems = 499;
  Buy(BIT_COINS_1);
  PlayerInventory::AddGems(1);
  Buy(BIT_COINS_1);
  EXPECT_THAT(m_answers, ElementsAre(false, true));
  EXPECT_EQ(PlayerInventory::GetGems(), 0);
  EXPECT_EQ(PlayerInventory::GetCoins(), 2000);
  // Exactly two reports, the price paid and then the reward received; the refused attempt leaves
  // none.
  EXPECT_THAT(Services::s_web.log, ElementsAre(EndsWith("&ec=Buy_BIT_COINS_1&ea=Mission_x&el=CT_GEMS&ev=500"),
                                               EndsWith("&ec=Get_BIT_COINS_1&ea=Mission_x&el=RT_COINS&ev=2000")));
}

TEST_F(BillingTest, StorePurchasesCanBeCancelledOrApprovedLater) {
  Buy(BIT_GEMS_1);
  Buy(BIT_GEMS_1, kCancel);
  Buy(BIT_GEMS_1, kGetLater);
  EXPECT_TRUE(BillingSystem::GetItem(BIT_GEMS_1)->is_deferred_purchase);
  // The deferred purchase has given no answer yet: it is neither a success nor a failure until it
  // is approved.
  EXPECT_THAT(m_answers, ElementsAre(true, false));
  Settle(11);
  EXPECT_THAT(m_answers, ElementsAre(true, false, true));
  // Two purchases went through, so 2 x 10 gems and 2 x 99 spent; the cancelled one counts for
  // neither.
  EXPECT_EQ(PlayerInventory::GetGems(), 20);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("spend_on_iap"), 198);
}

TEST_F(BillingTest, ARestoreBringsBackOnlyWhatLasts) {
  BillingSystem::RestoreTransactions();
  Settle();
  EXPECT_TRUE(BillingCarrierBase::s_restore_transaction_finished);
  EXPECT_FALSE(BillingCarrierBase::s_restore_transaction_success) << "nothing bought, nothing restored";

  Buy(BIT_GEMS_1);
  Buy(BIT_PLANE_YAK);
  // Clears the reports of the purchases themselves, so the count below concerns the restore alone.
  Services::s_web.log.clear();
  BillingSystem::RestoreTransactions();
  Settle();
  EXPECT_TRUE(BillingCarrierBase::s_restore_transaction_success);
  EXPECT_EQ(Count(Services::s_web, "Get_BIT_PLANE_YAK"), 1);
  // Still the 10 gems of the one purchase: used-up goods are not handed out again.
  EXPECT_EQ(PlayerInventory::GetGems(), 10);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("spend_on_iap"), 298) << "a restore is not spending";
  EXPECT_EQ(CloudPrefsWrapper::GetInt("spent_on_planes"), 199);

  // The store now answers far too late, and the restore has to end by itself as a failure.
  Services::s_purchases.delay = 10000;
  BillingSystem::RestoreTransactions();
  Settle(11.2f);
  EXPECT_FALSE(BillingCarrierBase::s_restore_transaction_success);
  EXPECT_FALSE(BillingCarrierBase::s_inside_restore_transactions) << "a silent store is given up on";
}

TEST_F(BillingTest, ABadRemoteValueStopsAtItsItem) {
  const char* good = R"({"Currency_Type": "CT_COINS", "Price": 7.9, "Description": "", "Rewards": "[]"})";
  Configure("BIT_COINS_1", good);
  Configure("BIT_GEMS_1", R"({"Currency_Type": "CT_COINS", "Price": "7"})");
  Configure("BIT_PLANE_YAK", good);
  // The price 7.9 is cut to 7. The middle entry gives its price as a string, so that item keeps
  // its old currency although the new one was readable. The update ends there: the last entry is
  // well formed, yet its item still costs 199.
  BillingSystem::s_instance->UpdateFromGameData();
  EXPECT_EQ(BillingSystem::GetItem(BIT_COINS_1)->price, 7);
  EXPECT_EQ(BillingSystem::GetItem(BIT_GEMS_1)->currency_type, CurrencyType::CT_RMB);
  EXPECT_EQ(BillingSystem::GetItem(BIT_PLANE_YAK)->price, 199);
}

class AdvertsTest : public OnlineTest {
 protected:
  // The thresholds must be queued before UpdateFromGameData reads them, and both come before the
  // adverts start.
  AdvertsTest() {
    Device::SetProfile(DeviceProfile::phone);
    Configure("s_ads_inter_1_delay_cnt", R"({"value": 3})");
    Configure("s_ads_inter_4_delay_cnt", R"({"value": 5})");
    QyrAds::UpdateFromGameData();
    QyrAds::InitAds();
    Settle();
  }
};

TEST_F(AdvertsTest, InterstitialsBeginAfterTheThreshold) {
  std::vector<int> units_shown;
  for (int mission = 0; mission < 6; ++mission) {
    QyrAds::RequestInterstitial();
    RunFrames(2);
    QyrAds::ShowInterstitial();
    units_shown.push_back(StandInScreen::s_instance ? QyrAds::s_ads_inter_unit_debug_ix : 0);
  }
  // With thresholds of 3 and 5, the first three missions show nothing, the fourth and fifth show
  // unit 1, and the sixth, with five behind it, moves on to unit 4.
  EXPECT_THAT(units_shown, ElementsAre(0, 0, 0, 1, 1, 4));
}

TEST_F(AdvertsTest, OnlyAFinishedVideoEarnsItsReward) {
  std::vector<QyrAdsShowResult> results;
  const auto note = [&](QyrAdsShowResult result) { results.push_back(result); };
  // Choice 0 lets the video finish and choice 1 breaks it off.
  for (const int choice : {0, 1}) {
    QyrAds::ShowVideoAd(note, RewardedAdType::Victory);
    Settle();
    EXPECT_TRUE(QyrAds::IsPlayingAd());
    StandInScreen::s_instance->Choose(choice);
    Settle();
  }
  // This video is left without a choice, so it must add no third result.
  QyrAds::ShowVideoAd(note, RewardedAdType::Achievements);
  Settle();
  EXPECT_THAT(results, ElementsAre(QyrAdsShowResult::Finished, QyrAdsShowResult::Failed));
}

using AnalyticsTest = OnlineTest;

TEST_F(AnalyticsTest, ValuesCannotAlterTheRequest) {
  QyrAnalytics::player_id = "1a-2b";
  // The & and = become %26 and %3D, so the category cannot add a parameter of its own, and the
  // escaped line break cannot begin a new header. The pattern has to match the whole request, with
  // 32 hexadecimal digits as the client id.
  QyrAnalytics::PostEvent("a&ev=9", "b\r\nHost: c", "d e", -1);
  EXPECT_THAT(Services::s_web.last_request,
              testing::MatchesRegex(R"(/collect\?payload_data&v=1&tid=&uid=1a-2b&cid=[0-9A-F]{32}&an=&av=1_5_7&aid=)"
                                    "&t=event&ec=a%26ev%3D9&ea=b%0D%0AHost%3A%20c&el=d%20e&ev=-1"));
}

}  // namespace

}  // namespace vantora

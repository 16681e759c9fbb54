/*
 * Gives a page two goals that are both reached and checks that it builds a row for each and pays
 * one reward at a time.
 */
#include "game/menus/gui_achievement_item.h"
#include "game/menus/gui_achievements.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"
#include "support/short_campaign_test.h"

namespace vantora {
namespace {

using AchievementsPage = ShortCampaignTest;

TEST_F(AchievementsPage, ListsEveryGoalAndCollectsOneRewardForEachPress) {
  // The fragment also closes the object opened around it. Ten kills, set below, meet the condition
  // of both goals.
  const std::string goal = R"("components": {"AchievementEx": {"rewards": {"rewards_list": [
      {"reward_type": "RT_COINS", "reward": 5, "condition": 10}]}}}})";
  Spawn(R"({"components": {"Achievements": {}}, "children": [{"name": "Goal_A", )" + goal + R"(, {"name": "Goal_B", )" +
        goal + "]}");
  Stats::GetGlobalStats()->stats_killed[Ordinal(eEnemyType::ENEMY)] = 10;
  Show(R"({"name": "Page", "components": {"GuiAchievements": {}}, "children": [
    {"name": "Row", "components": {"GuiAchievementItem": {"gui_rewards_package": "."}, "GuiRewardsPackage": {"gui_rewards_list": ["Reward"]}},
     "children": [{"name": "Reward", "components": {"GuiReward": {"claim_reward_button": "Claim"}},
                   "children": [{"name": "Claim", "components": {"UIPushButton": {"on_click": "Reward.OnClaimReward"}}}]}]}]})");
  const auto rows = m_root->GetAllInTree<GuiAchievementItem>();
  // The page holds one row in its JSON; the second is made for the second goal.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->GetAchievement()->Name(), "Goal_B");

  for (const int coins : {5, 10, 10}) {
    GuiAchievements::s_instance->OnCollectRewardButtonOnClick();
    // A second press before any frame has run pays nothing extra, so coins go 5, 10 and then stay
    // at 10 with no reward left.
    GuiAchievements::s_instance->OnCollectRewardButtonOnClick();
    RunFrames(3);
    EXPECT_EQ(PlayerInventory::GetCoins(), coins);
  }
}

}  // namespace
}  // namespace vantora

/*
 * Builds small HUDs, result pages and reward ladders from JSON and drives them through their
 * static calls, click handlers and simulated time. The tests share global state: the event being
 * played, the level stats, the wallet, the clock scale and the finish reason, so each sets what it
 * needs before showing a page or making an offer. Checks read label texts, slider values and
 * wallet balances, often after running frames, because many changes appear only then.
 */
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_slider.h"
#include "game/core/globals.h"
#include "game/core/mission_part_data.h"
#include "game/destruction/destroyable.h"
#include "game/hud/gui_hud.h"
#include "game/hud/gui_hud_weapon_selection_dynamic.h"
#include "game/hud/gui_pause_menu.h"
#include "game/hud/gui_revive.h"
#include "game/hud/gui_reward.h"
#include "game/hud/gui_rewards_package.h"
#include "game/hud/gui_victory.h"
#include "game/menus/gui_main_menu.h"
#include "game/player/camera_movement.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"
#include "support/short_campaign_test.h"

namespace vantora {
namespace {

class Hud : public ShortCampaignTest {
 protected:
  void ShowHud() {
    // The playing event supplies the kill goal behind the score label and the revive list that
    // OfferRevives fills in, so it is chosen before the HUD starts.
    Achievements::s_event_playing = EventNamed("B2_1_D1");
    Show(Label("Score") + R"(,
      {"name": "Progress", "components": {"UIWidget": {}, "UISlider": {}}},
      {"name": "Icons", "components": {"UIClipPanel": {}}},
      {"name": "Bars", "children": [{"name": "Bar", "active": false, "components": {"UIWidget": {}, "UISlider": {}}}]},
      {"name": "Pause", "active": false, "components": {"GuiPauseMenu": {}}},
      {"name": "Revive", "active": false, "components": {"GuiRevive": {"revive_label_1": "Price", "revive_count_label": "Count"}},
       "children": [)" +
             Label("Price") + "," + Label("Count") + "]}",
         R"("GuiHud": {"score_label": "Score", "score_progress": "Progress", "hud_icons_ui_panel": "Icons",
                       "enemy_health_root": "Bar", "gui_revive": "Revive", "gui_pause_menu": "Pause"})");
    GuiHud::s_instance->StartInit();
  }
  void OfferRevives() {
    // The entry priced 0 adds no revive: with these three the label counts "2/2", not "2/3".
    Achievements::s_event_playing->GetFirstMissionPartData()->revive_list = {
        {100, CurrencyType::CT_COINS}, {200, CurrencyType::CT_COINS}, {0, CurrencyType::CT_COINS}};
    GuiHud::ShowRevive();
  }
  std::string Text(std::string_view name) const { return The<UILabel>(name)->Text(); }
  // Sets the kill total for the level instead of adding to it, so Kill(300) after Kill(120) means
  // 300.
  static void Kill(int count) { Stats::GetLevelStats()->stats_killed[Ordinal(eEnemyType::ENEMY)] = count; }
};

TEST_F(Hud, ShowsProgressOnlyWhenAskedAndKeepsTheRequestWhileHidden) {
  ShowHud();
  Kill(120);
  GuiHud::UpdateGuiIfNeeded();
  // The colour codes end in an alpha byte; the apostrophes around the slash get 00 and so only
  // leave a gap. The slider value is 120 / 300 = 0.4.
  EXPECT_EQ(Text("Score"), "120[D0D0D000]'[D0D0D0FF]/[D0D0D000]'[D0D0D0FF]300[-]");
  EXPECT_FLOAT_EQ(The<UISlider>("Progress")->Value(), 0.4f);
  EXPECT_EQ(The<UISlider>("Progress")->Alpha(), 0.5f);

  Kill(300);
  // Nothing has called Invalidate since the last redraw, so this call must leave the label at 120.
  GuiHud::UpdateGuiIfNeeded();
  m_root->SetActive(false);
  GuiHud::Invalidate();
  // The request made while the root is inactive is not used up here. The update after reactivation
  // draws 300 without a second Invalidate, and at the goal the "/300" part is dropped.
  GuiHud::UpdateGuiIfNeeded();
  EXPECT_TRUE(Text("Score").starts_with("120"));
  m_root->SetActive(true);
  GuiHud::UpdateGuiIfNeeded();
  EXPECT_EQ(Text("Score"), "300");
}

TEST_F(Hud, IconsFadeInOverASecondOfRealTime) {
  ShowHud();
  EXPECT_EQ(The<UIWidget>("Icons")->Alpha(), 0.00125f);
  // With game time stopped, the fade can advance only on real time.
  Clock::SetScale(0);
  GuiHud::GameStartedFromShop();
  RunSeconds(0.5f);
  EXPECT_NEAR(The<UIWidget>("Icons")->Alpha(), 0.5f, 0.03f);
  RunSeconds(0.6f);
  EXPECT_EQ(The<UIWidget>("Icons")->Alpha(), 1);
}

TEST_F(Hud, FiftyEnemyBarsFloatOverTheirTargetsAndAreReused) {
  ShowHud();
  camera_movement::s_camera =
      Spawn(R"({"position": [0, 0, -50], "components": {"Camera": {"culling_mask": [0]}}})")->Get<Camera>();
  std::vector<Ref<destroyable>> enemies;
  // One enemy more than the 50 bars allowed. They are inactive, so bars come only from the
  // explicit calls below.
  for (int i = 0; i < 51; ++i)
    enemies.push_back(Spawn(R"({"active": false, "components": {"destroyable": {}}})")->Get<destroyable>());
  const auto shown_bars = [&] {
    RunFrames();
    return Named("Bars")->GetAllInTree<UISlider>();
  };

  GuiHud::AddEnemyHealthHud(enemies[0]);
  // A second request for the same enemy must not give it a second bar.
  GuiHud::AddEnemyHealthHud(enemies[0]);
  ASSERT_EQ(shown_bars().size(), 1u);
  // The target stands at the origin, mid-screen, and its bar floats 5% of the 1024 unit UI height
  // above it: 51.2.
  EXPECT_NEAR(shown_bars()[0]->GetObject().Position().y, 0.05f * 1024, 0.1f);

  // enemies[0] already has a bar and keeps it; the last enemy finds all 50 taken. It gets one only
  // when asked for again after enemies[3] has given its bar up.
  for (destroyable* enemy : enemies) GuiHud::AddEnemyHealthHud(enemy);
  EXPECT_EQ(shown_bars().size(), 50u);
  GuiHud::RemoveEnemyHealthHud(enemies[3]);
  EXPECT_EQ(shown_bars().size(), 49u);
  GuiHud::AddEnemyHealthHud(enemies[50]);
  EXPECT_EQ(shown_bars().size(), 50u);
  GuiHud::ClearEnemyHealthHud();
  EXPECT_TRUE(shown_bars().empty());
}

TEST_F(Hud, AnEnemyThatSurvivesAHitGetsABarAboveItThatNeverLooksEmpty) {
  ShowHud();
  camera_movement::s_camera =
      Spawn(R"({"position": [0, 0, -50], "components": {"Camera": {"culling_mask": [0]}}})")->Get<Camera>();
  // Spawns an enemy with the given JSON fields and deals it one point of damage, which is what
  // asks for the bar here. Health 10 earns one, health 9 does not.
  const auto hit = [this](std::string_view fields) {
    const Ref<destroyable> enemy =
        Spawn(fmt::format(R"({{"components": {{"destroyable": {{{}}}}}}})", fields))->Get<destroyable>();
    enemy->OnDamage(1);
    return enemy;
  };
  const Ref<destroyable> nearly_dead = hit(R"("health": 10)");
  const Ref<destroyable> lifted = hit(R"("health": 10, "health_hud_offset": 20)");
  hit(R"("health": 9)");
  // 0.1 of 10 is 1% health, but the bar stops at 0.02 so that a living enemy never shows an empty
  // one.
  nearly_dead->SetCurrentHealth(0.1f);
  RunFrames();

  const auto bars = Named("Bars")->GetAllInTree<UISlider>();
  ASSERT_EQ(bars.size(), 2u) << "too weak an enemy gets no bar";
  EXPECT_NEAR(bars[0]->GetObject().Position().y, 0.05f * 1024, 0.1f);
  EXPECT_FLOAT_EQ(bars[0]->Value(), 0.02f);
  // health_hud_offset 20 lifts the bar to 0.2 of the UI height, 204.8 units, in place of the
  // default 51.2.
  EXPECT_NEAR(bars[1]->GetObject().Position().y, 0.2f * 1024, 0.1f);
  EXPECT_FLOAT_EQ(bars[1]->Value(), lifted->GetHealthPercentage());
  EXPECT_LT(bars[1]->Value(), 1);
}

TEST_F(Hud, RevivesGetDearerAndAreNeverBoughtOnCredit) {
  ShowHud();
  PlayerInventory::s_coins = 250;
  OfferRevives();
  EXPECT_EQ(Text("Count") + " " + Text("Price"), "2/2 100");
  The<GuiRevive>("Revive")->OnReviveClick();
  EXPECT_FALSE(Named("Revive")->IsActive());

  OfferRevives();
  EXPECT_EQ(Text("Count") + " " + Text("Price"), "1/2 200");
  // The first revive left 250 - 100 = 150 coins, short of 200, so the click takes nothing and the
  // offer stays open.
  The<GuiRevive>("Revive")->OnReviveClick();
  EXPECT_TRUE(Named("Revive")->IsActive());
  EXPECT_EQ(PlayerInventory::GetCoins(), 150);
}

TEST_F(Hud, AnIgnoredOfferEndsTheMissionAfterFiveRealSecondsLessOneForEachCancel) {
  // Ending the mission changes scene, so empty scenes are written for it to load.
  for (const char* scene : {"Vantora_2_x_Empty_Scene", "Vx2_Menu_China"}) {
    WriteContent(fmt::format("scenes/{}.json", scene), R"({"objects": []})");
  }
  ShowHud();
  GuiMainMenu::s_initialized = true;
  PlayerInventory::s_coins = 1000;
  Clock::SetScale(0);
  OfferRevives();
  // One press of Escape shortens the five seconds to four, hence the checks at 3.9 and 4.1 s. The
  // key stays down throughout and still counts once.
  InputFeed::SetKey(Key::Escape, true);
  RunSeconds(3.9f);
  EXPECT_EQ(globals::s_game_finished_reason, GameFinishedReason::GFR_NONE);
  RunSeconds(0.2f);
  EXPECT_EQ(globals::s_game_finished_reason, GameFinishedReason::GFR_GAME_OVER);

  // Clearing the reason makes a second ending visible: neither the expired offer nor a late click
  // may set it again or take coins.
  globals::s_game_finished_reason = GameFinishedReason::GFR_NONE;
  RunFrames(3);
  The<GuiRevive>("Revive")->OnReviveClick();
  EXPECT_EQ(globals::s_game_finished_reason, GameFinishedReason::GFR_NONE) << "it asks only once";
  EXPECT_EQ(PlayerInventory::GetCoins(), 1000) << "too late to pay";
}

TEST_F(Hud, TheResultCountsCoinsThenGemsAndOnlyAWatchedVideoDoublesBoth) {
  PlayerInventory::s_game_collected_coins = 150;
  PlayerInventory::s_game_collected_gems = 20;
  Show(R"({"name": "Result", "components": {"GuiVictory": {"money_earned_label": "Coins", "ingots_label": "Gems"}},
           "children": [)" +
       Label("Coins") + "," + Label("Gems") + "]}");
  // Gems start only when the coins are done: still 0 at 1.5 s, both complete by 4 s.
  RunSeconds(1.5f);
  EXPECT_EQ(Text("Gems"), "0") << "the gems wait for the coins";
  RunSeconds(2.5f);
  EXPECT_EQ(Text("Coins") + " " + Text("Gems"), "150 20");

  // Balances are read before the video callbacks so that the differences show only what the video
  // adds: the collected 150 and 20 once more, not the doubled totals.
  const int coins = PlayerInventory::GetCoins();
  const int gems = PlayerInventory::GetGems();
  const auto result = The<GuiVictory>("Result");
  result->OnVideoAdClosedCallBack(QyrAdsShowResult::Failed);
  EXPECT_EQ(PlayerInventory::GetCoins(), coins);
  result->OnVideoAdClosedCallBack(QyrAdsShowResult::Finished);
  RunSeconds(2.2f);
  EXPECT_EQ(Text("Coins") + " " + Text("Gems"), "300 40");
  EXPECT_EQ(PlayerInventory::GetCoins() - coins, 150);
  EXPECT_EQ(PlayerInventory::GetGems() - gems, 20);
}

TEST_F(Hud, ThePauseMenuOpensOnMinimisingAndIgnoresAnInstantResume) {
  ShowHud();
  Frame::SetAppPaused(true);
  // A resume in the very frame that opened the menu is ignored; the same click works two frames
  // later.
  The<GuiPauseMenu>("Pause")->OnResumeClick();
  EXPECT_TRUE(Named("Pause")->IsActive());
  RunFrames(2);
  The<GuiPauseMenu>("Pause")->OnResumeClick();
  EXPECT_FALSE(Named("Pause")->IsActive());
}

TEST_F(Hud, ThePickerShowsItsWeaponsAndAlwaysOpensWithoutASelection) {
  Show(R"({"name": "Picker", "components": {"GuiHudWeaponSelectionDynamic": {"hud_weapon_up": "Up"}}, "children": [
            {"name": "Up", "components": {"GuiHudWeaponSlot": {"weapon_sprite": "Icon", "button_glow": "Glow"}},
             "children": [{"name": "Glow"}, {"name": "Icon", "components": {"UISprite": {}}}]}]},
          {"name": "Empty gun", "active": false, "components": {"PlayerSpecialWeapon": {"ammo_type": "SW_SUPER_CANNON_ammo"}}})",
       R"("GuiHud": {"weapon_selection_dynamic": "Picker"})");
  GuiHud::s_instance->StartInit();
  // The gun has no ammunition, so its icon is dimmed to 0.25 but stays on show.
  GuiHud::s_instance->SetGuiWeapon(0, The<PlayerSpecialWeapon>("Empty gun"));
  GuiHud::ShowWeaponSelectionDynamic();
  EXPECT_EQ(The<UIWidget>("Icon")->Alpha(), 0.25f);

  const auto picker = The<GuiHudWeaponSelectionDynamic>("Picker");
  picker->OnTrySelectDynamicWeapon(Named("Up"));
  EXPECT_TRUE(Named("Glow")->IsActive());
  // Activation is a coroutine and does nothing until started. Its first step closes the picker at
  // once, as no frame runs before the check.
  GuiHud::s_instance->StartRoutine(picker->OnActivateDynamicWeapon());
  EXPECT_FALSE(GuiHud::IsWeaponSelectionDynamicActive());
  GuiHud::ShowWeaponSelectionDynamic();
  EXPECT_FALSE(Named("Glow")->IsActive());
}

TEST_F(Hud, TwoLaddersOfOneEventPayEachReachedRewardOnce) {
  const auto ladder = [](std::string_view name) {
    // This fragment closes the object that the format string below opens, which is why the braces
    // look uneven in both.
    const std::string step =
        R"("components": {"GuiReward": {"claim_reward_button": "Claim"}}, "children": [{"name": "Claim"}]})";
    return fmt::format(
        R"({{"name": "{0}", "components": {{"GuiRewardsPackage": {{"gui_rewards_list": ["1", "2", "3"]}}}},
                           "children": [{{"name": "1", {1}, {{"name": "2", {1}, {{"name": "3", {1}]}})",
        name, step);
  };
  Show(ladder("Map") + "," + ladder("Result"));
  for (GuiRewardsPackage* package : m_root->GetAllInTree<GuiRewardsPackage>()) {
    package->SetRewardsPackage(EventNamed("B2_1_D1"));
    package->UpdateGui(250);
  }
  // Progress 250 reaches two of the three steps, so the third claim is refused.
  EXPECT_TRUE(The<GuiRewardsPackage>("Result")->ClaimNextReward(250));
  EXPECT_TRUE(The<GuiRewardsPackage>("Result")->ClaimNextReward(250));
  EXPECT_FALSE(The<GuiRewardsPackage>("Result")->ClaimNextReward(250));
  // This ladder was last updated before the claims on the other one. Pressing its reward must pay
  // nothing more, which leaves the total at 30.
  The<GuiRewardsPackage>("Map")->GetFirstRewardToCollect()->OnClaimReward();
  EXPECT_EQ(PlayerInventory::GetCoins(), 30);
}

}  // namespace
}  // namespace vantora

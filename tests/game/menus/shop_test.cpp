/*
 * Buys weapons, ammunition and planes through the shop's own widgets inside a loaded mission, then
 * checks coins, saved progress and what the widgets show. JSON builders supply the weapon slots
 * and the planes on sale, and the fixture spawns the billing items before any page needs them. A
 * slot's offer is worked out when the shop updates and is taken up later by a click. Tests that
 * alter a weapon or the coins directly therefore call UpdateGui where the offer should follow, and
 * leave it out where the click has to notice the change.
 */
#include <gmock/gmock.h>

#include "engine/particles/particles.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_sprite.h"
#include "game/menus/gui_plane_selection.h"
#include "game/menus/gui_shop.h"
#include "game/menus/gui_shop_generic_item.h"
#include "game/menus/gui_shop_iap.h"
#include "game/menus/gui_shop_weapon_slot.h"
#include "game/player/flight_test.h"
#include "game/progress/cloud_prefs_wrapper.h"

namespace vantora {
namespace {

using enum PlayerPlaneType;
using testing::ElementsAre;

// Builds one slot with its price label, lock, buy button and three pips. Doubled braces are how
// fmt writes a single one. The child names matter, since the fixture finds them by paths such as
// "Power/Buy", and the button reaches the slot component on its parent through "..".
std::string SlotJson(std::string_view name, std::string_view slot_type) {
  return fmt::format(R"({{"name": "{}", "components": {{"UIWidget": {{}}, "GuiShopWeaponSlot": {{
      "weapon_slot_type": "{}", "price_1": "Price", "locked_root": "Lock", "buy_button_root": "Buy",
      "progress_sprites": ["Pip0", "Pip1", "Pip2"], "progress_sprite_on": "On", "progress_sprite_off": "Off"}}}},
    "children": [{{"name": "Price", "components": {{"UILabel": {{}}}}}}, {{"name": "Lock"}},
      {{"name": "Buy", "components": {{"UIWidget": {{}}, "UIPushButton": {{"on_click": "..:GuiShopWeaponSlot.BuyItem"}}}}}},
      {{"name": "Pip0", "components": {{"UISprite": {{}}}}}}, {{"name": "Pip1", "components": {{"UISprite": {{}}}}}},
      {{"name": "Pip2", "components": {{"UISprite": {{}}}}}}]}})",
                     name, slot_type);
}

// One name fills three places: "MUSTANG" gives an object MUSTANG of type BIT_PLANE_MUSTANG whose
// reward is RT_PLANE_MUSTANG. The price of 500 coins and the reward amount of 7 are figures the
// tests below count on.
std::string PlaneOnSale(std::string_view plane) {
  return fmt::format(R"({{"name": "{0}", "components": {{"BillingItem": {{"item_type": "BIT_PLANE_{0}", "price": 500,
    "one_time": true,
    "currency_type": "CT_COINS", "rewards": {{"rewards_list": [{{"reward_type": "RT_PLANE_{0}", "reward": 7}}]}}}}}}}})",
                     plane);
}

// Holds the spawned shop and carousel, with helpers that read them by path. OpenShop or
// OpenCarousel must have run before a helper that uses the matching reference.
class Shop : public FlightTest {
 protected:
  Shop() {
    Spawn(R"({"name": "Billing", "components": {"BillingSystem": {}}, "children": [)" + PlaneOnSale("MUSTANG") + "," +
          PlaneOnSale("CORSAIR_2") + "," + PlaneOnSale("MUSTANG_2") + "]}");
  }

  // Loads the mission and adds the coins before the shop appears, so the first offers already
  // reflect that balance. The "On" and "Off" sprites lend the pips their colours, green and black,
  // which the pip test compares.
  void OpenShop(int coins) {
    Load();
    PlayerInventory::AddCoins(coins);
    shop = Spawn(R"({"name": "Shop", "layer": 11, "components": {"GuiShop": {"unlock_item_effect_root": "Burst"}},
      "children": [{"name": "Burst", "active": false, "components": {"Particles": {}}},
        {"name": "On", "components": {"UISprite": {"color": "#00ff00"}}},
        {"name": "Off", "components": {"UISprite": {"color": "#000000"}}},)" +
                 SlotJson("Power", "WST_FIREPOWER") + "," + SlotJson("Rockets", "WST_PASIVE") + "," +
                 SlotJson("Ammo", "WST_ACTIVE") + "]}");
    GuiShop::s_instance->OnShowShop();
  }

  // Needs a loaded player. The page starts inactive and is opened by ShowPlaneSelection; the
  // frames after it let the grid and centring settle. Four items are enough for the longest list
  // tested, the four planes seen after a purchase.
  void OpenCarousel() {
    std::string items;
    for (int i = 0; i < 4; ++i) {
      items += fmt::format(
          R"({}{{"name": "Item", "components": {{"UIWidget": {{"size": 300}}, "GuiPlaneItem": {{}}}}}})", i ? "," : "");
    }
    selection = Spawn(R"({"name": "Planes", "layer": 11, "active": false,
      "components": {"GuiPlaneSelection": {"plane_selection_scroll_center": "Grid", "in_game_plane_selection": true,
                                           "upgrade_button_root": "Play", "exit_to_menu_button_root": "Exit"}},
      "children": [{"name": "Exit"}, {"name": "Play", "components": {"UIWidget": {}, "UIPushButton": {}}},
        {"name": "View", "components": {"UIClipPanel": {"size": 300}, "UIScrollView": {}}, "children": [
          {"name": "Grid", "components": {"UIGrid": {"cell": 300}, "UIScrollCentring": {}}, "children": [)" +
                      items + "]}]}]}")
                    ->Get<GuiPlaneSelection>();
    selection->ShowPlaneSelection();
    RunFrames(3);
  }

  // Lists the planes in the order of the items. An item holds an index into the player's models
  // and not a type, so the type is looked up there. Four items can yield three planes or one, as
  // items without a plane are not returned.
  std::vector<PlayerPlaneType> OnCarousel() const {
    std::vector<PlayerPlaneType> planes;
    for (const Ref<GuiPlaneItem>& item : selection->GetObject().GetAllInTree<GuiPlaneItem>()) {
      planes.push_back(player->plane_models_list[item->plane_ix]->plane_type);
    }
    return planes;
  }
  bool CanPlay() const { return selection->upgrade_button_root->Get<UIPushButton>()->IsEnabled(); }
  void Buy(const std::string& slot) const { shop->Find(slot + "/Buy")->Send("OnClick"); }
  std::string Price(const std::string& slot) const { return shop->Find(slot + "/Price")->Get<UILabel>()->Text(); }
  Color Pip(std::string_view path) const { return shop->Find(path)->Get<UISprite>()->GetColor(); }

  Ref<Object> shop;
  Ref<GuiPlaneSelection> selection;
};

TEST_F(Shop, FirepowerUnlocksTheMissilesWithOneBurstAndIsSaved) {
  OpenShop(100000);
  // Level 3 is one short of what unlocks the rockets, so the single purchase below crosses the
  // threshold.
  Weapon("Firepower").upgrade = 3;
  GuiShop::s_instance->UpdateGui();
  Buy("Rockets");
  EXPECT_TRUE(shop->Find("Rockets/Lock")->IsActive());
  EXPECT_EQ(Price("Rockets"), " ");
  EXPECT_EQ(Price("Power"), "18000");

  Buy("Power");
  // 100000 less the quoted 18000 leaves 82000, which also shows that the click on the locked
  // rockets cost nothing.
  EXPECT_EQ(PlayerInventory::GetCoins(), 82000);
  EXPECT_FALSE(shop->Find("Rockets/Lock")->IsActive());
  EXPECT_EQ(CloudPrefsWrapper::GetInt("plane_v10_SW_FIREPOWER_CORSAIR_upgrade"), 4);
  // A second upgrade comes after the unlock, so a count of 1 proves that the burst belongs to the
  // unlock and not to each purchase.
  Buy("Power");
  EXPECT_EQ(shop->Find("Rockets/Burst")->Get<Particles>()->Count(), 1);
  Buy("Rockets");
  // The default of -1 tells a missing key from a stored 0: the rockets are now owned, at upgrade
  // level 0.
  EXPECT_EQ(CloudPrefsWrapper::GetInt("plane_v10_SW_ROCKETS_upgrade", -1), 0);
}

TEST_F(Shop, SellsNothingThatCannotBePaidOrHeld) {
  OpenShop(1500);
  // Five clicks take 1200 of the 1500 coins. The blank price afterwards means that the slot has
  // nothing more to offer.
  for (int i = 0; i < 5; ++i) Buy("Ammo");
  EXPECT_EQ(Weapon("Super").GetAmmo(), 5);
  EXPECT_EQ(PlayerInventory::GetCoins(), 300);
  EXPECT_EQ(Price("Ammo"), " ");

  // The offer is made while the coins are there, and they are gone by the time of the click. The
  // purchase must therefore check the balance again and not rely on what the slot showed.
  PlayerInventory::AddCoins(5000);
  GuiShop::s_instance->UpdateGui();
  PlayerInventory::AddCoins(-5000);
  Buy("Power");
  EXPECT_EQ(Weapon("Firepower").upgrade, 0);
  EXPECT_EQ(PlayerInventory::GetCoins(), 300);
}

TEST_F(Shop, AnOfferOvertakenBeforeTheClickIsNotPaidFor) {
  OpenShop(100000);
  Weapon("Firepower").upgrade = 9;
  // The slot now offers the step from 9 to 10, and the next line makes that step already taken.
  // The click must neither charge nor raise the level to 11, and it also refreshes the slot, as
  // the price goes blank without another UpdateGui.
  GuiShop::s_instance->UpdateGui();
  Weapon("Firepower").upgrade = 10;  // as a sync from another device would leave it
  Buy("Power");
  EXPECT_EQ(PlayerInventory::GetCoins(), 100000);
  EXPECT_EQ(Weapon("Firepower").upgrade, 10);
  EXPECT_EQ(Price("Power"), " ");
}

TEST_F(Shop, PipsShowTheShortfallAndWithheldAmmunition) {
  // The mission's figures are set before OpenShop loads it.
  MissionPartData& part = *PlayEvent().mission_part_list[0];
  part.special_weapon = 1;
  part.enemy_health = 2;
  DamageManager::s_player_attack_power_max = 5;
  OpenShop(0);
  Weapon("Firepower").upgrade = 1;
  GuiShop::s_instance->UpdateGui();
  EXPECT_EQ(Pip("Power/Pip0"), GuiShopWeaponSlot::s_upgrade_offset_colors[3]);
  EXPECT_EQ(Pip("Power/Pip1"), GuiShopWeaponSlot::s_upgrade_offset_colors[2]);
  EXPECT_EQ(Pip("Power/Pip2"), kBlack);
  // One special weapon is allowed in this mission, so the first pip keeps full opacity and the
  // others drop to a quarter. Fading is separate from being filled: the second pip is still green,
  // the third is off and black.
  EXPECT_EQ(Pip("Ammo/Pip0"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(Pip("Ammo/Pip1"), (Color{0, 1, 0, 0.25f}));
  EXPECT_EQ(Pip("Ammo/Pip2"), (Color{0, 0, 0, 0.25f}));
}

TEST_F(Shop, PlayStartsTheMission) {
  OpenShop(0);
  // Hiding the shop is what starts play: within a second the page is gone, the gun is live and the
  // camera stands at its place.
  shop->Send("OnHideShop");
  RunSeconds(1);
  EXPECT_FALSE(shop->IsActive());
  EXPECT_TRUE(Weapon("Gun").IsWeaponActive());
  EXPECT_NEAR(Eye().Position().z, -69, 0.01f);
}

TEST_F(Shop, BuyingAPlaneMovesItUpAndPutsItsSkinOnSale) {
  // 500 coins pay for exactly one plane.
  OpenShop(500);
  OpenCarousel();
  EXPECT_THAT(OnCarousel(), ElementsAre(PPT_CORSAIR, PPT_MUSTANG, PPT_CORSAIR_2));
  // Child 2 is the CORSAIR_2, two places from the current plane, but the selection stops at the
  // MUSTANG between them.
  selection->plane_selection_scroll_center->CenterOn(selection->GetObject().Find("View/Grid")->Child(2));
  RunFrames(3);
  EXPECT_EQ(Model().plane_type, PPT_MUSTANG) << "a fling moves on by one";
  EXPECT_FALSE(CanPlay());
  // The plane in view is not owned yet, so its weapon slot is shown at half opacity.
  Buy("Power");
  EXPECT_EQ(shop->Find("Power")->Get<UIWidget>()->Alpha(), 0.5f);

  selection->BuyItem();
  RunFrames(3);
  // MUSTANG_2 was missing from the first list and joins it once the MUSTANG is owned.
  EXPECT_THAT(OnCarousel(), ElementsAre(PPT_CORSAIR, PPT_MUSTANG, PPT_CORSAIR_2, PPT_MUSTANG_2));
  EXPECT_TRUE(CanPlay());
  selection->HidePlaneSelection();
  // The model is changed while the page is closed, so the MUSTANG can come back only from the
  // choice remembered when the page was used.
  player->UpdatePlaneModelByType(PPT_CORSAIR);
  selection->ShowPlaneSelection();
  EXPECT_EQ(Model().plane_type, PPT_MUSTANG);
}

TEST_F(Shop, TheLastOfFourteenModelsCanBeChosen) {
  Load();
  auto& models = player->plane_models_list;
  // Moves the MUSTANG from index 2 to 13 and leaves gaps between. One step forward must pass over
  // the empty entries and reach the last index. The list is edited after Load, and before the
  // carousel reads it.
  const Ref<PlayerPlaneModel> mustang = std::exchange(models[2], nullptr);
  models.resize(14);
  models[13] = mustang;
  OpenCarousel();
  selection->OnSelectNextPlane();
  RunFrames();
  EXPECT_EQ(player_controller::s_plane_model_ix, 13);
}

TEST_F(Shop, AnEventsPlaneIsTheOnlyChoiceAndIsNotRemembered) {
  // Set before Load, so that the mission starts with the event's plane. It is not owned, hence no
  // play button, but the way out to the menu must stay.
  PlayEvent().airplane_type = PPT_MUSTANG;
  Load();
  OpenCarousel();
  EXPECT_THAT(OnCarousel(), ElementsAre(PPT_MUSTANG));
  EXPECT_FALSE(CanPlay());
  EXPECT_TRUE(selection->exit_to_menu_button_root->IsActive());
  selection->HidePlaneSelection();
  EXPECT_FALSE(CloudPrefsWrapper::HasKey("last_selected_plane_type"));
}

TEST_F(Shop, AStoreEntryShowsItsRewardsAndIsSoldOnce) {
  Load();
  PlayerInventory::AddCoins(1000);
  const Ref<Object> page = Spawn(R"({"name": "Store", "active": false, "components": {"GuiShopIAP": {}}, "children": [
    {"name": "Entry", "components": {"GuiShopGenericItem": {
       "billing_item_type": "BIT_PLANE_MUSTANG", "buy_button_root": "Buy", "purchased_root": "Owned"}},
     "children": [{"name": "Buy"}, {"name": "Owned"}, {"name": "Row", "components": {
       "UILabel": {}, "GuiRewardItem": {"reward_ix": 0, "reward_amount_plus_label": "."}}}]}]})");
  page->Get<GuiShopIAP>()->Init();
  int closed = 0;
  GuiShopIAP::ShowShopIAP([&closed] { ++closed; });
  EXPECT_EQ(page->Find("Entry/Row")->Get<UILabel>()->Text(), "+ 7");
  EXPECT_FALSE(page->Find("Entry/Owned")->IsActive());

  // After this purchase 500 coins are left, enough to pay the same price again. The second attempt
  // is thus refused for ownership and not for lack of money.
  page->Find("Entry")->Send("BuyItem");
  EXPECT_TRUE(page->Find("Entry/Owned")->IsActive());
  EXPECT_FALSE(page->Find("Entry/Buy")->IsActive());
  page->Find("Entry")->Send("BuyItem");
  EXPECT_EQ(PlayerInventory::GetCoins(), 500) << "a plane already owned is not sold again";
  // Hiding twice must run the closing callback once.
  GuiShopIAP::HideShopIAP();
  GuiShopIAP::HideShopIAP();
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace vantora

/*
 * Checks the special weapons one by one: how long they run, what they cost, how levels are stored,
 * and how events change them. Firepower plays a central part, since its level also sets the
 * strength and look of the guns. Levels count from 0, and -1 means not owned yet, whereas event
 * and remote values count from 1. Storage tests save, disturb the value in memory and load again,
 * so that a pass depends on what was written.
 */
#include "engine/particles/particles.h"
#include "game/player/flight_test.h"
#include "game/player/player_special_weapon_firepower.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/game_data_item.h"

namespace vantora {
namespace {

using enum eBonusType;
using enum eSpecialWeaponType;

class Weapons : public FlightTest {
 protected:
  // Gives access to the coin and event methods that the base class returned by Weapon doesn't
  // have.
  PlayerSpecialWeaponFirepower& Firepower() const { return *Part("Firepower").Get<PlayerSpecialWeaponFirepower>(); }
  static GameDataItem Remote(std::string_view json) { return {"", QyrJSON::dictionaryFromJson(json)}; }
};

TEST_F(Weapons, TheSuperWeaponReplacesTheGunForItsTime) {
  Fly();
  EXPECT_EQ(DamageOf("Gun"), 5);
  Tap(Key::X);
  EXPECT_EQ(Weapon("Super").GetAmmo(), 1);
  EXPECT_FALSE(Part("Gun").IsActive());
  EXPECT_EQ(DamageOf("Super/Beam"), 30);
  // A second press during the attack must not spend another round. Gunner is blocked meanwhile
  // although it has ammunition.
  Tap(Key::X);
  EXPECT_EQ(Weapon("Super").GetAmmo(), 1);
  EXPECT_FALSE(Weapon("Gunner").IsActivable());

  // The attack time of 5 is over and the gun is back, while the invulnerability lasts up to a
  // second longer.
  RunSeconds(5);
  EXPECT_TRUE(Part("Gun").IsActive());
  EXPECT_FALSE(Part("Super/Beam").IsActive());
  EXPECT_TRUE(player->IsPlayerInvulnerable());
  RunSeconds(1);
  EXPECT_FALSE(player->IsPlayerInvulnerable());
  EXPECT_TRUE(Weapon("Super").IsActivable());
}

TEST_F(Weapons, FlamesDieOutBeforeTheirObjectsHide) {
  Fly();
  const Ref<Object> torch = Spawn(R"({"name": "Torch", "components": {"PlayerSpecialWeaponFlamethrower": {
      "attack_time": 4, "flame_particle_shuriken": ["Flame"], "special_weapon_gos": ["Glow"]}},
    "children": [{"name": "Flame", "components": {"Particles": {}, "Gauge": {}}}, {"name": "Glow"}]})");
  // The torch doesn't belong to the plane, so the test initialises it by hand.
  torch->Get<PlayerSpecialWeapon>()->InitWeapon();
  torch->Send("ActivateWeapon");
  EXPECT_EQ(torch->Find("Flame")->Get<Gauge>()->damage, 5);
  RunSeconds(5);
  EXPECT_FALSE(torch->Find("Flame")->Get<Particles>()->IsPlaying());
  // The first run would hide the glow 6 seconds after its start, which is 1 second into this one.
  // The glow must survive that and go out between 5.9 and 6.1 seconds of the second run, two
  // seconds after its attack time of 4.
  torch->Send("ActivateWeapon");
  RunSeconds(5.9f);
  EXPECT_TRUE(torch->Find("Glow")->IsActive());
  RunSeconds(0.2f);
  EXPECT_FALSE(torch->Find("Glow")->IsActive());
}

TEST_F(Weapons, AFireRateReachesEveryBarrelPastAnEmptyEntry) {
  Fly();
  const Ref<Object> guns = Spawn(R"({"name": "Guns", "components": {"PlayerSpecialWeaponGeneric": {
      "slot_type": "WST_OTHER", "special_weapon_gos": [null, "Mount"]}},
    "children": [{"name": "Mount", "children": [{"name": "Barrel", "components": {"Gauge": {}}}]}]})");
  // The null entry has to be skipped, and the value has to pass through Mount to the barrel below
  // it.
  guns->Get<PlayerSpecialWeapon>()->SetBulletsFirerateRatio(2);
  EXPECT_EQ(guns->Find("Mount/Barrel")->Get<Gauge>()->firerate, 2);
}

TEST_F(Weapons, AGunShowsTheRecordOfTheFirepowerLevel) {
  Load();
  Model().weapon_1 = SW_LASER;
  Play();
  RunFrames(2);
  // Lvl_a is the first level although lvl_B is listed before it, so the records go by name and not
  // by position.
  EXPECT_TRUE(Part("Laser/Lvl_a").IsActive());
  Firepower().AddAmmoOrUpgrade(1);
  Firepower().UpdateWeaponByUpgrade();
  EXPECT_FALSE(Part("Laser/Lvl_a").IsActive());
  EXPECT_TRUE(Part("Laser/lvl_B").IsActive());
}

TEST_F(Weapons, PricesRiseWithTheLevelOrTheStock) {
  Load();
  const struct {
    const char* weapon;
    // Each row gives the level or stock held and the price of the next. Firepower at 4 is 4/9 of
    // the way from 1000 to 50000, about 22778, which is rounded to 23000. Missiles land on 1250
    // and 3250, halfway between hundreds, and come out as 1200 and 3200. Super costs 300 with 2
    // held and stays at its maximum of 500 with 5.
    int held, price;
  } kCases[] = {{"Firepower", 4, 23000}, {"Firepower", 9, 50000}, {"Missiles", -1, 1200}, {"Missiles", 1, 3200},
                {"Super", 0, 100},       {"Super", 2, 300},       {"Super", 5, 500}};
  for (const auto& [name, held, price] : kCases) {
    PlayerSpecialWeapon& weapon = Weapon(name);
    // Adds the difference, so a row doesn't depend on what the row before left behind: going from
    // 4 to 9 adds 5.
    weapon.AddAmmoOrUpgrade(held - weapon.GetUpgradeOrAmmo());
    EXPECT_EQ(weapon.GetNextUpgradeInfo()->GetPrice(), price) << name << " " << held;
  }
}

TEST_F(Weapons, CollectedCoinsBuyOneLevelAndOnlyOnce) {
  Fly();
  Firepower().upgrade = 4;
  // The step from level 4 costs 23000, so one coin is missing here.
  Firepower().AddCollectedCoinsSinceBonusUpgrade(22999);
  EXPECT_FALSE(Firepower().CanSpawnFirepowerBonus(100, 500));
  Firepower().AddCollectedCoinsSinceBonusUpgrade(1);
  EXPECT_TRUE(Firepower().CanSpawnFirepowerBonus(1499, 500));
  EXPECT_FALSE(Firepower().CanSpawnFirepowerBonus(1500, 500));
  Firepower().SaveState();

  player->OnBonusPickUp(BONUS_WEAPON);
  // The level and the emptied coin count must be stored together. If the old count came back on
  // loading, the same coins could pay for another level.
  Firepower().SaveState();
  Firepower().upgrade = 0;
  Firepower().LoadState();
  EXPECT_EQ(Firepower().upgrade, 5);
  EXPECT_EQ(Firepower().m_collected_coins_since_bonus_upgrade, 0);
}

TEST_F(Weapons, AnEventsFirepowerIsRaisedOnlyForTheMissionAndNeverPastTheTop) {
  PlayEvent().mission_part_list[0]->firepower = 10;
  Fly();
  // An event's firepower of 10 is level 9. The pick-up below raises it to 10, the top.
  EXPECT_EQ(Weapon("Gun").GetUpgradeEventHack(), 9);
  player->OnBonusPickUp(BONUS_WEAPON);
  EXPECT_EQ(Weapon("Gun").GetUpgradeEventHack(), 10);

  Achievements::s_event_playing->mission_part_list[0]->firepower = 11;
  // Drops the level picked up before, so that the 10 expected below comes from the new firepower
  // of 11. A further pick-up can't lift it any higher, and the player's own level stays 0.
  Firepower().ClearBonusUpgrades();
  Firepower().GetUpgradeInfo();
  player->OnBonusPickUp(BONUS_WEAPON);
  EXPECT_EQ(Weapon("Gun").GetUpgradeEventHack(), 10);
  EXPECT_EQ(Firepower().upgrade, 0);
}

TEST_F(Weapons, TheSuitableLevelMatchesTheEnemiesHealth) {
  Load();
  MissionPartData& part = *PlayEvent().mission_part_list[0];
  // A health of 2 lies a quarter of the way from 1 to 5, which is 2.5 of 10 levels, and the answer
  // is 3. A health of 9 is beyond reach and gives the top. When the greatest power is 1 there is
  // no range to divide by: health 1 needs level 0, anything more the top.
  for (const auto [most_power, health, level] : {std::tuple{5.f, 2.f, 3}, {5, 9, 10}, {1, 1, 0}, {1, 1.5f, 10}}) {
    DamageManager::s_player_attack_power_max = most_power;
    part.enemy_health = health;
    EXPECT_EQ(Firepower().GetSuitableUpgradeForMission(&part), level) << most_power << " " << health;
  }
}

TEST_F(Weapons, TheSharedFirepowerTakesOverAnOldMainCannonLevel) {
  Load();
  // The level is stored under the key of the main cannon, and loading as SW_FIREPOWER must copy it
  // to the new key.
  CloudPrefsWrapper::SetInt("plane_v10_SW_MAIN_CANNON_upgrade", 7);
  Firepower().weapon_type = SW_FIREPOWER;
  Firepower().LoadState();
  EXPECT_EQ(CloudPrefsWrapper::GetInt("plane_v10_SW_FIREPOWER_upgrade"), 7);
  EXPECT_EQ(PlayerInventory::s_played_firepower_shared, 1);
}

TEST_F(Weapons, ALevelEqualToTheDefaultIsStoredOnlyOverAnOlderOne) {
  Load();
  PlayerSpecialWeapon& bomb = Weapon("Bomb");
  // Nothing is stored yet and the level is the default, so no key may appear.
  bomb.SaveState();
  EXPECT_FALSE(CloudPrefsWrapper::HasKey("plane_v10_SW_BOMB_upgrade"));
  bomb.AddAmmoOrUpgrade(1);
  bomb.SaveState();
  // The remote 3 is level 2 counted from 0, the level that the next upgrade reaches. It has to be
  // written even so, or loading would bring back the older 1.
  bomb.Deserialize(Remote(R"({"upgrade": 3})"));
  bomb.AddAmmoOrUpgrade(1);
  bomb.SaveState();
  bomb.LoadState();
  EXPECT_EQ(bomb.upgrade, 2);
}

TEST_F(Weapons, RemoteValuesAreReadUpToTheFirstBadOne) {
  Load();
  PlayerSpecialWeapon& laser = Weapon("Laser");
  // The huge upgrade is limited to 1, the last of Laser's two records, and the price loses its
  // fraction.
  laser.Deserialize(Remote(R"({"upgrade": 1e300, "price_1": 7.9, "currency_1": "CT_GEMS"})"));
  EXPECT_EQ(laser.m_default_uprade, 1);
  EXPECT_EQ(laser.upgrade_info[1]->GetPrice(), 7);
  EXPECT_EQ(laser.upgrade_info[1]->currency_type, CurrencyType::CT_GEMS);
  // The prices are read, then "x" ends the reading before price_0. The record keeps its price of
  // 0, and GetPrice works it out from price_min, rounding 250 to 200.
  laser.Deserialize(Remote(R"({"price_min": 250, "price_max": 900, "upgrade": "x", "price_0": 5})"));
  EXPECT_EQ(laser.upgrade_info[0]->GetPrice(), 200);
  EXPECT_EQ(laser.upgrade_info[0]->price, 0);
}

TEST_F(Weapons, TheMainGunCyclesPastWhatNeedsAmmunitionAndIsRemembered) {
  Load();
  // Raised from 2, since the loop makes four changes and one more follows at the end.
  Model().main_weapon_change_allowed_cnt = 5;
  for (const eSpecialWeaponType expected : {SW_LASER, SW_BOMB, SW_MAIN_CANNON, SW_LASER}) {
    Model().SetNextMainWeapon();
    EXPECT_EQ(Model().weapon_1, expected);
  }
  Model().SaveState();
  Model().weapon_1 = SW_MAIN_CANNON;
  Model().LoadState();
  EXPECT_EQ(Model().weapon_1, SW_LASER);

  // Now all three guns need ammunition and there is nothing to change to, so the current one
  // stays.
  for (const char* gun : {"Gun", "Laser", "Bomb"}) Weapon(gun).ammo_type = eAmmoType::SW_SUPER_CANNON_ammo;
  Model().SetNextMainWeapon();
  EXPECT_EQ(Model().weapon_1, SW_LASER);
}

TEST_F(Weapons, AnEventWithNothingToCycleThroughFliesTheMainGun) {
  AchievementEx& event = PlayEvent();
  event.SetEventFlag(EventFlag::EF_CYCLE);
  // A single weapon gives no cycle, and the plane falls back on its main cannon.
  event.cycle_weapons = {SW_LASER};
  Fly();
  RunSeconds(1);
  EXPECT_TRUE(Model().IsWeaponActive(SW_MAIN_CANNON));
}

TEST_F(Weapons, AnEventCyclesItsWeaponsAndCanForbidMissiles) {
  AchievementEx& event = PlayEvent();
  event.SetEventFlag(EventFlag::EF_CYCLE);
  // SW_WEAPON_1 stands for the gun chosen on the plane, here the main cannon.
  event.all_weapons = {SW_LASER, SW_WEAPON_1};
  event.cycle_weapons = {SW_WEAPON_1};
  event.mission_part_list[0]->cycle_weapon_time = {1, 2};
  Load();
  Weapon("Missiles").upgrade = 0;
  Play();
  // The checks fall at 0.5, 2.5 and 3.5 seconds. Laser has the first second, the cannon the next
  // two, then Laser returns.
  for (const auto [wait, gun] : {std::pair{0.5f, SW_LASER}, {2.f, SW_MAIN_CANNON}, {1.f, SW_LASER}}) {
    RunSeconds(wait);
    EXPECT_EQ(Model().IsWeaponActive(SW_LASER), gun == SW_LASER);
    EXPECT_EQ(Model().IsWeaponActive(SW_MAIN_CANNON), gun == SW_MAIN_CANNON);
  }
  EXPECT_TRUE(Part("Missiles/Homing").IsActive());
  // The flag is set during flight, and the missiles must disappear without a reload.
  event.SetEventFlag(EventFlag::EF_NO_MISSILES);
  RunSeconds(1);
  EXPECT_FALSE(Part("Missiles/Homing").IsActive());
}

}  // namespace
}  // namespace vantora

/*
 * Checks how damage is scaled between the player's plane and its enemies. Each test sets the
 * plane's firepower and the mission part's tuning first and then calls DamageManager::Init, which
 * turns them into the static multipliers and the enemies' health that the checks read.
 */
#include "game/combat/damage_manager.h"
#include "game/combat/battle_test.h"
#include "game/core/mission_part_data.h"
#include "game/destruction/bonus_manager.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

namespace {

using DamageManagerTest = BattleTest;

TEST_F(DamageManagerTest, MeasuresThePlaneAgainstTheEnemies) {
  const Ref<PlayerSpecialWeapon> firepower = SpawnPilot()->GetFirepowerWeapon();
  const Ref<MissionPartData> part = StartMissionPart();
  const struct {
    int firepower;
    // An expected 80.37 after ten damage means an enemy multiplier of 1.963, and 0.2548 for half a
    // point means 0.5096 for the player. The two are reciprocals in the first four rows, but not
    // in the last, with 100 and 0.1.
    float enemies, event_mp, health_after_ten, half_point_bullet;
  } cases[] = {{0, 1, 1, 90, 0.5f},
               {0, 3, 1, 80.37f, 0.2548f},
               {5, 1, 1, 93.33f, 0.75f},
               {1, 6, 2, 80, 0.25f},
               {0, 26, 50, -900, 0.05f}};
  for (const auto& c : cases) {
    firepower->upgrade = c.firepower;
    part->enemy_attack_power = part->enemy_health = c.enemies;
    part->event_enemy_attack_power_mp = part->event_enemy_health_mp = c.event_mp;
    DamageManager::Init();
    EXPECT_NEAR(100 - 10 * DamageManager::s_enemy_attack_power_mp, c.health_after_ten, 0.01f) << c.enemies;
    EXPECT_NEAR(0.5f * DamageManager::s_player_attack_power_mp, c.half_point_bullet, 1e-4f) << c.enemies;
  }
}

TEST_F(DamageManagerTest, EnemiesGrowAlongChainedPartsUntilANewGame) {
  Spawn(R"({"position": [0, 0, 1000], "components": {"BonusManager": {}}})");
  SpawnPilot()->GetFirepowerWeapon()->upgrade = 2;
  StartMissionPart()->enemy_health_inc = 4;
  DamageManager::Init();
  // The numbers fit a base of 9 plus 4 spread over the 1000 units to the BonusManager: 9 + 4 * 0.5
  // = 11 at z = 500. Finishing the part adds the whole 4, so the next one gives 13 + 4 * 0.25 =
  // 14.
  const auto health_at = [](float z) {
    camera_movement::s_camera_pos.z = z;
    DamageManager::UpdateDynamicHealth();
    return DamageManager::s_dynamic_enemy_health;
  };
  EXPECT_FLOAT_EQ(health_at(500), 11) << "from two levels below the plane";
  EXPECT_FLOAT_EQ(health_at(505), 11) << "too small a step";
  EXPECT_FLOAT_EQ(health_at(100), 11) << "never back";
  DamageManager::FinishedMultiMission();
  EXPECT_FLOAT_EQ(health_at(250), 14);

  DamageManager::Init();
  EXPECT_FLOAT_EQ(DamageManager::s_dynamic_enemy_health, 14);
  DamageManager::Init(true);
  EXPECT_FLOAT_EQ(DamageManager::s_dynamic_enemy_health, 9);
}

}  // namespace

}  // namespace vantora

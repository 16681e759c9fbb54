/*
 * Follows bullets from their pool through flight, hit or blast and back to the pool. SpawnPool
 * writes a bullet template and spawns a manager that refers to it, Fire emits from that manager,
 * and the frames then run move the bullets. InFlight counts over all pools together, so a bullet
 * that is not given back shows up as a count that stays too high.
 */
#include "game/combat/battle_test.h"
#include "game/combat/bullet_ex.h"
#include "game/combat/bullets_manager.h"
#include "game/destruction/destroyable.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

class BulletTest : public BattleTest {
 protected:
  // A fresh number for each template keeps a second pool in the same test from overwriting the
  // first one's bullet. The template must be written before the pool that names it is spawned.
  Ref<BulletsManager> SpawnPool(int count, int layer, const std::string& components) {
    const std::string shot =
        R"({"name": "Shot", "layer": )" + std::to_string(layer) + R"(, "components": {)" + components + "}}";
    WriteContent("templates/shot" + std::to_string(++m_pools) + ".json", shot);
    const std::string pool =
        R"({"bullet_prefab": "@shot)" + std::to_string(m_pools) + R"(", "bullets_cnt": )" + std::to_string(count) + "}";
    return Spawn(R"({"components": {"BulletsManager": )" + pool + "}}")->Get<BulletsManager>();
  }
  // Passes the player's object with every shot, even from pools on layer 9. The yaw is in degrees,
  // with 0 along +z and 90 along +x.
  void Fire(BulletsManager& pool, Vec3 from, float yaw = 0) {
    pool.EmitBullet(&m_player->GetObject(), from, FromEuler(0, yaw, 0));
  }
  static int InFlight() { return BulletsManager::s_active_bullets_cnt; }

  int m_pools = 0;
};

// No frame runs before the first shots, so emitting must work on a pool that has not been updated
// yet. With 2 bullets already out, the large pool adds just 98 of its 150: the limit of 100 counts
// all pools together.
TEST_F(BulletTest, APoolWorksBeforeItsFirstFrameAndDropsWhatItCannotHold) {
  const std::string shot = R"("bullet": {"speed": 200, "layer_mask": [9]})";
  Fire(*SpawnPool(0, 10, shot), kZero);
  EXPECT_EQ(InFlight(), 0);

  const Ref<BulletsManager> small = SpawnPool(2, 10, shot);
  for (int i = 0; i < 3; ++i) Fire(*small, kZero);
  EXPECT_EQ(InFlight(), 2);
  const Ref<BulletsManager> large = SpawnPool(150, 10, shot);
  for (int i = 0; i < 150; ++i) Fire(*large, kZero);
  EXPECT_EQ(InFlight(), 100);

  RunSeconds(1.1f);
  EXPECT_EQ(InFlight(), 0) << "they have flown their range";
  Fire(*small, kZero);
  EXPECT_EQ(InFlight(), 1);
}

// At speed 60 a bullet moves 1 unit a frame. The first meets the dummy's near face at z = 0.5 and
// ends in the middle of the update, and the other two must still reach z = 1 in that same frame.
TEST_F(BulletTest, ABulletThatEndsCostsNoOtherItsStep) {
  const Ref<BulletsManager> pool = SpawnPool(3, 10, R"("bullet": {"speed": 60, "layer_mask": [9]})");
  const Ref<Dummy> enemy = SpawnDummy({0, 0, 2.5f});
  for (const float x : {0.f, 10.f, 20.f}) Fire(*pool, {x, 0, 0});
  RunFrames();
  EXPECT_EQ(enemy->Count(), 1);
  EXPECT_EQ(InFlight(), 2);
  EXPECT_NEAR(pool->GetObject().Child(1)->Position().z, 1, 1e-4f);
  EXPECT_NEAR(pool->GetObject().Child(2)->Position().z, 1, 1e-4f);
}

// Both colliders pass their damage to the one destroyable above them. A single hit of 7 leaves 93
// of 100, while counting each collider would leave 86. The weapon type is set during the hit and
// is back to SW_NONE afterwards.
TEST_F(BulletTest, PiercesEachTargetOnceWhateverItsColliders) {
  const Ref<Object> ship =
      Spawn(R"({"layer": 12, "position": [0, 0, 100], "components": {"destroyable": {}}, "children": [
    {"components": {"BoxCollider": {}, "ReflectOnDamage": {"receiver": ".."}}},
    {"position": [0, 0, 10], "components": {"BoxCollider": {}, "ReflectOnDamage": {"receiver": ".."}}}]})");
  const Ref<Dummy> behind = SpawnDummy({0, 0, 130});
  Fire(*SpawnPool(1, 10, R"("bullet": {"speed": 100, "damage": 7, "layer_mask": [9, 12], "stop_on_hit": false,
                                        "stats_weapon_type": "SW_TAIL_GUNNER"})"),
       {0, 0, 50});
  RunSeconds(1);
  EXPECT_EQ(ship->Get<destroyable>()->GetHealth(), 93);
  ASSERT_EQ(behind->Count(), 1);
  EXPECT_EQ(behind->hits[0].weapon, eSpecialWeaponType::SW_TAIL_GUNNER);
  EXPECT_EQ(Stats::s_weapon_type, eSpecialWeaponType::SW_NONE);
}

TEST_F(BulletTest, AnEnemyMissileHomesOnThePlayerAndAddsItsSplash) {
  Fire(*SpawnPool(1, 9, R"("bullet": {"speed": 60, "damage": 10, "follow_player": 6, "explosion_radius": 12})"),
       {0, 0, 120}, 90);
  RunSeconds(3);
  ASSERT_EQ(m_player->Count(), 2);
  EXPECT_EQ(m_player->hits[0].amount, 10);
  EXPECT_NEAR(m_player->hits[1].amount, 5.4f, 0.45f) << "it bursts between 5 and 6 units away";
}

TEST_F(BulletTest, AMineBurstsWhereItIsAndLivesToDeliverItsBlast) {
  const Ref<Dummy> near = SpawnDummy({120, 0, 100});
  // Catches a blast that goes off at the origin instead of at the mine, which is 141 units away.
  const Ref<Dummy> at_origin = SpawnDummy(kZero);
  Fire(*SpawnPool(1, 10, R"("bullet": {"speed": 0, "explosion_timer": 1, "explosion_radius": 1, "layer_mask": [9]},
      "ExplosionVolumetric": {"explosion_radius": 30, "explosion_damage": 8, "layer_mask": [9]})"),
       {100, 0, 100});
  RunSeconds(2);
  EXPECT_EQ(near->Total(), 8);
  EXPECT_EQ(at_origin->Count(), 0);
  EXPECT_EQ(InFlight(), 0);
}

TEST_F(BulletTest, APiercingShellWithABlastFreesItsSlot) {
  const Ref<Dummy> enemy = SpawnDummy({0, 0, 20});
  Fire(*SpawnPool(1, 10, R"("bullet": {"speed": 60, "stop_on_hit": false, "explosion_radius": 1, "layer_mask": [9]},
      "ExplosionVolumetric": {"explosion_radius": 5, "layer_mask": [9]})"),
       kZero);
  RunSeconds(1.2f);
  EXPECT_EQ(enemy->Count(), 1);
  EXPECT_EQ(InFlight(), 0);
}

TEST_F(BulletTest, ABombDivesOnlyForSomethingUnderTheWater) {
  const Ref<Dummy> sea = Spawn(R"({"layer": 4, "position": [0, -150, 0],
      "components": {"BoxCollider": {"size": [900, 1, 900]}, "Dummy": {}}})")
                             ->Get<Dummy>();
  const Ref<BulletsManager> pool = SpawnPool(1, 10, R"("bullet": {"gravity": 1, "layer_mask": [4, 9]})");
  Fire(*pool, {0, 0, 50});
  RunFrames();
  const float speed = Distance(pool->GetObject().Child(0)->Position(), {0, 0, 50}) / kFrameTime;
  // The line of sight falls 100 for every 50 forwards, so each unit of depth takes 1.118 of path.
  // The sea's top is at y = -149.5, which gives about 167.1 units, covered in one second.
  EXPECT_NEAR(speed, 167.3f, 0.5f) << "the distance to the surface, along the line of sight";
  RunSeconds(2);
  EXPECT_EQ(sea->Count(), 1);

  const Ref<Dummy> submarine = Spawn(R"({"layer": 9, "position": [0, -170, 150],
      "components": {"BoxCollider": {"size": [10, 4, 100]}, "Dummy": {}}})")
                                   ->Get<Dummy>();
  // At the submarine's depth of 170 this path has reached z = 135, inside the hull's 100 to 200.
  // The bomb crosses the sea on the way, yet the sea's count stays at 1.
  Fire(*pool, {0, 0, 50});
  RunSeconds(2);
  EXPECT_EQ(sea->Count(), 1);
  EXPECT_EQ(submarine->Count(), 1);
}

// Braking at 600 from speed 60 takes 0.1 seconds and about 3 units. A NaN position would fail the
// check as well, since comparisons with NaN are false.
TEST_F(BulletTest, AShellAtRestStaysAValidNumber) {
  const Ref<BulletsManager> pool =
      SpawnPool(1, 9, R"("BulletEx": {"speed": 60, "acceleration": -600, "speed_max": 0, "gravity": 1})");
  Fire(*pool, {0, 0, 200});
  RunSeconds(1);
  EXPECT_LT(Distance(pool->GetObject().Child(0)->Position(), {0, 0, 200}), 5);
}

TEST_F(BulletTest, ARocketCanBeShotDownAndLingersForItsSmoke) {
  const Ref<BulletsManager> pool = SpawnPool(1, 9, R"("BulletEx": {"health": 3, "deactivate_delay": 1})");
  Fire(*pool, {0, 0, 200});
  const Ref<Object> rocket = pool->GetObject().Child(0);
  rocket->Send("OnDamage", 2.f);
  RunSeconds(2);
  EXPECT_EQ(InFlight(), 1);
  // The 2 damage before left 1 health, so this shot destroys the rocket. It still holds its slot
  // for the delay of 1 second: taken after 0.9, free after 1.1.
  rocket->Send("OnDamage", 1.f);
  RunSeconds(0.9f);
  EXPECT_EQ(InFlight(), 1);
  RunSeconds(0.2f);
  EXPECT_EQ(InFlight(), 0);
}

TEST_F(BulletTest, ALastingPoolGetsItsMountedBulletBackAtTheLevelsEnd) {
  const Ref<BulletsManager> pool = SpawnPool(1, 9, R"("bullet": {"parent_cannon": true})");
  pool->GetObject().KeepAcrossScenes();
  const Ref<Object> cannon = Object::Create("Cannon");
  pool->EmitBullet(cannon, kZero, kNoRotation);
  RunFrames(5);
  ASSERT_EQ(cannon->ChildCount(), 1);
  EXPECT_EQ(cannon->Child(0)->Position(), kZero);

  // Must come before the scene change: the bullet is a child of the cannon, which is not kept, and
  // would be destroyed with it, leaving this pool of one empty.
  BulletsManager::DeactivateBulletsOnLevelExit();
  ChangeScene();
  EXPECT_EQ(InFlight(), 0);
  Fire(*pool, kZero);
  EXPECT_EQ(InFlight(), 1);
}

}  // namespace

}  // namespace vantora

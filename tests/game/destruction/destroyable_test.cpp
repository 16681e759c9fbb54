/*
 * Follows destroyable from the first hit to its reuse. Damage arrives through OnDamage, where it
 * is scaled, blocked or passed on; death, also forced by OnForcedDestroy, credits the kill and
 * starts a fall, a dissolve or loose debris. OnSpawn then has to undo all of that, because the
 * same object is used again. Several tests go through this cycle more than once to catch leftovers
 * of the previous life. Parts that break off are handled by FallingPartRoots and restored by the
 * same message.
 */
#include "game/destruction/destroyable.h"
#include "engine/physics/body.h"
#include "engine/render/renderer.h"
#include "game/combat/battle_test.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/falling_part.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

class DestroyableTest : public BattleTest {
 protected:
  // The default position is in view of the camera, which matters because hits on a target out of
  // view take no health.
  Ref<destroyable> SpawnTarget(const std::string& fields, Vec3 position = {0, 0, 100}) {
    return SpawnEnemy(position, R"("MeshRenderer": {}, "Dummy": {}, "destroyable": {)" + fields + "}")
        ->Get<destroyable>();
  }
  // Gives the object a known material, so that a test can tell whether an effect changed the
  // shared one or worked on a copy.
  static Ref<Material> Paint(const Object& object) {
    const Ref<Material> paint = Resources::Make<Material>("paint", nullptr);
    object.Get<Renderer>()->SetSharedMaterial(paint);
    return paint;
  }
};

TEST_F(DestroyableTest, AGroundTargetIsKilledThroughItsProxyOnTheFlightPlane) {
  SpawnPilot();
  const Ref<Object> turret =
      Spawn(R"({"position": [0, -100, 200], "components": {"destroyable": {"enemy_type": "TURRET",
      "explosion_type": "EXPLOSION_SET_TANK", "reflect_damage_list": ["Mirror"]}},
      "children": [{"components": {"camera_collider": {}, "BoxCollider": {}}}, {"name": "Mirror", "components": {"Dummy": {}}}]})");
  const Ref<Object> proxy = turret->Child(0);
  RunFrames();
  // The proxy sits where the line of sight from the camera at (0, 100, 0) to the turret at (0,
  // -100, 200) crosses y = 0, which is halfway. Shots that stay at flight height can hit it there.
  EXPECT_LT(Distance(proxy->Position(), {0, 0, 100}), 1e-3f);

  // Hits on the proxy reach the turret. From 100 health, 30 each leaves 70, 40 and 10, and the
  // fourth stops at 0 instead of -20.
  for (const float bar : {0.7f, 0.4f, 0.1f, 0.f}) {
    proxy->Send("OnDamage", 30.f);
    EXPECT_NEAR(turret->Get<destroyable>()->GetHealthPercentage(), bar, 1e-5f);
  }
  // The turret is already dead, so this must not credit the kill or the score a second time.
  turret->Send("OnForcedDestroy");
  EXPECT_EQ(Stats::GetLevelStats()->GetValue(eEnemyType::TURRET), 1);
  EXPECT_EQ(globals::s_player_score, 10);
  EXPECT_FALSE(proxy->IsActive());
  EXPECT_EQ(turret->Child(1)->Get<Dummy>()->Count(), 3) << "all but the killing hit";
}

TEST_F(DestroyableTest, ScalesDamageBySideBossAndBombAndOnlyOnScreen) {
  // On layer 9 the attack power and the boss factor both apply: 30 * 0.5 * 0.5 = 7.5. A bomb is
  // multiplied by 0.33 as well, giving 2.475. Layer 10 skips the first two, so it loses 30, or 9.9
  // to a bomb.
  DamageManager::s_player_attack_power_mp = 0.5f;
  // The last four cases vary the position: far to the side still counts, but too far ahead, too
  // near and behind the camera lose nothing.
  const struct {
    Vec3 position;
    int layer;
    bool bomb;
    float lost;
  } cases[] = {{{0, 0, 100}, 9, false, 7.5f}, {{0, 0, 100}, 9, true, 2.475f},  {{0, 0, 100}, 10, false, 30},
               {{0, 0, 100}, 10, true, 9.9f}, {{900, 0, 100}, 9, false, 7.5f}, {{0, 0, 400}, 9, false, 0},
               {{0, 0, 10}, 9, false, 0},     {{0, 200, -100}, 9, false, 0}};
  for (const auto& c : cases) {
    const Ref<destroyable> target = SpawnTarget("", c.position);
    target->GetObject().SetLayer(c.layer);
    target->SetBossDamageMp(0.5f);
    target->SetBossBombDamageMp(0.33f);
    DamageManager::s_is_player_bomb_damage = c.bomb;
    target->OnDamage(30);
    EXPECT_NEAR(100 - target->GetHealth(), c.lost, 1e-4f) << &c - cases;
  }
}

TEST_F(DestroyableTest, ProtectionHoldsUntilItEndsOrIsOverruled) {
  const Ref<destroyable> shielded = SpawnTarget(R"("invulnerable_time": 1)");
  shielded->OnDamage(10);
  RunSeconds(1.1f);
  shielded->OnDamage(10);
  // The hit during the first second was ignored and the one after it counted, so 10 are missing
  // and not 20.
  EXPECT_EQ(shielded->GetHealth(), 90);

  const Ref<destroyable> sturdy = SpawnTarget(R"("is_destroyable": false, "deactivate_on_destroy": true)");
  sturdy->OnDamage(500);
  EXPECT_FALSE(sturdy->IsDestroyed());
  // A forced destroy overrules is_destroyable, which has just withstood five times the full
  // health.
  sturdy->OnForcedDestroy();
  RunFrames(2);
  EXPECT_FALSE(sturdy->GetObject().IsActive());
}

TEST_F(DestroyableTest, EveryFifthOrSixthPlaneFalls) {
  globals::s_plane_fall_down_cnt = 6;
  const Ref<destroyable> plane = SpawnTarget(R"("is_plane": true, "physical_self": true)");
  std::vector<int> fallen;
  for (int kill = 1; kill <= 12; ++kill) {
    // The same plane is reused for all twelve kills, so OnSpawn must also reset its layer;
    // otherwise a plane that crashed once would be recorded again on the following kills.
    plane->OnSpawn();
    plane->OnDamage(100);
    if (plane->GetObject().Layer() == kLayerCrashingPlane) fallen.push_back(kill);
  }
  // The counter starts at 6, so the sixth kill falls, and the next one to fall comes five or six
  // kills later.
  EXPECT_TRUE(fallen == (std::vector{6, 11}) || fallen == (std::vector{6, 12})) << testing::PrintToString(fallen);
}

TEST_F(DestroyableTest, BurnsOutOnItsOwnMaterialAndComesBackWhole) {
  // Spawned inactive so that the paint is in place before destroyable wakes and can take it as the
  // original material.
  const Ref<Object> tree = SpawnInactive(R"("MeshRenderer": {}, "destroyable": {"alpha_decline_time": 1,
      "alpha_decline_tree": true, "deactivate_on_destroy": true})");
  const Ref<Material> paint = Paint(*tree);
  tree->SetActive(true);
  RunFrames();
  tree->Send("OnForcedDestroy");
  RunSeconds(0.2f);
  EXPECT_NEAR(tree->Get<Renderer>()->SharedMaterial()->GetFloat("_Cutoff"), 0.5f, 0.03f);
  // The dissolve must run on a copy. Changing the shared material would make every object that
  // uses it fade too.
  EXPECT_EQ(paint->GetFloat("_Cutoff"), 0);
  RunSeconds(0.6f);
  EXPECT_FALSE(tree->IsActive());

  tree->SetActive(true);
  tree->Send("OnSpawn");
  // Coming back means having the original material again, not a copy with its cutoff reset.
  EXPECT_EQ(tree->Get<Renderer>()->SharedMaterial(), paint);
}

TEST_F(DestroyableTest, DissolvesByDamageEvenWithoutHealth) {
  // Losing 50 of 100 health sets the cutoff to 0.25. With a health of 0 there is no share to
  // compute, and the cutoff must be 0 rather than the result of a division by zero.
  for (const auto& [health, cutoff] : {std::pair{"100", 0.25f}, {"0", 0.f}}) {
    const auto ice =
        SpawnTarget(R"("alpha_decline_by_damage": true, "is_destroyable": false, "health": )" + std::string(health));
    Paint(ice->GetObject());
    ice->OnDamage(50);
    EXPECT_FLOAT_EQ(ice->mesh_renderer->SharedMaterial()->GetFloat("_Cutoff"), cutoff);
  }
}

TEST_F(DestroyableTest, DebrisComesLooseOnePieceAFrame) {
  const Ref<Object> crate =
      Spawn(R"({"components": {"destroyable": {"physical_childs": true}}, "children": [{}, {}, {}]})");
  RunFrames();
  crate->Send("OnForcedDestroy");
  // One body now and three later: the pieces are released over several frames, which spreads the
  // cost of creating bodies.
  EXPECT_EQ(crate->GetAllInTree<Body>().size(), 1u);
  RunSeconds(1);
  EXPECT_EQ(crate->GetAllInTree<Body>().size(), 3u);
  EXPECT_LT(crate->Child(2)->Position().y, -3);
}

TEST_F(DestroyableTest, AWoundShedsSmallPartsThatLandAndAreRestored) {
  // A floor with its top at y = -9, so that a part shed by the truck at y = 0 has something to
  // land on.
  Spawn(R"({"position": [0, -10, 100], "components": {"BoxCollider": {"size": [100, 2, 100]}}})");
  const Ref<Object> truck = Spawn(R"({"position": [0, 0, 100], "components": {"destroyable": {},
      "FallingPartRoots": {"default_model_root": "Whole", "falling_parts_root": "Broken"}},
    "children": [{"name": "Whole"}, {"name": "Broken", "active": false, "components": {"FallingPartWithChilds": {"damaged_parts": ["Door"]}},
      "children": [{"name": "Door", "position": [1, 0, 0], "components": {"FallingPart": {}, "BoxCollider": {"trigger": true}}}]}]})");
  const Ref<Object> door = truck->Find("Broken/Door");
  truck->Send("OnDamage", 5.f);
  EXPECT_TRUE(truck->Find("Whole")->IsActive());
  // With the first hit this makes 5 + 20 * 3 = 65 of 100 health, so the truck is wounded but alive
  // when it loses the door.
  for (int hit = 0; hit < 20; ++hit) truck->Send("OnDamage", 3.f);
  EXPECT_FALSE(truck->Find("Whole")->IsActive());
  EXPECT_FALSE(door->Parent());
  EXPECT_TRUE(door->IsActive());
  RunSeconds(2);
  EXPECT_FALSE(door->IsActive()) << "it has landed";

  truck->Send("OnSpawn");
  EXPECT_TRUE(truck->Find("Whole")->IsActive());
  // The door is back at its local place, x = 1 in a truck at z = 100. Its body has to be gone, or
  // it would fall off again at once.
  EXPECT_EQ(door->Position(), Vec3(1, 0, 100));
  EXPECT_FALSE(door->Get<Body>());
}

TEST_F(DestroyableTest, AReusedTankKeepsItsTurret) {
  const Ref<Object> tank =
      Spawn(R"({"components": {"destroyable": {}, "FallingPartRoots": {"falling_parts_root": "Turret"}},
      "children": [{"name": "Turret", "components": {"FallingPart": {"falling_part_type": "FPT_TURRET"}}}]})");
  tank->Send("OnForcedDestroy");
  EXPECT_EQ(tank->ChildCount(), 0);
  RunSeconds(1);
  tank->Send("OnSpawn");
  // Long enough for a removal still pending from the first death to strike. It must not take the
  // turret from the tank that is in use again.
  RunSeconds(15);
  EXPECT_TRUE(tank->Find("Turret")->IsActive());
}

TEST_F(DestroyableTest, APlanesPiecesAllVanishAndAllComeBackOpaque) {
  const Ref<Object> plane = Spawn(R"({"components": {"FallingPartRoots": {"falling_parts_root": "Broken"}},
      "children": [{"name": "Broken", "active": false, "components": {"FallingPartsAirplane": {}}}]})");
  std::vector<Ref<Object>> pieces;
  for (int i = 0; i < 12; ++i) {
    pieces.push_back(Object::Create("Piece", plane->Child(0)));
    pieces.back()->Add<MeshRenderer>();
    Paint(*pieces.back());
  }
  const Ref<FallingPartRoots> roots = plane->Get<FallingPartRoots>();
  roots->Init(nullptr, nullptr);
  roots->OnDamageFallingParts(kZero, FallingDamageType::FDT_GROUND_EXPLOSION);
  RunSeconds(1.2f);
  // The pieces vanish at different moments: more than one is left after 1.2 seconds, none after
  // 1.7.
  EXPECT_GT(std::ranges::count_if(pieces, &Object::IsActive), 1);
  RunSeconds(0.5f);
  EXPECT_EQ(std::ranges::count_if(pieces, &Object::IsActive), 0);

  roots->OnSpawn();
  for (const Object* piece : pieces) {
    // Pieces that flew off must be back below the plane, and the fade must have left no
    // transparency behind.
    EXPECT_TRUE(piece->IsWithin(*plane));
    EXPECT_EQ(piece->Get<Renderer>()->SharedMaterial()->MainColor().a, 1);
  }
}

TEST_F(DestroyableTest, AWreckExplodesWhereItLands) {
  // The ground's top is at y = 1 and the balloon starts at y = 5. The ground's Dummy counts the
  // blasts that reach it, so a count of 1 shows a single explosion on landing.
  const Ref<Dummy> ground =
      Spawn(R"({"layer": 16, "components": {"BoxCollider": {"size": [100, 2, 100]}, "Dummy": {}}})")->Get<Dummy>();
  const Ref<Object> balloon = Spawn(R"({"position": [0, 5, 0], "components": {"destroyable": {"physical_self": true},
      "Falling": {}, "SphereCollider": {}, "ExplosionVolumetric": {"explosion_radius": 5}}})");
  balloon->Send("OnForcedDestroy");
  RunSeconds(3);
  EXPECT_EQ(ground->Count(), 1);
  EXPECT_FALSE(balloon->IsActive());
}

TEST_F(DestroyableTest, ACounterGoesOnToItsSecondObject) {
  const Ref<Object> boss = Spawn(R"({"components": {"destroyable": {}}, "children": [
      {"name": "Wing", "components": {"destroyable": {}, "destroyed_counter2": {"destroyed_count": 2, "secondary_count": 1, "secondary_object": ".."}}},
      {"name": "Gun", "components": {"destroyable": {"notify_destroyed_counter": "Wing"}}}]})");
  // The gun is revived for another kill each round. Two kills complete the wing's first count and
  // destroy the wing; one more completes the second count and destroys "..", the boss itself.
  for (int kill = 1; kill <= 3; ++kill) {
    boss->Find("Gun")->Send("OnSpawn");
    boss->Find("Gun")->Send("OnForcedDestroy");
    EXPECT_EQ(boss->Find("Wing")->Get<destroyable>()->IsDestroyed(), kill >= 2);
    EXPECT_EQ(boss->Get<destroyable>()->IsDestroyed(), kill == 3);
  }
}

}  // namespace

}  // namespace vantora

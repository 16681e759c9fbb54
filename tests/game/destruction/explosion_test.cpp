/*
 * Covers what an explosion shows and what it does. ExplosionBase keeps one shared instance per
 * template, which replays its particles, lights and sounds for successive blasts and goes to rest
 * after the last. ExplosionVolumetric spreads damage outwards over several frames and, while it
 * hits, sets shared statics that say whose weapon it was. ExplosionSetList and DecalSet answer
 * single hits with sparks, lights and marks. Much of this state outlives one blast, and some of it
 * a scene, so the tests repeat blasts, nest them and change scenes.
 */
#include "engine/audio/sound_source.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "game/combat/battle_test.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/destruction/decal_set.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set_list.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/progress/stats.h"
#include "game/rendering/small_effects.h"

namespace vantora {

namespace {

class ExplosionTest : public BattleTest {
 protected:
  ExplosionTest() {
    // The numbers serve the tests: a burst of 7 shows how often the fire played, the smoke comes
    // 0.5 seconds late and 3 higher, two lights are pooled, and sounds need a second between them.
    WriteContent("templates/blast.json",
                 R"({"components": {"explosion": {"particle_instanced": false, "particle_set_pos": true,
        "particle_1": "Fire", "particle_2": "Smoke", "particle_delay_2": 0.5, "particle_offset_y_2": 3, "explosion_light": "Flash",
        "explosion_light_pool_cnt": 2, "sound_1": ".", "randomize_pitch_1": 0.5, "delay_between_sounds": 1}, "SoundSource": {}},
      "children": [{"name": "Flash", "components": {"Light": {}}},
        {"name": "Fire", "components": {"Particles": {"lifetime": 1, "play_automatically": false, "bursts": [{"count": 7}]}}},
        {"name": "Smoke", "components": {"Particles": {"lifetime": 1, "play_automatically": false}}}]})");
  }

  static Ref<ExplosionBase> SharedBlast() {
    return ExplosionBase::CreatePrefabInstance(Resources::LoadTemplate("blast")->Get<ExplosionBase>());
  }
  /// Each play draws a new pitch.
  static bool Sounds(ExplosionBase& blast) {
    // A pitch of 0 serves as a marker. If it is still there after the blast, no sound was played.
    blast.Get<SoundSource>()->pitch = 0;
    blast.OnExplosion(kZero);
    return blast.Get<SoundSource>()->pitch != 0;
  }
  Ref<ExplosionVolumetric> SpawnBomb(float radius) {
    // The bomb is on layer 10 but its mask holds layer 9, so it strikes enemies and not its own
    // side.
    const auto bomb =
        Spawn(R"({"layer": 10, "components": {"ExplosionVolumetric": {"explosion_damage": 30, "layer_mask": [9],
        "stats_weapon_type": "SW_TAIL_GUNNER"}}})")
            ->Get<ExplosionVolumetric>();
    bomb->explosion_radius = radius;
    return bomb;
  }
};

TEST_F(ExplosionTest, OneInstancePlaysEveryBlastAndRestsAfterTheLast) {
  const Ref<ExplosionBase> blast = SharedBlast();
  EXPECT_EQ(SharedBlast(), blast);
  const Object& object = blast->GetObject();
  blast->OnExplosion({10, 0, 0});
  blast->OnExplosion({20, 0, 0});
  // Two bursts of 7 in the same particle system, so the second blast did not restart the first.
  EXPECT_EQ(object.Find("Fire")->Get<Particles>()->Count(), 14);
  EXPECT_EQ(object.GetAllInTree<Light>().size(), 2u);
  EXPECT_FALSE(object.Find("Smoke")->IsActive());
  RunSeconds(0.6f);
  // The delayed smoke appears at the latest blast, raised by its offset: (20, 0 + 3, 0).
  EXPECT_EQ(object.Find("Smoke")->Position(), Vec3(20, 3, 0));
  EXPECT_EQ(object.GetAllInTree<Light>().size(), 0u);

  RunSeconds(1.7f);
  // Fired before the instance has gone to rest, or soon after. The rest must be counted from this
  // blast: the fire is still active 2.3 seconds later and off after 2.7.
  blast->OnExplosion(kZero);
  RunSeconds(2.3f);
  EXPECT_TRUE(object.Find("Fire")->IsActive());
  RunSeconds(0.4f);
  EXPECT_FALSE(object.Find("Fire")->IsActive());

  ChangeScene();
  // The instance goes with its scene, and the next request has to build a new one instead of
  // returning the dead one.
  EXPECT_FALSE(blast);
  EXPECT_TRUE(SharedBlast());
}

TEST_F(ExplosionTest, EachBlastCopiesItsPiecesAfreshWithTheMemoryOfFinishedOnes) {
  WriteContent("templates/puff.json", R"({"components": {"AutoDestroy": {"time": 0.5},
      "Particles": {"lifetime": 2, "loop": false, "duration": 0.1, "bursts": [{"count": 5}]}}})");
  // Here the particle is a template, not a child as in the shared blast, so it is copied for a
  // blast.
  WriteContent("templates/copied_blast.json", R"({"components": {"explosion": {"particle_1": "@puff"}}})");
  const Ref<ExplosionBase> blast =
      ExplosionBase::CreatePrefabInstance(Resources::LoadTemplate("copied_blast")->Get<ExplosionBase>());
  const auto last_root = [] { return Ref<Object>(RootObjects().back()); };

  blast->OnExplosion({10, 0, 0});
  const Ref<Object> first = last_root();
  // Kept for its address alone. It is compared later and not dereferenced, since the object will
  // be gone by then.
  const Object* memory = first;
  RunFrames();
  EXPECT_EQ(first->Get<Particles>()->Count(), 5);
  RunSeconds(1);
  EXPECT_FALSE(first) << "it removed itself";

  const std::size_t roots = RootObjects().size();
  blast->OnExplosion({20, 0, 0});
  const Ref<Object> second = last_root();
  EXPECT_EQ(RootObjects().size(), roots + 1);
  // The memory is reused, but nothing of the old object may show: position, countdown and
  // particles all have to be those of a new copy.
  EXPECT_EQ(second.Get(), memory);
  EXPECT_EQ(second->Position(), Vec3(20, 0, 0));
  EXPECT_EQ(second->Get<AutoDestroy>()->time, 0.5f);
  RunFrames();
  EXPECT_EQ(second->Get<Particles>()->Count(), 5);
  RunSeconds(1);
  EXPECT_FALSE(second);
  ChangeScene();
  EXPECT_FALSE(blast);
}

TEST_F(ExplosionTest, ALastingOneSoundsAndRestsAgainInTheNextScene) {
  // Set before the instance is created, which makes it last beyond the change of scene below.
  globals::s_loading_static_player_data = true;
  const Ref<ExplosionBase> blast = SharedBlast();
  RunSeconds(1.2f);
  EXPECT_TRUE(Sounds(*blast));
  // Asked again at the same moment, inside the one-second gap, so it stays silent.
  EXPECT_FALSE(Sounds(*blast));
  RunSeconds(0.6f);

  ExplosionBase::ClearStaticData();
  ChangeScene();
  RunSeconds(1.5f);
  EXPECT_TRUE(Sounds(*blast));
  // Resting has to work in the new scene too, even though the last scene ended while the previous
  // rest was still pending.
  RunSeconds(3);
  EXPECT_FALSE(blast->GetObject().Find("Fire")->IsActive());
}

TEST_F(ExplosionTest, ABlastSpreadsOutwardsAtFullStrength) {
  const Ref<Dummy> touching = SpawnDummy({2, 0, 0});
  const Ref<Dummy> struck = SpawnDummy({90, 0, 0});
  const Ref<Dummy> middle = SpawnDummy({0, 0, 40});
  const Ref<Dummy> far = SpawnDummy({-95, 0, 0});
  const Ref<Dummy> outside = SpawnDummy({0, 0, -110});
  const Ref<ExplosionVolumetric> bomb = SpawnBomb(100);
  bomb->StartRoutine(bomb->DoExplosionVolumetric(kZero, struck->GetObject()));
  EXPECT_EQ(touching->Total(), 30);
  int frame = 0;
  // The due frames rise with distance, 18 for 40 away and 30 for 95. The struck target is 90 away
  // but comes at frame 9, as it was passed in as the object hit.
  for (const auto& [target, due] : {std::pair{struck, 9}, {middle, 18}, {far, 30}}) {
    // frame holds the frames run so far. For the first target 8 run, then 2, which makes 10; for
    // the second 17 - 10 = 7 run, so each check brackets its due frame.
    RunFrames(due - 1 - std::exchange(frame, due + 1));
    EXPECT_EQ(target->Count(), 0) << due;
    RunFrames(2);
    EXPECT_EQ(target->Total(), 30) << due;
  }
  EXPECT_EQ(outside->Count(), 0);
  EXPECT_TRUE(far->hits.at(0).player_bomb);
  // The far target saw the bomb flag during its hit, and afterwards the flag is off, so later
  // damage is not taken for a bomb's.
  EXPECT_FALSE(DamageManager::s_is_player_bomb_damage);
}

TEST_F(ExplosionTest, ABlastStopsAtFortyTargets) {
  std::vector<Ref<Dummy>> crowd;
  for (int i = 0; i < 45; ++i)
    crowd.push_back(SpawnEnemy({i, 0, 0}, R"("Dummy": {}, "SphereCollider": {})")->Get<Dummy>());
  SpawnBomb(100)->Detonate();
  RunSeconds(1);
  // All 45 lie within the radius of 100. Forty are hit exactly once and the remaining five not at
  // all.
  EXPECT_EQ(std::ranges::count(crowd, 1, &Dummy::Count), 40);
}

TEST_F(ExplosionTest, AChainReactionNeitherSkipsTargetsNorStealsTheCredit) {
  std::vector<Ref<Dummy>> barrels;
  for (const float x : {-1.f, 0.f, 1.f}) {
    // One hit kills a barrel, and its own blast then runs inside the bomb's, before the bomb has
    // finished with its targets. Doing no damage makes those hits easy to tell from the bomb's 30.
    barrels.push_back(SpawnEnemy({x, 0, 100}, R"("destroyable": {"health": 1}, "Dummy": {},
        "ExplosionVolumetric": {"on_destroy": true, "explosion_damage": 0, "explosion_radius": 5, "layer_mask": [9]})")
                          ->Get<Dummy>());
  }
  const Ref<ExplosionVolumetric> bomb = SpawnBomb(5);
  bomb->GetObject().SetPosition({0, 0, 100});
  bomb->Detonate();
  for (const Dummy* barrel : barrels) {
    // One hit from the bomb and one from each of the three barrels, its own included. Fewer would
    // mean that a nested blast had disturbed the list of targets.
    EXPECT_EQ(barrel->Count(), 4);
    const auto from_bomb = std::ranges::find(barrel->hits, 30.f, &Dummy::Hit::amount);
    ASSERT_NE(from_bomb, barrel->hits.end());
    // The nested blasts must not replace the weapon to which the bomb's hit is credited.
    EXPECT_EQ(from_bomb->weapon, eSpecialWeaponType::SW_TAIL_GUNNER);
    EXPECT_TRUE(from_bomb->player_bomb);
  }
  EXPECT_EQ(Stats::s_weapon_type, eSpecialWeaponType::SW_NONE);
}

TEST_F(ExplosionTest, HitsSparkOncePerWindowAndLightTheTargetWhereItIsSeen) {
  const Ref<Object> feedback =
      Spawn(R"({"components": {"ExplosionSetList": {"hit_particle": "Spark", "hit_lights": ["Glow"]}},
      "children": [{"name": "Spark", "components": {"Particles": {}}}, {"name": "Glow", "components": {"Light": {}}}]})");
  feedback->Get<ExplosionSetList>()->InitExplosionSetList();
  const Ref<Object> tank = SpawnEnemy({0, -100, 200}, R"("MeshRenderer": {}, "destroyable": {})");
  ExplosionSetList::s_last_hit_point = {2, 0, 100};
  // Three hits in the same moment share one spark; after 0.1 seconds the next hit may spark again.
  for (int hit = 0; hit < 3; ++hit) tank->Send("OnDamage", 1.f);
  EXPECT_EQ(feedback->Find("Spark")->Get<Particles>()->Count(), 1);
  // The hit point lies at y = 0, but the tank is seen below it. Continued along the line of sight
  // from (0, 100, 0), (2, 0, 100) reaches the tank's height at (4, -100, 200).
  EXPECT_LT(Distance(feedback->Find("Glow")->Position(), {4, -100, 200}), 1e-3f);
  RunSeconds(0.1f);
  EXPECT_FALSE(feedback->Find("Glow")->IsActive());
  tank->Send("OnDamage", 1.f);
  EXPECT_EQ(feedback->Find("Spark")->Get<Particles>()->Count(), 2);
}

TEST_F(ExplosionTest, AnEmptyHitLightStillUsesUpTheHitPoint) {
  const Ref<Object> feedback = Spawn(R"({"components": {"ExplosionSetList": {"hit_lights": [null, "Glow"]}},
      "children": [{"name": "Glow", "components": {"Light": {}}}]})");
  feedback->Get<ExplosionSetList>()->InitExplosionSetList();
  const Ref<Object> tank = SpawnEnemy({0, -100, 200}, R"("MeshRenderer": {}, "destroyable": {})");
  ExplosionSetList::s_last_hit_point = {2, 0, 100};
  // This hit meets the null entry, so nothing lights up, but the hit point must still be cleared.
  // Otherwise the next light would appear at (4, -100, 200) instead of at the tank.
  tank->Send("OnDamage", 1.f);
  RunSeconds(0.1f);
  // No bullet told where this hit was.
  tank->Send("OnDamage", 1.f);
  EXPECT_LT(Distance(feedback->Find("Glow")->Position(), {0, -100, 200}), 1e-3f);
}

TEST_F(ExplosionTest, AMarkFitsTheWallRoofOrCornerThatItIsOn) {
  for (const std::string name : {"wall", "roof", "corner"})
    WriteContent("templates/" + name + ".json", R"({"name": ")" + name + "\"}");
  Spawn(R"({"components": {"DecalSet": {"decal_list": [{"layer_mask": [16], "hit_decal": "@wall"},
      {"layer_mask": [16], "hit_decal": "@roof", "decal_type": "DECAL_ROOF"},
      {"layer_mask": [16], "hit_decal": "@corner", "decal_type": "DECAL_CORNER"}]}}})");
  const Ref<Object> house = Spawn(R"({"layer": 16, "components": {"BoxCollider": {"size": 20}}})");
  // The box reaches 10 to each side. A shot at x = 9.5 is near enough to the edge for a corner
  // mark, which faces diagonally outwards. One at y = 9.5 is just below the roof edge, where no
  // mark fits.
  const struct {
    Ray shot;
    std::string mark;
    Vec3 facing;
  } cases[] = {{{{0, 0, -30}, kForward}, "wall", -kForward},
               {{{0, 30, 0}, -kUp}, "roof", kUp},
               {{{9.5f, 0, -30}, kForward}, "corner", {1, 0, -1}},
               {{{0, 9.5f, -30}, kForward}, ""}};
  for (const auto& c : cases) {
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(c.shot, 100, kAllLayers, hit));
    DecalSet::DecalCast(hit, 1);
    const Ref<Object> mark = house->Child(0);
    ASSERT_EQ(mark ? mark->Name() : "", c.mark);
    EXPECT_LT(mark ? Angle(mark->Forward(), c.facing) : 0, 1) << c.mark;
    // Removes the mark so that Child(0) in the next case is that case's own.
    DestroyNow(mark);
  }
}

}  // namespace

}  // namespace vantora

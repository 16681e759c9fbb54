/*
 * Runs small scenes built from JSON and checks effect components through what they leave behind:
 * texture offsets, colours, light intensity, particle state and rope points. Most steps send an
 * object a message such as OnDestroyMy, let time pass with RunSeconds or RunFrames, and read the
 * state. Several tests watch m_paint, the shared material, to tell an effect that writes to the
 * asset from one that leaves it alone. Others switch an object off and on to check that reuse
 * starts afresh.
 */
#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_material.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/projector.h"
#include "support/recycling_test.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class EffectsTest : public WorldTest {
 protected:
  EffectsTest() {
    WriteContent("materials/paint.json", R"({"color": "#ffffff"})");
    m_paint = Resources::Load<Material>("paint");
  }

  /// An object that is drawn with the paint, and has these components too.
  Ref<Object> SpawnPainted(const std::string& components) {
    // The components are spliced in after a comma, so the text must hold at least one "Name":
    // {...} pair, without outer braces.
    return Spawn(R"({"components": {"MeshRenderer": {"materials": ["paint"]}, )" + components + "}}");
  }

  Ref<Material> m_paint;
};

TEST_F(EffectsTest, ScrollingRampsUpWrapsAndStopsForGood) {
  const Ref<Object> belt = SpawnPainted(R"("uv_shift": {"u_shift": 1, "v_shift": 0, "start_blend_time": 1})");
  // The ramp covers 1 / 2 = 0.5 in its first second and full speed then adds 0.75, so 1.25 wraps
  // to 0.25.
  RunSeconds(1.75f);
  const Vec2 offset = m_paint->MainTextureOffset();
  EXPECT_NEAR(offset.x, 0.25f, 0.04f);
  belt->Send("OnStopUVShift");
  // A start after a stop must have no effect, hence the exact comparison two seconds later.
  belt->Send("OnStartUVShift");
  RunSeconds(2);
  EXPECT_EQ(m_paint->MainTextureOffset(), offset);
}

TEST_F(EffectsTest, AFlipbookRunsBackwardsThroughItsRows) {
  SpawnPainted(R"("uv_shift_tiled": {"u_tiles": 4, "v_tiles": 2, "anim_time": -2})");
  // Eight tiles in two seconds give 0.25 s each; the 0.1 s lead keeps the readings away from the
  // moments when the tile changes. After column 0 the book goes on in the last column of the other
  // row.
  RunSeconds(0.1f);
  for (const Vec2 tile : {Vec2(0.5f, 0.5f), Vec2(0.25f, 0.5f), Vec2(0, 0.5f), Vec2(0.75f, 1)}) {
    RunSeconds(0.25f);
    EXPECT_EQ(m_paint->MainTextureOffset(), tile);
  }
}

TEST_F(EffectsTest, SenselessSettingsLeaveAnAnimatorIdle) {
  // Zero tiles, a material index past the only material, and further down components without a
  // renderer must neither crash nor write to the shared paint.
  SpawnPainted(
      R"("uv_shift_tiled": {"u_tiles": 0}, "WaterUvAnimation2": {"MaterialNomber": 3}, "TextureAnimator": {})");
  Spawn(R"({"components": {"uv_shift": {}, "MaterialColorBlink": {}, "MaterialAnimation": {}, "RopeLineStatic": {}}})")
      ->Send("OnDestroyMy");
  RunSeconds(2);
  EXPECT_FALSE(m_paint->Has("_MainTex"));
}

TEST_F(EffectsTest, DestructionFadesOnlyItsOwnObject) {
  const Ref<Object> fire = SpawnPainted(
      R"("MaterialColorFadeOut": {"auto_deactivate": true}, "Projector": {"material": "paint"}, "ProjectorColor": {})");
  fire->Send("OnDestroyMy");
  RunSeconds(0.5f);
  // Half a second leaves half the colour, so the fade lasts about one second. The shared paint
  // stays white because the fading is done on other materials.
  EXPECT_NEAR(fire->Get<Renderer>()->SharedMaterial()->MainColor().r, 0.5f, 0.04f);
  EXPECT_NEAR(fire->Get<Projector>()->material->MainColor().r, 0.5f, 0.04f);
  EXPECT_EQ(m_paint->MainColor(), kWhite);
  RunSeconds(0.6f);
  EXPECT_FALSE(fire->IsActive());
}

TEST_F(EffectsTest, ADestroyedLampGoesDarkAndGivesMaterialsBack) {
  WriteContent("materials/lamplit.json", "{}");
  const Ref<Object> lamp = Spawn(R"({"components": {
      "DualLightmapMaterials": {"materials_list": [{"normal_material": "paint", "dual_lm_material": "lamplit"}]},
      "DualLightmapVertexLight": {"dynamic": false, "use_dual_materials": true, "renderers_list": ["Wall", "Door"]}},
    "children": [{"name": "Wall", "components": {"MeshRenderer": {"materials": ["lamplit"]}}},
                 {"name": "Door", "components": {"MeshRenderer": {"materials": ["paint"]}}}]})");
  const Ref<Renderer> wall = lamp->Find("Wall")->Get<Renderer>();
  const Ref<Renderer> door = lamp->Find("Door")->Get<Renderer>();
  RunFrames();
  EXPECT_EQ(wall->SharedMaterial()->GetColor("_QyrDualLMLightColor"), (Color{1.5f, 1, 0, 1}));
  // Wall already wears the pair's dual material, so the colour is found in the material. Door
  // wears the normal one and gets its colour through its own block.
  EXPECT_TRUE(wall->Block().IsEmpty());
  EXPECT_EQ(door->Block().GetColor("_QyrDualLMLightColor"), Color::Grey(4));
  lamp->Send("OnDestroyMy");
  EXPECT_EQ(wall->SharedMaterial(), m_paint);
  EXPECT_EQ(door->Block().GetColor("_QyrDualLMLightColor"), kClear);
}

TEST_F(EffectsTest, AStormKeepsToItsLimitsAndSurvivesBeingSwitched) {
  const Ref<Object> storm = Spawn(R"({"components": {"Light": {}, "LightningWeatherEffect": {"light_obj": "."}}})");
  const Ref<Light> light = storm->Get<Light>();
  for (int strike = 0; strike < 2; ++strike) {
    int frames = 0;
    // Intensity leaves 1 when a strike begins; the bound of 600 frames keeps a storm that never
    // strikes from hanging the test.
    for (; light->intensity == 1 && frames < 600; ++frames) RunFrames();
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 300);
    RunFrames(20);
    EXPECT_LE(light->intensity, 3);
    // Switched off soon after a strike began, the light must be back at 1, and the second round
    // must wait its full delay again.
    storm->SetActive(false);
    EXPECT_EQ(light->intensity, 1);
    storm->SetActive(true);
  }
}

TEST_F(EffectsTest, APooledObjectBurstsAgainAfterBeingCutShort) {
  const Ref<Object> wreck =
      Spawn(R"({"components": {"Particles": {"emitting": false}, "particle_emit": {"on_destroy": true}}})");
  const Ref<Particles> smoke = wreck->Get<Particles>();
  wreck->Send("OnDestroyMy");
  RunSeconds(1.5f);
  wreck->Send("OnStopEmit");
  EXPECT_FALSE(smoke->emitting) << "a stop during a burst starts no second one";

  // Going inactive and active again clears the stopped burst, so the next destruction can emit.
  wreck->SetActive(false);
  wreck->SetActive(true);
  wreck->Send("OnDestroyMy");
  EXPECT_TRUE(smoke->emitting);
  RunSeconds(3.2f);
  EXPECT_FALSE(wreck->IsActive());
}

TEST_F(EffectsTest, AReusedTrailLeavesNoStreak) {
  const Ref<Object> shell = Spawn(R"({"components": {"TrailRenderer": {}, "TrailRendererClearOnEnable": {}}})");
  RunFrames(3);
  shell->SetActive(false);
  shell->SetActive(true);
  shell->SetPosition({500, 0, 0});
  RunFrames(3);
  EXPECT_EQ(shell->Get<TrailRenderer>()->PointCount(), 1);
  // A point left over from near the origin would stretch the bounds back to x = 0.
  EXPECT_GT(shell->Get<Renderer>()->WorldBounds().Min().x, 490);
}

TEST_F(EffectsTest, AShortRopeStillHasTwoSegments) {
  const Ref<Object> rope =
      Spawn(R"([{"name": "Rope", "components": {"RopeLine": {"target": "Load", "useMeshCollision": true}}},
                                     {"name": "Load", "position": [0, -1, 0]}])");
  EXPECT_EQ(rope->Find("Joint_1")->Position(), Vec3(0, -1, 0));
  RunSeconds(1);
  // Under a gravity of 9.81 a load that nothing holds would drop 4.9 in this second, from 1 below
  // the origin to 5.9.
  EXPECT_LT(Length(FindObject("Load")->Position()), 5);
}

TEST_F(EffectsTest, AWireHangsFromItsFirstJointOnceItsOwnerIsDestroyed) {
  WriteContent("physics/cable.json", R"({"friction": 0.1})");
  const Ref<Object> wire = Spawn(R"({"components": {"LineRenderer": {},
      "RopeLineStatic": {"ropeWidth": 0.2, "endRestrained": true, "physic_material": "cable"}},
      "children": [{}, {"position": [0, 0, 5]}, {"position": [0, 0, 10]}, {"position": [0, 0, 15]}]})");
  const std::vector<Vec3>& points = wire->Get<LineRenderer>()->points;
  for (int link = 0; link < 4; ++link) {
    EXPECT_EQ(wire->Child(link)->Get<CapsuleCollider>()->material->friction, 0.1f) << link;
  }
  RunSeconds(1);
  EXPECT_EQ(points.at(3), Vec3(0, 0, 15));
  wire->Send("OnForcedDestroy");
  RunSeconds(1.5f);
  EXPECT_EQ(points[0], kZero);
  EXPECT_LT(points[3].y, -3);
  // The links span 15, so a bound of 17 allows for some stretch but not for a wire that has come
  // apart.
  EXPECT_LT(Length(points[3]), 17);
}

// The game's own, `AutoDestroy`, with the engine's.
TEST_F(RecyclingTest, EachRecyclableClassComesBackAsANewCopy) { ExpectEveryRecycledCopyFresh(); }

}  // namespace
}  // namespace vantora

/*
 * Checks how wind zones bend and strip trees, as seen in each renderer's property block and shared
 * material. The fixture makes the manager, Plant adds trees that it can find, and a test then adds
 * or removes zones and runs frames before it reads the blocks. Trees are planted first because
 * AddWindZone returns null when it finds none, and some tests use its result at once.
 */
#include "engine/render/renderer.h"
#include "game/destruction/explosion.h"
#include "game/rendering/wind_zones_manager.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class WindTest : public WorldTest {
 protected:
  WindTest() {
    WriteContent("materials/green.json", "{}");
    WriteContent("materials/bare.json", "{}");
    m_wind = Spawn(R"({"components": {"WindZonesManager": {
        "tree_explosion_curve": [[0, 0], [0.2, 1], [1, 0]], "use_texture_cutoff": true, "texture_cutoff_param": "_Cutoff",
        "materials_list": [{"normal_material": "green", "destroyed_material": "bare"}]}}})")
                 ->Get<WindZonesManager>();
  }

  Ref<Renderer> Plant(float x) {
    const Ref<Object> tree =
        Spawn(R"({"layer": 17, "components": {"SphereCollider": {}, "MeshRenderer": {"materials": ["green"]}}})");
    tree->SetPosition(kRight * x);
    return tree->Get<Renderer>();
  }
  static float Bend(const Renderer* tree) { return tree->Block().GetVector("_QyrWindZoneDir").x; }

  Ref<WindZonesManager> m_wind;
};

TEST_F(WindTest, ABlastBendsTreesOutwardAndStripsTheNearOnes) {
  const Ref<Renderer> near = Plant(5);
  const Ref<Renderer> far = Plant(-45);
  // Both trees lie inside the radius of 50 but on opposite sides, so their bends differ in sign.
  // Only the one 5 away ends up with the bare material.
  m_wind->AddWindZone(1, kZero, 50, 1)->m_windzone_intensity = 100;
  RunSeconds(0.5f);
  EXPECT_GT(Bend(near), 15);
  EXPECT_LE(Bend(near), 20);
  EXPECT_LT(Bend(far), -1);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(near->Block().GetFloat("_Cutoff"), 0.7f);

  m_wind->RemoveWindZone(1);
  RunFrames();
  EXPECT_TRUE(near->Block().IsEmpty());
  EXPECT_EQ(near->SharedMaterial()->Name(), "bare");
  EXPECT_EQ(far->SharedMaterial()->Name(), "green");
}

TEST_F(WindTest, ATreeIsReleasedBeforeItsSlotIsHandedOn) {
  const Ref<Renderer> first = Plant(5);
  const Ref<Renderer> second = Plant(495);
  m_wind->AddWindZone(1, kZero, 50, 0)->m_windzone_intensity = 10;
  RunSeconds(0.5f);
  m_wind->RemoveWindZone(1);
  // No frame runs between the removal and this call. The second tree is 5 from the new centre and
  // must not inherit the earlier bend.
  m_wind->AddWindZone(2, kRight * 500.f, 50, 0);
  RunFrames();
  EXPECT_TRUE(first->Block().IsEmpty());
  EXPECT_EQ(Bend(second), 0);
}

TEST_F(WindTest, ACurveDrivenBlastFreesItsZoneTwoSecondsAfterItsGust) {
  const Ref<Renderer> tree = Plant(5);
  Spawn(
      R"({"components": {"explosion": {"wind_zone_radius": 50, "wind_zone_intensity": 30, "wind_zone_attack_time": 1.5,
      "wind_zone_use_explosion_curve": true}}})")
      ->Get<explosion>()
      ->OnExplosion(kZero);
  // The zone lasts 1.5 + 2 = 3.5 seconds, so it is checked at 3.4 and again at 3.6.
  RunSeconds(3.4f);
  EXPECT_FALSE(tree->Block().IsEmpty());
  RunSeconds(0.2f);
  EXPECT_TRUE(tree->Block().IsEmpty());
}

TEST_F(WindTest, ZonesAreRefusedWithoutATreeOrARoom) {
  Spawn(R"({"layer": 17, "components": {"SphereCollider": {}}})");
  EXPECT_FALSE(m_wind->AddWindZone(0, kZero, 10, 1));
  for (int i = 1; i <= WindZonesManager::kMaxZones + 1; ++i) {
    // Trees stand 100 apart and the radius is 10, so each zone has a tree of its own and only the
    // zone limit can refuse the last one.
    const Ref<Renderer> tree = Plant(100.f * static_cast<float>(i));
    EXPECT_EQ(m_wind->AddWindZone(i, tree->GetObject().Position(), 10, 1) != nullptr, i <= WindZonesManager::kMaxZones);
  }
  DestroyNow(RootObjects()[5]);
  RunFrames();
}

}  // namespace
}  // namespace vantora

/*
 * Follows a house from its intact model to a wreck whose pieces come loose one after another.
 * SpawnHouse builds both models, and a bomb or a damage message starts the fall. A piece leaves
 * its parent when it breaks off, so the wreck's child count and names show how far the collapse
 * has got and in which order it runs.
 */
#include "game/combat/battle_test.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/destruction/falling_building.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

class BuildingTest : public BattleTest {
 protected:
  BuildingTest() { RunSeconds(1); }

  /// "Intact", and a "Wreck" whose eight pieces stand in a row along x.
  Ref<Object> SpawnHouse(const std::string& root_fields) {
    std::string names, pieces;
    // Piece i stands at x = i and is listed in the same order. A bomb at x = 40 is therefore
    // nearest to P7, the last in the list, which tells order by distance from order by list.
    for (int i = 0; i < 8; ++i) {
      const std::string number = std::to_string(i), separator = i ? "," : "";
      names += separator + "\"P" + number + "\"";
      pieces += separator + R"({"name": "P)" + number + R"(", "position": [)" + number +
                R"(, 0, 0], "components": {"FallingBuildingPart": {}}})";
    }
    const Ref<Object> house = Spawn(R"({"layer": 16, "children": [
        {"name": "Intact", "components": {"BoxCollider": {}, "DestroyableSimple": {"destroyed_object": "Wreck"}}},
        {"name": "Wreck", "active": false, "components": {"FallingBuildingRoot": {"falling_parts": [)" +
                                    names + "], " + root_fields + R"(}},
         "children": [)" + pieces + "]}]}");
    m_wreck = house->Find("Wreck");
    return house;
  }
  // The layer tells the house who struck it; a crashing plane is limited by a budget of pieces,
  // the player is not.
  void Blast(Vec3 center, int layer = kLayerPlayer) {
    const Ref<Object> bomb = Spawn(R"({"components": {"ExplosionVolumetric": {"explosion_radius": 50}}})");
    bomb->SetLayer(layer);
    bomb->SetPosition(center);
    bomb->Get<ExplosionVolumetric>()->Detonate();
  }

  const std::string m_volumetric = R"("falling_part_type": "FBPT_VOLUMETRIC_ROOT")";
  Ref<Object> m_wreck;
};

TEST_F(BuildingTest, ABombBringsAHouseDownNearestFirstWithOnePause) {
  const Ref<Object> house = SpawnHouse(m_volumetric);
  Blast({40, 0, 0});
  RunSeconds(0.25f);
  // The models are swapped between 0.25 and 0.35 seconds after the blast, not at once.
  EXPECT_TRUE(house->Find("Intact")->IsActive());
  RunSeconds(0.1f);
  EXPECT_FALSE(house->Find("Intact")->IsActive());
  EXPECT_EQ(Stats::GetLevelStats()->GetValue(eEnemyType::HOUSE), 1);
  EXPECT_EQ(m_wreck->ChildCount(), 7);
  EXPECT_FALSE(m_wreck->Find("P7"));

  RunSeconds(3.1f);
  // P7 to P3 are gone and three are left. The next 7.5 seconds bring no change, which is the one
  // pause, and then the rest falls.
  EXPECT_EQ(m_wreck->ChildCount(), 3);
  EXPECT_TRUE(m_wreck->Find("P2"));
  RunSeconds(7.5f);
  EXPECT_EQ(m_wreck->ChildCount(), 3);
  RunSeconds(5.1f);
  EXPECT_EQ(m_wreck->ChildCount(), 0);
  RunSeconds(7.1f);
  // Loose pieces are no longer children of the wreck, so the whole scene is searched to show that
  // they remove themselves.
  EXPECT_TRUE(FindAllInScene<FallingBuildingPart>().empty());
}

TEST_F(BuildingTest, ACrashingPlaneBreaksOnlyItsBudgetOfPieces) {
  const Ref<Object> house = SpawnHouse(m_volumetric);
  // Without a budget the crash must not even swap the models. With a budget of 2, two of the eight
  // pieces break and six stay.
  globals::s_plane_fall_building_part_cnt = 0;
  Blast(kZero, kLayerCrashingPlane);
  EXPECT_TRUE(house->Find("Intact")->IsActive());
  globals::s_plane_fall_building_part_cnt = 2;
  Blast(kZero, kLayerCrashingPlane);
  RunSeconds(5);
  EXPECT_EQ(m_wreck->ChildCount(), 6);
}

TEST_F(BuildingTest, AnyDamageTopplesAPlainOneEvenIfAPieceGoesWhileItWaits) {
  SpawnHouse(R"("falling_parts_delay": 1)")->Find("Intact")->Send("OnDamage", 0.001f);
  RunSeconds(0.5f);
  // P0 is first in line and disappears during the opening delay of one second. The sequence must
  // go on past it: by 2.5 seconds P1 is off and P2 is not yet.
  DestroyNow(m_wreck->Find("P0"));
  RunSeconds(2);
  EXPECT_FALSE(m_wreck->Find("P1"));
  EXPECT_TRUE(m_wreck->Find("P2"));
  EXPECT_LT(m_wreck->Position().y, -10);
}

TEST_F(BuildingTest, ASharedWreckIsCopiedWithItsBaseOnTheSite) {
  const Ref<Object> house = SpawnHouse(R"("runtime_clone": true, "base_object": "P3", )" + m_volumetric);
  house->Find("Intact")->SetPosition({100, 0, 0});
  house->Find("Intact")->Send("OnDamage", 1.f);
  // The original stays inactive because a copy falls in its place, so the same wreck can serve
  // again.
  EXPECT_FALSE(m_wreck->IsActive());
  // P3 stands at x = 3 within the wreck, so the copy has to be shifted to bring its base to where
  // the intact model was.
  EXPECT_EQ(FindInScene<FallingBuildingRoot>()->base_object->Position(), Vec3(100, 0, 0));
}

TEST_F(BuildingTest, RelaysWithoutAParentAreSilent) {
  const Ref<Object> piece = Spawn(R"({"components": {"FallingBuildingPart": {}}})");
  Spawn(
      R"({"layer": 16, "components": {"BoxCollider": {}, "FallingBuildingRoot": {"falling_part_type": "FBPT_CRASH_DETACH"}}})");
  // Neither object has a parent to pass the hit on to. This must do no harm, and the piece is
  // still marked as destroyed.
  Blast(kZero);
  piece->Send("OnDamage", 1.f);
  EXPECT_TRUE(piece->Get<FallingBuildingPart>()->m_destroyed);
}

}  // namespace

}  // namespace vantora

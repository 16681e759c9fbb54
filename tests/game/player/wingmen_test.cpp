/*
 * Checks how many wingmen fly at a given level and where they stand relative to the player's
 * plane. The level comes from the saved weapon, an event's mission part or a direct call, and the
 * chain shows it by activating children: unmirrored, level n means n + 1 planes, and -1 means
 * none. The last test checks a spawned formation object instead of the player's chain.
 */
#include <algorithm>

#include "game/player/flight_test.h"
#include "game/player/weapon_chain.h"

namespace vantora {
namespace {

class Wingmen : public FlightTest {
 protected:
  WeaponChain& Chain() const { return *Part("Wingmen/Chain").Get<WeaponChain>(); }
  int Flying() const {
    return static_cast<int>(
        std::ranges::count_if(Chain().chain_childs, [](Object* child) { return child->IsActive(); }));
  }
  Vec3 Offset(int child) const { return Chain().chain_childs[child]->Position() - player->GetObject().Position(); }
  void FlyAtLevel(int level) {
    Load();
    Weapon("Wingmen").upgrade = level;
    Play();
    RunFrames(5);
  }
};

TEST_F(Wingmen, ShareTheDamageAndFollowTheFlownTrail) {
  FlyAtLevel(3);
  EXPECT_EQ(Flying(), 4);
  EXPECT_FLOAT_EQ(Chain().chain_childs[3]->Get<Gauge>()->damage, 1);

  InputFeed::SetKey(Key::Up, true);
  RunSeconds(0.7f);
  InputFeed::SetKey(Key::Up, false);
  // The climb bends the trail, and three seconds of level flight straighten it, which leaves the
  // planes 10, 20, 30 and 40 units behind.
  RunSeconds(3);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(Offset(i), {0, 0, -10.f * (i + 1)}, 0.1f)) << i;
}

TEST_F(Wingmen, MirroredOnesComeInPairs) {
  FlyAtLevel(5);
  Chain().mirrored_cnt = 1;
  RunFrames();
  EXPECT_TRUE(Near(Offset(1), -Offset(0), 0.01f));
  for (const auto [level, flying] : {std::pair{4, 6}, {1, 2}, {-1, 0}}) {
    Chain().OnSetSidesPlanesDamageInfo({.upgrade = level, .max_upgrade = 4});
    EXPECT_EQ(Flying(), flying) << level;
  }
}

TEST_F(Wingmen, AnEventSetsTheirLevelAndPickUpsRaiseIt) {
  MissionPartData& part = *PlayEvent().mission_part_list[0];
  FlyAtLevel(3);
  // A strength of -2 leaves the saved upgrade 3 in force, while the others replace it. -1 has to
  // come last: no plane flies then, so the two pick-ups below must give exactly two.
  for (const auto [strength, level] : {std::pair{-2, 3}, {2, 0}, {3, 1}, {8, 4}, {10, 5}, {-1, -1}}) {
    part.side_planes = strength;
    player->ActivatePlaneModel(true);
    EXPECT_EQ(Flying(), level + 1) << strength;
  }
  player->OnBonusPickUp(eBonusType::BONUS_SIDE_PLANES);
  player->OnBonusPickUp(eBonusType::BONUS_SIDE_PLANES);
  EXPECT_EQ(Flying(), 2);
  EXPECT_EQ(Weapon("Wingmen").upgrade, 3);
}

TEST_F(Wingmen, AChainWithoutSpacingStaysUnplaced) {
  Load();
  Chain().childs_distance = 0;
  Weapon("Wingmen").upgrade = 0;
  Play();
  RunFrames(5);
  EXPECT_TRUE(Near(Offset(0), kZero));
}

TEST_F(Wingmen, AFormationOpensAsThePlaneCrossesTheScreen) {
  Fly(1200, 720);
  const Ref<Object> wing = Spawn(R"({"name": "Wing", "components": {"WeaponChainFormation": {
      "linked_transform": ".", "chain_childs": ["Plane"], "formation_small": ["Small"], "formation_big": ["Big"],
      "screen_pos_axis_x": true}},
    "children": [{"name": "Plane"}, {"name": "Small", "position": [10, 0, 0]}, {"name": "Big", "position": [30, 0, 0]}]})");
  // The order of the cases matters, since the spread follows the movement and not the position
  // alone: 120 pixels right of the middle at 600 go halfway from 10 to 30, the next 380 stop at
  // 30, and 120 back give 20 again.
  for (const auto [x, spread] : {std::pair{720, 20.f}, {1100, 30.f}, {980, 20.f}}) {
    InputFeed::SetTouch(0, {x, 100});
    RunFrames();
    EXPECT_NEAR(wing->Find("Plane")->Position().x, spread, 0.01f) << x;
  }
}

}  // namespace
}  // namespace vantora

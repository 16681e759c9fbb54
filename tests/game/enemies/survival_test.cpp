/*
 * Plays survival levels built from JSON groups of attacks and checks when each plane appears and
 * at which x. A test calls Start and then NextLaunch repeatedly; the times and x values it returns
 * pin down chaining, draw order, group changes and reloads.
 */
#include <set>

#include <fmt/core.h>

#include "engine/platform/stores.h"
#include "game/core/globals.h"
#include "game/enemies/enemy_test.h"
#include "game/enemies/gameplay_survival.h"
#include "game/enemies/survival_attack_group.h"
#include "game/player/camera_movement.h"

namespace vantora {
namespace {

/// Each attack is one plane, known by its x, and is followed by the next after 6 s.
class SurvivalTest : public EnemyTest {
 protected:
  static std::string Attack(const std::string& name, int x, int z = 0) {
    return fmt::format(R"({{"template": "wave", "name": "{}", "position": [{}, 0, {}]}})", name, x, z);
  }
  static std::string Group(const std::string& name, const std::string& entries) {
    return fmt::format(R"({{"name": "{}", "components": {{"SurvivalAttackGroup": {{}}}}, "children": [{}]}})", name,
                       entries);
  }
  void Start(const std::string& groups, float rail_speed = 60) {
    globals::s_game_mode = eGameMode::GM_SURVIVE;
    StartLevel(R"({"name": "Survival", "components": {"GameplaySurvival": {}}, "children": [)" + groups + "]}",
               rail_speed);
  }

  struct Launch {
    float after;
    int x;
  };
  Launch NextLaunch() {
    // Deactivating, unlike Kill, does not count as a wipe-out, so the normal delay still runs.
    for (EnemyInfo* enemy : Flying()) enemy->DeactivateEnemy();
    const float after = SecondsUntil([] { return FlyingCount() > 0; });
    return {after, FlyingCount() > 0 ? RoundToInt(Plane(0).Position().x) : -1};
  }
};

TEST_F(SurvivalTest, AChainKeepsItsOrderAndSpacingUntilTheGroupChanges) {
  // Group 1 plays first though it is listed second. Its #2 link lies at z 300, which at rail speed
  // 60 gives the 5 s after #1.
  Start(Group("2", Attack("Late", 9)) + "," + Group("1", Attack("Air_#2", 2, 300) + "," + Attack("Air_#1", 1)));
  for (const Launch expected : {Launch{3, 1}, {5, 2}, {6, 1}, {5, 2}}) {
    const Launch launch = NextLaunch();
    EXPECT_EQ(launch.x, expected.x);
    EXPECT_NEAR(launch.after, expected.after, 0.04f);
  }
  EXPECT_NEAR(Plane(0).Position().z - camera_movement::s_camera_pos.z, 200, 2);

  // Rounds of 11 s launch at 3, 8, 14, 19 s and so on until group 2 brings x 9; the clock bound
  // ends the loop if it never does.
  while (Clock::Now() < 100 && NextLaunch().x != 9) {
  }
  EXPECT_NEAR(Clock::Now(), 63.1f, 0.2f);
}

TEST_F(SurvivalTest, UsesEveryAttackBeforeAnyAgainAndNeverOneTwiceRunning) {
  Start(Group("1", Attack("A", 1) + "," + Attack("B", 2) + "," + Attack("C", 3)));
  int last = 0;
  for (int round = 0; round < 3; ++round) {
    std::set<int> used;
    for (int i = 0; i < 3; ++i) {
      const int x = NextLaunch().x;
      // Because last outlives a round, the first draw of a round is also compared with the final
      // draw of the one before.
      EXPECT_NE(x, std::exchange(last, x));
      used.insert(x);
    }
    EXPECT_EQ(used.size(), 3u);
  }
}

TEST_F(SurvivalTest, AWipeOutBringsTheNextAttackForward) {
  Start(Group("1", Attack("A", 1)));
  NextLaunch();
  Kill(Plane(0));
  EXPECT_LT(NextLaunch().after, 0.05f);
}

TEST_F(SurvivalTest, AReloadGoesOnFromTheStoredGroupAndSkipsEmptyOnes) {
  // The index and the flag must be set before Start. Index 7 lies beyond the three groups, yet
  // play resumes with group 2.
  Stores::Plain().SetInt("s_group_ix", 7);
  globals::s_load_check_point = true;
  Start(Group("1", Attack("A", 1)) + "," + Group("2", Attack("B", 2)) + "," + Group("3", ""));
  EXPECT_EQ(NextLaunch().x, 2);
  Named("Survival").Send("OnStartNextGroup");
  EXPECT_EQ(NextLaunch().x, 1);
  GameplaySurvival::s_instance->OnSaveCheckPoint();
  EXPECT_EQ(Stores::Plain().GetInt("s_group_ix", -1), 0);
}

TEST_F(SurvivalTest, SwitchesItselfOffWithOnlyEmptyGroups) {
  Start(Group("1", ""));
  EXPECT_FALSE(GameplaySurvival::s_instance || Named("Survival").IsActive());
}

TEST_F(SurvivalTest, MalformedLinksAreNotChainedAndAStillRailGivesNoDelay) {
  Start(Group("1", Attack("A", 0) + "," + Attack("B_#9", 0) + "," + Attack("C_#x", 0) +
                       R"(, {"name": "D", "components": {"Trigger": {}}},)" + Attack("E_#2", 0) + "," +
                       Attack("F_#2", 0, 50)),
        0);
  const std::vector<SurvivalAttackInfo>& entries = Named<SurvivalAttackGroup>("Survival/1").m_attack_templates;
  // Only F_#2 is linked, to entry 4 just before it: B_#9 has a single entry before it, C_#x has no
  // number and E_#2 follows a Trigger.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(entries.at(i).chain_attack_start_ix, i == 5 ? 4 : -1) << i;
  // The delay is distance over rail speed, so speed 0 needs its own answer, 0, instead of a
  // division by zero.
  EXPECT_EQ(entries[4].next_attack_delay, 0);
}

}  // namespace
}  // namespace vantora

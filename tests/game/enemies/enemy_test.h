#pragma once

#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/enemy_info.h"
#include "game/scripting/level_test.h"
#include "support/near.h"

namespace vantora {

/// A level with the templates "plane" (a pool of 8, with a gun and a pin) and "wave" (a spawner of those with its
/// marker at z = 200, which takes its further fields as overrides), and the clips "pass" (10 s down the screen at 10 a
/// second) and "idle".
class EnemyTest : public LevelTest {
 protected:
  EnemyTest();

  /// A spawner called "Wave" that the rail does not fire.
  static std::string Wave(const std::string& fields, const std::string& components = "");
  /// Starts a level with that spawner, and launches it.
  void LaunchWave(const std::string& fields, const std::string& components = "");

  /// Those that are out, in the order of the active list.
  static std::vector<Ref<EnemyInfo>> Flying();
  static int FlyingCount() { return static_cast<int>(Flying().size()); }
  static Object& Plane(int index) { return *Flying().at(index)->child_obj; }
  static void Kill(Object& plane) { plane.Send("OnForcedDestroy"); }
  static int Kills(eEnemyType type);
};

}  // namespace vantora

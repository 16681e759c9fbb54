#include <fmt/format.h>

#include <set>

#include "engine/world/type.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using EveryClassTest = WorldTest;

// Content may leave a reference unset, and some classes have no place in shipped content at all: each must still come
// through being made, run for a few frames and destroyed on an object that nothing else is wired to. The classes below
// need what this empty world cannot give; content wires each of them, and the tests of their areas run those that no
// shipped content uses.
TEST_F(EveryClassTest, RunsOnABareObject) {
  const std::set<std::string_view> needs_wiring = {
      // A scene of the game's own.
      "GuiEmptyScene", "globals", "gui_loading_main_menu",
      // The camera, plane, muzzle or beam that they drive.
      "camera_movement", "GuiPlaneSelection", "TrailDamage", "TrailFlameDamage", "WeaponChain", "WeaponChainFormation",
      "WeaponLaser", "WeaponLaserArc", "WeaponLaserArc2", "WeaponLaserArc3", "WeaponLaserArc4", "WeaponRaycast",
      "WeaponRType", "particle_damage_23", "particle_damage_raycast_shuriken", "particle_damage_SwFlamethrower_raycast",
      // A rope without its load is a fault in the level, and says so.
      "RopeLine"};
  int run = 0;
  for (const TypeInfo* type : TypeInfo::All()) {
    if (!type->create || needs_wiring.contains(type->name)) continue;
    const Ref<Object> bare = Spawn(fmt::format(R"({{"name": "Bare", "components": {{"{}": {{}}}}}})", type->name));
    RunFrames(3);
    DestroyNow(bare.Get());
    RunFrames(1);
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << type->name << ": " << error;
    ++run;
  }
  EXPECT_GT(run, 400);
}

}  // namespace
}  // namespace vantora

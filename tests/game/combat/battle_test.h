#pragma once

#include <numeric>

#include "engine/world/component.h"
#include "game/player/special_weapon_type.h"
#include "support/world_test.h"

namespace vantora {

class MissionPartData;
class player_controller;

/// Takes hits, and notes them.
class Dummy : public Component {
 public:
  static void Describe(Type<Dummy>& type);

  struct Hit {
    float amount;
    eSpecialWeaponType weapon;
    bool player_bomb;
  };

  void OnDamage(float amount);
  int Count() const { return static_cast<int>(hits.size()); }
  float Total() const {
    return std::accumulate(hits.begin(), hits.end(), 0.f, [](float sum, const Hit& hit) { return sum + hit.amount; });
  }

  std::vector<Hit> hits;
};

/// A fight without a mission. The flight plane is y = 0; the camera looks down on it from (0, 100, 0) and sees it from
/// z = 27 to z = 373. The player is a `Dummy` at (0, 0, 50), and bullets fly.
class BattleTest : public WorldTest {
 protected:
  BattleTest();

  /// A box on the enemies' layer, 4 across, with these further components.
  Ref<Object> SpawnEnemy(Vec3 position, const std::string& components);
  Ref<Dummy> SpawnDummy(Vec3 position) { return SpawnEnemy(position, R"("Dummy": {})")->Get<Dummy>(); }
  /// An object with just these components, not yet switched on.
  Ref<Object> SpawnInactive(const std::string& components);
  /// A real player that never flies, with firepower and side planes at level 0 of 5.
  Ref<player_controller> SpawnPilot();
  /// The tuning of the mission part being played, for the test to fill in.
  Ref<MissionPartData> StartMissionPart();
  void MovePlayer(Vec3 position);
  /// Replaces the scene by an empty one; the camera and the player stay.
  void ChangeScene();

  Ref<Dummy> m_player;
};

}  // namespace vantora

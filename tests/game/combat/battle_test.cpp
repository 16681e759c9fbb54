/*
 * Sets up the fight that the combat tests share. The constructor spawns a camera and a player,
 * marks both to outlast a scene change, and stores them in the statics of camera_movement and
 * player_controller. The player's object also carries the component that moves the bullets, so
 * running frames makes shots fly.
 */
#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/world/scene.h"
#include "engine/world/type.h"
#include "game/combat/battle_test.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

class BulletDriver : public Component {
 public:
  void OnFrame() override { BulletsManager::UpdateInternalAll(); }
};

}  // namespace

VANTORA_COMPONENT(BulletDriver);
VANTORA_COMPONENT(Dummy);

void Dummy::Describe(Type<Dummy>& type) { type.Message("OnDamage", &Dummy::OnDamage); }

// Copies both statics at the moment of the hit, since they may hold something else by the time a
// test looks.
void Dummy::OnDamage(float amount) {
  hits.push_back({amount, Stats::s_weapon_type, DamageManager::s_is_player_bomb_damage});
}

BattleTest::BattleTest() {
  globals::s_loading_static_player_data = false;
  // From a height of 100 and pitched down 45 degrees, the centre of the view meets y = 0 at z =
  // 100. The edges, 30 degrees to either side, meet it at 100 / tan 75 = 27 and 100 / tan 15 =
  // 373.
  const Ref<Object> camera =
      Spawn(R"({"position": [0, 100, 0], "rotation": [45, 0, 0], "components": {"Camera": {}}})");
  camera->KeepAcrossScenes();
  camera_movement::s_camera = camera->Get<Camera>();
  camera_movement::s_camera_transform = camera;
  camera_movement::s_camera_pos = camera->Position();

  const Ref<Object> player = Spawn(R"({"layer": 10, "components": {"Dummy": {}, "BulletDriver": {}}})");
  player->KeepAcrossScenes();
  m_player = player->Get<Dummy>();
  player_controller::s_player = player_controller::s_player_transform = player;
  player_controller::s_player_plane = Plane(-kUp, kZero);
  MovePlayer({0, 0, 50});
}

Ref<Object> BattleTest::SpawnEnemy(Vec3 position, const std::string& components) {
  // Doubled braces are fmt's escape for single ones. The fragment follows a comma, so it must name
  // at least one component.
  return Spawn(
      fmt::format(R"({{"layer": 9, "position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": 4}}, {}}}}})",
                  position.x, position.y, position.z, components));
}

Ref<Object> BattleTest::SpawnInactive(const std::string& components) {
  return Spawn(R"({"active": false, "components": {)" + components + "}}");
}

Ref<player_controller> BattleTest::SpawnPilot() {
  const Ref<Object> pilot = SpawnInactive(R"("player_controller": {"plane_models_list": ["."]},
      "PlayerSpecialWeapon": {"upgrade": 0}, "PlayerSpecialWeaponFirepower": {"upgrade": 0},
      "PlayerPlaneModel": {"weapons_firepower": [".:PlayerSpecialWeaponFirepower"], "side_planes": ["."]})");
  return player_controller::s_instance = pilot->Get<player_controller>();
}

Ref<MissionPartData> BattleTest::StartMissionPart() {
  const Ref<Object> event = SpawnInactive(R"("AchievementEx": {}, "MissionPartData": {})");
  const Ref<MissionPartData> part = event->Get<MissionPartData>();
  part->mission_part = {Missions::s_mission_id, Missions::s_mission_part, globals::s_difficulty};
  Achievements::s_event_playing = event->Get<AchievementEx>();
  Achievements::s_event_playing->mission_part_list = {part};
  return part;
}

// The position is held twice, on the object and in s_player_pos, and both must change together.
void BattleTest::MovePlayer(Vec3 position) {
  player_controller::s_player->SetPosition(position);
  player_controller::s_player_pos = position;
}

void BattleTest::ChangeScene() {
  WriteContent("scenes/next.json", R"({"objects": []})");
  Scenes::Load("next");
  RunFrames();
}

}  // namespace vantora

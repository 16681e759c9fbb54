/*
 * Builds the small level that the scripting tests run in and gives them helpers for clips,
 * pausing, lookup and timing. StartLevel spawns a hub, a start cell, an inactive player and a
 * camera rig, then fills by hand the player statics that other code reads. LevelDriver sits on the
 * hub and moves the camera each frame, because the inactive player cannot.
 */
#include "game/scripting/level_test.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/enemies/enemy_manager.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

/// Does the player's share of a frame.
class LevelDriver : public Component {
 public:
  void OnFrame() override {
    camera_movement::s_instance->UpdateInternal();
    camera_movement::s_instance->UpdateCameraPosition();
  }
  void OnLateFrame() override { EnemyManager::GetInstance()->LateUpdateInternalAll(); }
};

}  // namespace

VANTORA_COMPONENT(LevelDriver);

// The flag is static and would carry over from an earlier test, so it is reset here.
LevelTest::LevelTest() {
  Screen::SetNativeSize(720, 1280);
  WriteContent("scenes/Vantora_2_x_Global_Player_Data.json", R"({"objects": []})");
  globals::s_loading_static_player_data = false;
}

void LevelTest::StartLevel(const std::string& objects, float rail_speed) {
  Spawn(fmt::format(R"([
    {{"name": "Hub", "components": {{"globals": {{}}, "gui_settings": {{}}, "LevelDriver": {{}}}}}},
    {{"name": "Start", "tag": "Cell", "position": [0, 0, -100]}},
    {{"name": "Player", "active": false, "components": {{"player_controller": {{}}}}}},
    {{"name": "Rig", "components": {{"Animation": {{}}}}, "children": [
      {{"name": "Camera", "tag": "MainCamera", "components": {{"Camera": {{}}, "camera_movement": {{"speed": {}}}}}}}]}},
    {}])",
                    rail_speed, objects));
  // These are set between Spawn and the first frame: they are taken from objects that Spawn
  // creates, and the frame may already use them.
  player_controller::s_player_transform = Named("Player");
  player_controller::s_player_plane = Plane(-kUp, kZero);
  player_controller::cam_start_position = camera_movement::s_camera_pos;
  player_controller::cam_start_rotation = camera_movement::s_camera_transform->Rotation();
  RunFrames();
  player_controller::s_instance = Named<player_controller>("Player");
}

void LevelTest::WriteClip(const std::string& name, float length, Vec3 from, Vec3 to) {
  WriteContent("clips/" + name + ".json", fmt::format(R"({{"tracks": [
    {{"property": "position", "blend": "Linear", "keys": [[0, {}, {}, {}], [{}, {}, {}, {}]]}},
    {{"property": "rotation", "keys": [[0, 0, 0, 0]]}}]}})",
                                                      from.x, from.y, from.z, length, to.x, to.y, to.z));
}

void LevelTest::SetPaused(bool paused) {
  // Both are needed: the flag tells code that asks about a pause, and the zero scale stops game
  // time while frames go on.
  player_controller::s_paused = paused;
  Clock::SetScale(paused ? 0 : 1);
}

Object& LevelTest::Named(std::string_view path) {
  // Only the first slash splits the path: "Late/Inner" looks for the root "Late" and passes
  // "Inner" to Find. Without a slash the whole path is the root's name. An unknown root throws.
  const std::size_t slash = path.find('/');
  const auto root = std::ranges::find(RootObjects(), path.substr(0, slash), &Object::Name);
  if (root == RootObjects().end()) throw std::runtime_error(fmt::format("there is no {}", path));
  return slash == path.npos ? **root : *(*root)->Find(path.substr(slash + 1));
}

float LevelTest::SecondsUntil(const std::function<bool()>& done, float limit) {
  // The condition is tested before a frame is run, so one that already holds gives 0. Results are
  // whole frames, which is why callers allow a tolerance.
  for (int frames = 0; frames * kFrameTime <= limit; ++frames) {
    if (done()) return frames * kFrameTime;
    RunFrames();
  }
  return kInfinity;
}

}  // namespace vantora

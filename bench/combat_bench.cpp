/*
 * Measures what a frame costs in a steady firefight. The scene text is formatted into twelve lanes
 * of guns plus one shared set of prefabs, read into objects, and run until the shots in flight
 * have settled. Each frame steps the bullets manager by hand and then the engine. The counters
 * have to be read before Measure, which shuts the scene down when it is done.
 */
#include <fmt/format.h>

#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/world/content_reader.h"
#include "game/combat/bullets_manager.h"
#include "game/player/camera_movement.h"
#include "measure.h"

namespace vantora {
namespace {

// A gun of each kind of bullet, a laser and an arc, all aimed at a target that cannot die.
constexpr std::string_view kLane = R"({{"position": [{}, 0, 50], "layer": 10, "children": [
  {{"components": {{"weapons": {{"bullet_canon_mng": "Pool", "cannon_list": ["."], "on_enable_autofire": true}}}}}},
  {{"components": {{"weapons": {{"bullet_particler_go": "Tracers", "cannon_list": ["."], "cannon_firerate": 30,
                                "on_enable_autofire": true}}}}}},
  {{"components": {{"LineRenderer": {{}}, "WeaponLaser": {{"laser_length": 300}}}}}},
  {{"components": {{"WeaponLaserArc3": {{"linked_transform": "."}}}}}},
  {{"position": [0, 0, 190], "layer": 9, "components": {{"BoxCollider": {{"size": 4}}, "MeshRenderer": {{}},
    "destroyable": {{"is_destroyable": false, "explosion_damage": "Blast"}}}}}}]}},)";

// This goes into the scene as an argument and not as a format string, so its braces are single
// where those of kLane are doubled. Each lane ends in a comma, so this part must follow the lanes
// and close the list without one.
constexpr std::string_view kShared = R"(
  {"name": "Pool", "components": {"BulletsManager": {"bullet_prefab": "Shot"}}},
  {"name": "Shot", "layer": 10, "components": {"bullet": {"speed": 200, "layer_mask": [9], "explosion_ground": "Blast"}}},
  {"name": "Tracers", "components": {"Particles": {"speed": 200, "lifetime": 2},
    "particle_damage_raycast_shuriken": {"collides_with": [9], "on_hit_lifetime": 0, "explosion_hit": "Blast"}}},
  {"name": "Blast", "components": {"explosion": {"particle_instanced": false, "particle_set_pos": true, "particle_1": "Fire"}},
   "children": [{"name": "Fire", "components": {"Particles": {"lifetime": 0.2, "play_automatically": false}}}]},
  {"position": [0, 100, 0], "rotation": [45, 0, 0], "components": {"Camera": {}}})";

/// One frame with some 90 pooled bullets, 340 particle bullets and 24 beams.
void FirefightFrame(benchmark::State& state) {
  std::string objects;
  for (int lane = 0; lane < 12; ++lane) objects += fmt::format(kLane, 10 * lane);
  CreateObjects(ReadScene(fmt::format(R"({{"objects": [{}{}]}})", objects, kShared), "firefight"));
  camera_movement::s_camera = FindInScene<Camera>();

  const auto frame = [] {
    BulletsManager::UpdateInternalAll();
    Frame::Run(1.f / 60);
  };
  // Ten seconds of game time, well past the 2 second lifetime of a tracer. A tracer covers the 190
  // units to its target at speed 200 in about 0.95 s, so 12 guns at a rate of 30 keep some 12 * 30
  // * 0.95 = 342 of them in the air.
  for (int i = 0; i < 600; ++i) frame();
  state.counters["bullets"] = BulletsManager::s_active_bullets_cnt;
  state.counters["particles"] = FindObject("Tracers")->Get<Particles>()->Count();
  Measure(state, 1, frame);
  BulletsManager::DeactivateBulletsOnLevelExit();
}
BENCHMARK(FirefightFrame);

}  // namespace
}  // namespace vantora

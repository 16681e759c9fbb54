/*
 * Writes the clips and templates that the enemy tests build their levels from, and reads back who
 * is flying and what was killed. The constructor runs before any test body, so a test can use
 * these names at once or overwrite one of them before it starts its level.
 */
#include "game/enemies/enemy_test.h"

#include <algorithm>

#include "game/progress/stats.h"

namespace vantora {

EnemyTest::EnemyTest() {
  WriteClip("pass", 10, kZero, {0, 0, -100});
  WriteClip("idle", 1, kZero, kZero);
  WriteContent("templates/smoke.json", R"({"name": "Smoke", "components": {"Particles": {"rate": 20}}})");
  WriteContent("templates/plane.json", R"({
    "name": "Plane", "components": {"EnemyInfo": {"child_obj": "Body", "enemy_cnt": 8, "enemy_type": "AIRPLANE"}},
    "children": [{
      "name": "Body", "layer": 9,
      "components": {
        "BoxCollider": {"size": 4, "trigger": true}, "Animation": {}, "SplineControllerEx": {},
        "ai_controller_spline": {"falling_particle": "@smoke", "pin_list": ["Pin"],
                                 "weapons_list": [{"weapon": "Gun"}, {"weapon": "Second", "weapon_type": "EWT_UNIQUE_1"}]},
        "destroyable": {"is_plane": true, "physical_self": true, "on_spawned_destroyed": true}},
      "children": [{"name": "Gun", "components": {"weapons": {}}}, {"name": "Second", "components": {"weapons": {}}},
                   {"name": "Pin", "position": [0, -5, 0]}]}]})");
  WriteContent("templates/wave.json", R"({
    "name": "Wave", "components": {"attack_spline": {"attacker": "@plane>Body", "anim_clip": "pass"}},
    "children": [{"name": "Marker", "position": [0, 0, 200]}]})");
}

// The comma goes in only when components follow, because JSON allows none before a closing brace.
// The fields land inside "attack_spline", the components beside it.
std::string EnemyTest::Wave(const std::string& fields, const std::string& components) {
  return R"({"template": "wave", "components": {"attack_spline": {)" + fields + "}" + (components.empty() ? "" : ",") +
         components + "}}";
}

void EnemyTest::LaunchWave(const std::string& fields, const std::string& components) {
  StartLevel(Wave(fields, components));
  Named("Wave").Send("OnTriggerEnterMy");
}

// The scene search promises no useful order, so the result is sorted by place in the active list.
// It is a snapshot: call again after a launch or a removal.
std::vector<Ref<EnemyInfo>> EnemyTest::Flying() {
  std::vector<Ref<EnemyInfo>> enemies = FindAllInScene<EnemyInfo>();
  std::ranges::sort(enemies, {}, [](const EnemyInfo* enemy) { return enemy->m_enemy_ix; });
  return enemies;
}

int EnemyTest::Kills(eEnemyType type) { return Stats::GetLevelStats()->GetValue(type); }

}  // namespace vantora

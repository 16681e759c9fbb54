#include "bake/game_checks.h"

#include <fmt/core.h>

#include "game/destruction/bonus_manager.h"

namespace vantora::bake {

void CheckScene(const std::vector<Ref<Object>>& roots, std::vector<std::string>& problems) {
  std::vector<Ref<BonusManager>> managers;
  for (const Object* root : roots) {
    const auto found = root->GetAllInTree<BonusManager>(Inactive::kInclude);
    managers.insert(managers.end(), found.begin(), found.end());
  }
  if (managers.size() > 1) problems.push_back("a scene may have only one BonusManager");
}

void CheckGame(const SceneClasses& scenes, std::vector<std::string>& problems) {
  for (const auto& [name, classes] : scenes) {
    if (classes.contains("EventMissionVictory") && !classes.contains("BonusManager")) {
      problems.push_back(fmt::format("scenes/{}.json: a mission without a BonusManager drops nothing", name));
    }
  }
}

}  // namespace vantora::bake

#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/world/object.h"

// Rules about wiring that no single component can see. Each adds a line to `problems` for what it finds.

namespace vantora::bake {

/// The names of the component classes in each scene, by the scene's name.
using SceneClasses = std::map<std::string, std::set<std::string_view>>;

/// For a tree of objects that are loaded but not created, wherever it stands: in a scene or a template of its own.
void CheckTree(const std::vector<Ref<Object>>& roots, std::vector<std::string>& problems);
/// For one scene, whose objects are loaded but not created. It checks the tree too.
void CheckScene(const std::vector<Ref<Object>>& roots, std::vector<std::string>& problems);
/// Once, after all scenes. Assets can still be loaded through `Resources`.
void CheckGame(const SceneClasses& scenes, std::vector<std::string>& problems);

}  // namespace vantora::bake

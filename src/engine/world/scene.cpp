/*
 * Holds the scene requests made during play until `RunRequestedLoads` carries them out in one go.
 * A replacement goes first, since it destroys what is there, then the additions are created on top
 * of it. Requests live in file-level variables, so asking for a scene changes nothing until that
 * call.
 */
#include "engine/world/scene.h"

#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/world/content_reader.h"
#include "engine/world/frame.h"
#include "engine/world/lifecycle.h"

namespace vantora {
namespace {

std::string s_current;
std::optional<std::string> s_requested;
std::vector<std::string> s_requested_additions;

}  // namespace

VANTORA_CLASS_STATE(Scenes, ClassState::Reset(Lasting::kProcess, [] {
                      s_current.clear();
                      s_requested.reset();
                      s_requested_additions.clear();
                    }));

namespace {

std::string FileOf(std::string_view name) { return Resources::Locate("scenes", name, {".json"}); }

bool CheckExists(std::string_view name) {
  const bool exists = Scenes::Exists(name);
  if (!exists) LogError("there is no scene \"{}\"", name);
  return exists;
}

/// The allocator keeps what was freed for the next allocations of their sizes, but the next scene's large pictures and
/// buffers are mapped on their own and never reuse it: left there, a level's objects were held through the menu's load.
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void AddScene(const std::string& name) {
  Guard(nullptr, [&] { CreateObjects(ReadScene(Resources::ReadFile(FileOf(name)), "scenes/" + name + ".json")); });
}

}  // namespace

bool Scenes::Exists(std::string_view name) { return !FileOf(name).empty(); }

void Scenes::Load(std::string_view name) {
  // An unknown name leaves an earlier request standing.
  if (CheckExists(name)) s_requested = name;
}

void Scenes::LoadAdditively(std::string_view name) {
  if (CheckExists(name)) s_requested_additions.emplace_back(name);
}

bool Scenes::IsLoading() { return s_requested || !s_requested_additions.empty(); }

const std::string& Scenes::CurrentName() { return s_current; }

bool Scenes::RunRequestedLoads() {
  if (!IsLoading()) return false;
  // Emptied before the work starts, so a `Load` called while the new scene is being created is
  // kept for the next run.
  const std::optional<std::string> replacement = std::exchange(s_requested, std::nullopt);
  if (replacement) Replace(*replacement);
  while (!s_requested_additions.empty()) {
    // The batch is moved out first because creating a scene may append further requests, which
    // would invalidate the loop. The outer loop then picks those up.
    for (const std::string& name : std::exchange(s_requested_additions, {})) AddScene(name);
  }
  if (replacement) Lifecycle::ForEachCreated([](Component& component) { component.OnSceneLoaded(); });
  return true;
}

void Scenes::Replace(const std::string& name) {
  Lifecycle::DestroyScene(false);
  Resources::DropSceneAssets();
  Lifecycle::EndFrame();
  Frame::RunSceneEnded();
  GiveBackFreedMemory();
  // Set before the objects are created, so they already read the new name and start time.
  s_current = name;
  Clock::s_scene_start = Clock::s_now;
  AddScene(name);
}

}  // namespace vantora

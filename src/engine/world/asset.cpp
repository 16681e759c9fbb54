#include "engine/world/asset.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <typeindex>
#include <unordered_map>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/world/lifecycle.h"
#include "engine/world/object.h"

namespace vantora {
namespace {

struct Library {
  std::string root;
  std::string scene_folder;
  std::unordered_map<const Asset*, std::unique_ptr<Asset>> owned;
  std::unordered_map<std::type_index, std::map<std::string, Ref<Asset>, std::less<>>> loaded;
};

// Never freed: at exit the drawing context and the sound device, which assets hold parts of, are gone already.
Library& Assets() {
  static auto* library = new Library;
  return *library;
}

/// The tests' content changes from case to case, so that what was read of it goes, and with it what was made.
void ForgetAssets() {
  std::vector<Ref<Asset>> assets;
  for (const auto& [asset, owned] : Assets().owned) assets.emplace_back(owned.get());
  for (Asset* asset : assets) DestroyNow(asset);
  Assets().loaded.clear();
  // Freed now, while no drawing context is current: in the next case's context the names of their parts on the card
  // would be those of its own.
  Lifecycle::EndFrame();
}

}  // namespace

// The scene's folder is set as the program starts, which a case may change.
VANTORA_CLASS_STATE(Resources, ClassState::Reset(Lasting::kProcess, ForgetAssets),
                    ClassState::StartingValues(Assets().scene_folder));

std::unique_ptr<TextAsset> TextAsset::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".txt", ".json", ".tsv"});
  if (file.empty()) return nullptr;
  auto asset = std::make_unique<TextAsset>();
  asset->text = Resources::ReadFile(file);
  return asset;
}

void Resources::SetRoot(std::string folder) { Assets().root = std::move(folder); }

const std::string& Resources::Root() { return Assets().root; }

std::string Resources::BesideProgram() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
}

std::string Resources::Locate(std::string_view folder, std::string_view path,
                              std::initializer_list<std::string_view> extensions) {
  for (const std::string_view piece : Split(path, '/')) {
    if (piece == "..") return {};
  }
  for (const std::string_view extension : extensions) {
    const std::string file = std::string(Root()).append("/").append(folder).append("/").append(path).append(extension);
    if (std::error_code ignored; std::filesystem::is_regular_file(file, ignored)) return file;
  }
  return {};
}

std::string Resources::ReadFile(const std::string& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw ContentError(file + ": cannot be read");
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

Asset* Resources::Fetch(const std::type_info& kind, std::string_view path, Loader load) {
  auto& loaded = Assets().loaded[kind];
  if (const auto found = loaded.find(path); found != loaded.end() && found->second) return found->second;
  const std::string name(path);
  std::unique_ptr<Asset> asset = load(name);
  return asset ? (loaded[name] = Adopt(name, std::move(asset))).Get() : nullptr;
}

Asset* Resources::Adopt(std::string name, std::unique_ptr<Asset> asset) {
  Asset* const adopted = asset.get();
  adopted->m_path = std::move(name);
  Assets().owned[adopted] = std::move(asset);
  return adopted;
}

std::unique_ptr<Asset> Resources::Disown(Asset& asset) {
  auto entry = Assets().owned.extract(&asset);
  return entry ? std::move(entry.mapped()) : nullptr;
}

void Resources::SetSceneFolder(std::string folder) { Assets().scene_folder = std::move(folder); }

bool Resources::IsOfScene(std::string_view path) {
  const std::string& folder = Assets().scene_folder;
  return !folder.empty() && path.starts_with(folder);
}

void Resources::DropSceneAssets() {
  for (auto& [kind, loaded] : Assets().loaded) {
    std::erase_if(loaded, [](const auto& entry) {
      if (IsOfScene(entry.first)) DestroyNow(entry.second);
      return !entry.second;
    });
  }
}

}  // namespace vantora

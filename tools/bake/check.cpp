#include "bake/check.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "bake/game_checks.h"
#include "bake/job.h"
#include "engine/animation/clip.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/physics/physics_material.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_font.h"
#include "engine/ui/ui_text_reader.h"
#include "engine/world/content_reader.h"

namespace vantora::bake {
namespace {

namespace fs = std::filesystem;

class Checker {
 public:
  explicit Checker(const std::string& folder) : m_folder(folder) {
    Resources::SetRoot(folder);
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::kError) Report(text);
    });
  }
  ~Checker() { SetLogSink({}); }

  CheckResult Run() {
    LoadAll<Shader>(".shader");
    LoadAll<Material>(".json");
    LoadAll<Clip>(".json");
    LoadAll<UIAtlas>(".json");
    LoadAll<UIFont>(".json");
    LoadAll<PhysicsMaterial>(".json");
    ForEach(TextAsset::kFolder, ".tsv", [this](const std::string&) { CheckTextTable(); });
    CheckTemplates();
    CheckInWorkers();
    std::vector<std::string> problems;
    CheckGame(m_scenes, problems);
    m_errors.insert(problems.begin(), problems.end());
    return {{m_errors.begin(), m_errors.end()}, UnusedClasses()};
  }

 private:
  /// A problem that already names a file keeps to that one, so that it is told once however many files lead to it.
  void Report(std::string_view problem) {
    // As the other problems do, it names the file as it is found in the sources, not in the baked folder.
    if (const std::string baked = Resources::Root() + "/"; problem.starts_with(baked))
      problem.remove_prefix(baked.size());
    const bool names_file = Contains(problem.substr(0, problem.find(' ')), ".");
    m_errors.insert(names_file ? std::string(problem) : fmt::format("{}: {}", m_file, problem));
  }

  void ForEach(std::string_view folder, std::string_view extension,
               const std::function<void(const std::string&)>& check) {
    for (const std::string& file : FilesBelow(m_folder / folder)) {
      if (!file.ends_with(extension)) continue;
      m_file = fmt::format("{}/{}", folder, file);
      try {
        check(file.substr(0, file.size() - extension.size()));
      } catch (const std::exception& error) {
        Report(error.what());
      }
    }
  }

  /// What belongs to a level is loaded with its scene.
  template <class T>
  void LoadAll(std::string_view extension) {
    ForEach(T::kFolder, extension, [](const std::string& path) {
      if (!path.starts_with("levels/")) Resources::Load<T>(path);
    });
  }

  /// A language without a text for some key would show the key itself.
  void CheckTextTable() {
    const std::string text = ReadBytes(m_folder / m_file);
    UITextReader reader(text);
    const std::vector<std::string>* cells = reader.ReadTabSV();
    if (!cells || cells->size() < 2) return Report("the first row names no language");
    const std::vector<std::string> languages(cells->begin() + 1, cells->end());
    std::set<std::string> keys;
    while ((cells = reader.ReadTabSV())) {
      if (cells->empty() || cells->front().empty()) continue;
      const std::string& key = cells->front();
      if (!keys.insert(key).second) Report(fmt::format("the key \"{}\" is there twice", key));
      for (std::size_t column = 1; column <= languages.size(); ++column) {
        if (column < cells->size() && !(*cells)[column].empty()) continue;
        Report(fmt::format("the key \"{}\" has no text in {}", key, languages[column - 1]));
        break;
      }
    }
  }

  /// The templates that are only ever laid into other trees. Alone they may be incomplete, so they are checked there.
  std::set<std::string> Fragments() {
    std::set<std::string> instanced, referred_to;
    const auto scan = [&](const std::string&) {
      const std::string text = ReadBytes(m_folder / m_file);
      const std::vector<std::string_view> pieces = Split(text, '"');
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] == "template" && i + 2 < pieces.size()) instanced.emplace(pieces[i + 2]);
        if (pieces[i].starts_with('@')) referred_to.emplace(pieces[i].substr(1, pieces[i].find_first_of(">:.") - 1));
      }
    };
    ForEach("templates", ".json", scan);
    ForEach("scenes", ".json", scan);
    std::erase_if(instanced, [&](const std::string& path) { return referred_to.contains(path); });
    return instanced;
  }

  void CheckTemplates() {
    ForEach("templates", ".json", [&, fragments = Fragments()](const std::string& path) {
      if (fragments.contains(path)) return;
      const Ref<Object> root = Resources::LoadTemplate(path);
      if (!root) return;
      Inspect({root});
      std::vector<std::string> problems;
      CheckTree({root}, problems);
      for (const std::string& problem : problems) m_errors.insert(m_file + ": " + problem);
    });
  }

  /// The engine runs on one thread, so the scenes are shared out among copies of this process. One more copy compiles
  /// the shaders, so that no other inherits its drawing context.
  void CheckInWorkers() {
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::pair<pid_t, std::FILE*>> workers;
    for (unsigned share = 0; share <= count; ++share) {
      std::FILE* findings = std::tmpfile();
      const pid_t worker = findings ? fork() : -1;
      if (worker < 0) throw ContentError("cannot start a process to check the scenes");
      if (worker == 0 && share < count) CheckShareAndExit(share, count, findings);
      if (worker == 0) CompileShadersAndExit(findings);
      workers.emplace_back(worker, findings);
    }
    for (const auto& [worker, findings] : workers) {
      waitpid(worker, nullptr, 0);
      std::rewind(findings);
      TakeFindings(nlohmann::json::parse(findings, nullptr, false));
      std::fclose(findings);
    }
  }

  [[noreturn]] void CheckShareAndExit(unsigned share, unsigned count, std::FILE* findings) noexcept {
    unsigned index = 0;
    ForEach("scenes", ".json", [&](const std::string& name) {
      if (index++ % count == share) CheckSceneFile(name);
    });
    PassOnAndExit(findings);
  }

  /// The game would only log a shader that does not compile, and draw nothing with it. Where this machine offers no
  /// OpenGL ES the game cannot run either, so the shaders are then left unjudged.
  [[noreturn]] void CompileShadersAndExit(std::FILE* findings) noexcept {
    std::optional<OffscreenContext> context;
    try {
      context.emplace();
    } catch (const std::exception&) {
    }
    if (context) {
      ForEach(Shader::kFolder, ".shader", [](const std::string& path) {
        const Ref<Shader> shader = Resources::Load<Shader>(path);
        if (const std::string fault = shader ? shader->Verify() : ""; !fault.empty()) throw ContentError(fault);
      });
    }
    PassOnAndExit(findings);
  }

  [[noreturn]] void PassOnAndExit(std::FILE* findings) noexcept {
    const nlohmann::json found = {{"errors", m_errors}, {"scenes", m_scenes}};
    std::fputs(found.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), findings);
    std::fflush(findings);
    _exit(0);
  }

  void TakeFindings(const nlohmann::json& found) {
    if (!found.is_object()) {
      m_errors.insert("scenes: loading one of them crashed the check");
      return;
    }
    m_errors.merge(found["errors"].get<std::set<std::string>>());
    for (const auto& scene : found["scenes"].items()) {
      std::set<std::string_view>& classes = m_scenes[scene.key()];
      for (const auto& name : scene.value()) {
        const TypeInfo* type = TypeInfo::Find(name.get<std::string>());
        classes.insert(type->name);
        m_used.insert(type);
      }
    }
  }

  void CheckSceneFile(const std::string& name) {
    const std::vector<Ref<Object>> roots = ReadScene(ReadBytes(m_folder / m_file), m_file);
    m_scenes[name] = Inspect(roots);
    std::vector<std::string> problems;
    CheckScene(roots, problems);
    for (const std::string& problem : problems) m_errors.insert(m_file + ": " + problem);
    for (const Ref<Object>& root : roots) DestroyNow(root);
    Resources::DropLevelAssets();
  }

  void GatherClasses(const Object& root, std::set<const Object*>& seen, std::set<std::string_view>& classes) {
    if (!seen.insert(&root).second) return;
    for (Component* component : root.GetAllInTree<Component>(Inactive::kInclude)) {
      classes.insert(component->GetType().name);
      m_used.insert(&component->GetType());
      for (const FieldInfo& field : component->GetType().Fields()) {
        if (field.type->kind != ValueType::Kind::kReference || field.use != FieldInfo::Use::kContent) continue;
        const auto* target = dynamic_cast<Component*>(field.type->get_target(field.Address(component)));
        if (target && target->GetObject().IsTemplate()) GatherClasses(target->GetObject().Root(), seen, classes);
      }
    }
  }

  /// Returns the classes in the trees, and in the templates whose components they name, such as a wave's enemy.
  std::set<std::string_view> Inspect(const std::vector<Ref<Object>>& roots) {
    for (const std::string& problem : CheckContent(roots)) m_errors.insert(m_file + ": " + problem);
    std::set<std::string_view> classes;
    std::set<const Object*> seen;
    for (const Object* root : roots) GatherClasses(*root, seen, classes);
    return classes;
  }

  /// A base class counts as used when a subclass is.
  std::vector<std::string> UnusedClasses() const {
    std::vector<std::string> names;
    for (const TypeInfo* type : TypeInfo::All()) {
      if (type->create && std::ranges::none_of(m_used, [&](const TypeInfo* used) { return used->IsA(type->name); })) {
        names.emplace_back(type->name);
      }
    }
    std::ranges::sort(names, NameLess);
    return names;
  }

  fs::path m_folder;
  std::string m_file;  ///< The one being checked.
  std::set<std::string> m_errors;
  std::set<const TypeInfo*> m_used;
  SceneClasses m_scenes;
};

}  // namespace

CheckResult CheckBakedContent(const std::string& folder) { return Checker(folder).Run(); }

}  // namespace vantora::bake

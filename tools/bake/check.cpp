#include "bake/check.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "bake/game_checks.h"
#include "bake/job.h"
#include "engine/animation/clip.h"
#include "engine/audio/sound_file.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/physics/physics_material.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_font.h"
#include "engine/ui/ui_text_reader.h"
#include "engine/world/content_reader.h"

namespace vantora::bake {
namespace {

namespace fs = std::filesystem;

std::uint32_t ReadWord(std::string_view bytes, std::size_t at) {
  std::uint32_t word = 0;
  if (at + 4 > bytes.size()) throw ContentError("it is cut short");
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

/// Of the file with the colours of its corners left out. Any bytes are good colours, so a mesh that differs only in
/// those loads exactly when the other did.
std::uint64_t ShapeOfMesh(std::string bytes) {
  constexpr std::uint32_t kJson = 0x4e4f534a, kBinary = 0x004e4942;
  const std::uint32_t json_size = ReadWord(bytes, 12);
  if (ReadWord(bytes, 16) != kJson || bytes.size() < 20 + json_size) throw ContentError("it has no glTF text");
  const nlohmann::json text = nlohmann::json::parse(bytes.substr(20, json_size));
  const std::size_t binary = 20 + json_size + 8;
  if (ReadWord(bytes, binary - 4) != kBinary) throw ContentError("it has no glTF data");
  for (const auto& mesh : text.at("meshes")) {
    for (const auto& primitive : mesh.at("primitives")) {
      const auto color = primitive.at("attributes").find("COLOR_0");
      if (color == primitive.at("attributes").end()) continue;
      const auto& accessor = text.at("accessors").at(color->get<int>());
      const auto& view = text.at("bufferViews").at(accessor.at("bufferView").get<int>());
      const std::size_t from = binary + view.value("byteOffset", std::size_t(0)), size = view.at("byteLength");
      if (from + size > bytes.size()) throw ContentError("its colours lie outside it");
      std::fill_n(bytes.begin() + from, size, '\0');
    }
  }
  return Digest(bytes);
}

std::uint32_t ReadBigEndian(std::string_view bytes, std::size_t at, int count) {
  if (at + count > bytes.size()) throw ContentError("it is cut short");
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

/// Of its size, as its header gives it.
std::uint64_t ShapeOfPicture(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG")) return Digest(fmt::format("{} {}", ReadWord(bytes, 16), ReadWord(bytes, 20)));
  // A JPEG file is a run of marked segments, one of which starts the frame.
  for (std::size_t at = 2; ReadBigEndian(bytes, at, 1) == 0xff;) {
    const std::uint32_t marker = ReadBigEndian(bytes, at + 1, 1);
    if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
      return Digest(fmt::format("{} {}", ReadBigEndian(bytes, at + 5, 2), ReadBigEndian(bytes, at + 7, 2)));
    }
    at += 2 + ReadBigEndian(bytes, at + 2, 2);
  }
  throw ContentError("it is not a PNG or JPEG file");
}

bool IsPicture(const std::string& file) {
  return file.starts_with("pictures/") && (file.ends_with(".png") || file.ends_with(".jpg"));
}

bool IsSound(const std::string& file) {
  return file.starts_with("sounds/") && (file.ends_with(".ogg") || file.ends_with(".wav"));
}

/// All that the game reads of a sound before it plays it, which is all that the check learns.
std::uint64_t ShapeOfSound(const fs::path& file) {
  const SoundFile sound(file);
  return Digest(fmt::format("{} {} {}", sound.Channels(), sound.Rate(), sound.Frames()));
}

/// What a check can tell of a mesh or a picture: all but its colours. A change to these alone, such as a model that
/// is painted anew, reaches no scene. Nothing for other files, which have no such part. Throws `ContentError` for
/// one that is damaged.
std::optional<std::uint64_t> ShapeOf(const fs::path& folder, const std::string& file) {
  if (file.starts_with("models/") && file.ends_with(".glb")) return ShapeOfMesh(ReadBytes(folder / file));
  if (IsPicture(file)) return ShapeOfPicture(ReadBytes(folder / file));
  return std::nullopt;
}

class Checker {
 public:
  explicit Checker(const std::string& folder) : m_folder(folder) {
    Resources::SetRoot(folder);
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::kError) Report(text);
    });
  }
  ~Checker() { SetLogSink({}); }

  CheckResult Run(const CheckMemo& memo) {
    ReadTexts();
    m_fragments = Fragments();
    std::map<std::string, std::uint64_t> files;
    if (!memo.file.empty()) files = DigestFiles(memo.digests);
    const nlohmann::json before = memo.file.empty() ? nullptr : ReadMemo(memo.file);
    const std::optional<std::set<std::string>> reached =
        memo.file.empty() ? std::nullopt : ScenesReached(before, memo.program, files);
    if (reached) {
      CheckInWorkers(*reached, /*with_shaders=*/false);
    } else if (!memo.file.empty()) {
      // The same program finds the same shape in the same bytes.
      m_shapes.clear();
      std::map<std::string, std::uint64_t> files_before, shapes_before;
      try {
        if (before.is_object() && before.value("program", "") == memo.program) {
          files_before = before.value("files", files_before);
          shapes_before = before.value("shapes", shapes_before);
        }
      } catch (const nlohmann::json::exception&) {
      }
      std::vector<std::string> changed;
      for (const auto& [file, digest] : files) {
        const auto known = files_before.find(file);
        if (known != files_before.end() && known->second == digest && shapes_before.contains(file)) {
          m_shapes[file] = shapes_before.at(file);
        } else {
          changed.push_back(file);
        }
      }
      try {
        NoteShapes(changed);
      } catch (const ContentError&) {
        // Loading the scenes tells what is wrong with it.
      }
    }
    if (!reached) {
      m_scenes.clear();
      m_used.clear();
      LoadAll<Shader>(".shader");
      LoadAll<Material>(".json");
      LoadAll<Clip>(".json");
      LoadAll<UIAtlas>(".json");
      LoadAll<UIFont>(".json");
      LoadAll<PhysicsMaterial>(".json");
      ForEach(TextAsset::kFolder, ".tsv", [this](const std::string&) { CheckTextTable(); });
      CheckTemplates();
      m_used_outside_scenes = m_used;
      std::set<std::string> all;
      for (const auto& [file, text] : m_texts) {
        if (file.starts_with("scenes/")) all.insert(SceneName(file));
      }
      CheckInWorkers(all, /*with_shaders=*/true);
    }
    std::vector<std::string> problems;
    CheckGame(m_scenes, problems);
    m_errors.insert(problems.begin(), problems.end());
    if (!memo.file.empty() && m_errors.empty()) WriteMemo(memo.file, memo.program, files);
    return {{m_errors.begin(), m_errors.end()}, UnusedClasses()};
  }

 private:
  static std::string SceneName(std::string_view file) {
    return std::string(file.substr(7, file.size() - 7 - 5));  // Without "scenes/" and ".json".
  }

  /// A level's own files lie in a folder of its name below "levels/" of some kinds of asset, as in
  /// models/levels/<name>/ground_0_0.glb. Returns the name, or nothing for any other file.
  static std::optional<std::string> LevelOf(std::string_view file) {
    const std::vector<std::string_view> pieces = Split(file, '/');
    if (pieces.size() < 4 || pieces[1] != "levels") return std::nullopt;
    if (!Contains(" clips materials models pictures ", fmt::format(" {} ", pieces[0]))) return std::nullopt;
    return std::string(pieces[2]);
  }

  /// All but the levels' own, which only name each other.
  void ReadTexts() {
    for (const std::string& file : FilesBelow(m_folder)) {
      if (file.ends_with(".json") && !LevelOf(file)) m_texts[file] = ReadBytes(m_folder / file);
    }
  }

  /// Of every file, by its path in the folder.
  std::map<std::string, std::uint64_t> DigestFiles(const std::map<std::string, std::uint64_t>& known) const {
    const std::vector<std::string> names = FilesBelow(m_folder);
    std::vector<std::uint64_t> digests(names.size());
    ParallelFor(std::ssize(names), [&](int i) {
      const auto found = known.find(names[i]);
      digests[i] = found != known.end() ? found->second : DigestOfPath(m_folder / names[i]);
    });
    std::map<std::string, std::uint64_t> files;
    for (std::size_t i = 0; i < names.size(); ++i) files.emplace(names[i], digests[i]);
    return files;
  }

  nlohmann::json ReadMemo(const std::string& file) const {
    if (!fs::is_regular_file(file)) return nullptr;
    return nlohmann::json::parse(ReadBytes(file), nullptr, false);
  }

  /// Returns nothing if a change may reach further than to some scenes, and else takes what the memo knows of all
  /// other scenes. A level's own files are loaded only for the scenes that name their folder, as nothing of that
  /// folder is loaded by itself.
  std::optional<std::set<std::string>> ScenesReached(const nlohmann::json& memo, const std::string& program,
                                                     const std::map<std::string, std::uint64_t>& files) {
    try {
      return ScenesReachedOrThrow(memo, program, files);
    } catch (const nlohmann::json::exception&) {
      return std::nullopt;  // A memo from some other version of the check.
    }
  }

  std::optional<std::set<std::string>> ScenesReachedOrThrow(const nlohmann::json& memo, const std::string& program,
                                                            const std::map<std::string, std::uint64_t>& files) {
    if (!memo.is_object() || memo.value("program", "") != program ||
        memo.value("fragments", std::set<std::string>()) != m_fragments) {
      return std::nullopt;
    }
    const auto before = memo.value("files", std::map<std::string, std::uint64_t>());
    std::set<std::string> changed;
    for (const auto& [file, digest] : files) {
      if (const auto found = before.find(file); found == before.end() || found->second != digest) changed.insert(file);
    }
    for (const auto& [file, digest] : before) {
      if (!files.contains(file)) changed.insert(file);
    }
    m_shapes = memo.value("shapes", std::map<std::string, std::uint64_t>());
    std::vector<std::string> reshaped(changed.begin(), changed.end());
    std::erase_if(reshaped, [&](const std::string& file) { return !m_shapes.contains(file) || !files.contains(file); });
    const std::map<std::string, std::uint64_t> shapes_before = m_shapes;
    try {
      NoteShapes(reshaped);
    } catch (const ContentError&) {
      return std::nullopt;  // The whole check tells what is wrong with it.
    }
    std::set<std::string> reached;
    for (const std::string& file : changed) {
      if (const auto shape = shapes_before.find(file);
          shape != shapes_before.end() && files.contains(file) && m_shapes.at(file) == shape->second) {
        // Its header may be whole while the rest is not; only the few that changed are decoded.
        if (IsPicture(file) && !Image::Decode(ReadBytes(m_folder / file))) return std::nullopt;
        continue;
      }
      if (file.starts_with("scenes/") && file.ends_with(".json")) {
        reached.insert(SceneName(file));
        continue;
      }
      const std::optional<std::string> level = LevelOf(file);
      if (!level) return std::nullopt;
      const std::string folder = fmt::format("levels/{}/", *level);
      reached.insert(*level);
      for (const auto& [source, text] : m_texts) {
        if (!Contains(text, folder)) continue;
        if (!source.starts_with("scenes/")) return std::nullopt;
        reached.insert(SceneName(source));
      }
    }

    const auto used = memo.value("used", std::vector<std::string>());
    const auto scenes = memo.value("scenes", std::map<std::string, std::vector<std::string>>());
    const auto take = [&](const std::string& name, std::set<std::string_view>* classes) {
      const TypeInfo* type = TypeInfo::Find(name);
      if (!type) return false;
      m_used.insert(type);
      if (classes) classes->insert(type->name);
      return true;
    };
    for (const std::string& name : used) {
      if (!take(name, nullptr)) return std::nullopt;
    }
    m_used_outside_scenes = m_used;
    std::set<std::string> present;
    for (const auto& [file, text] : m_texts) {
      if (file.starts_with("scenes/")) present.insert(SceneName(file));
    }
    for (const std::string& scene : present) {
      if (reached.contains(scene)) continue;
      const auto known = scenes.find(scene);
      if (known == scenes.end()) return std::nullopt;
      std::set<std::string_view>& taken = m_scenes[scene];
      for (const std::string& name : known->second) {
        if (!take(name, &taken)) return std::nullopt;
      }
    }
    std::erase_if(reached, [&](const std::string& scene) { return !present.contains(scene); });
    return reached;
  }

  /// Of the files that have a shape, on all cores. A damaged file gets none, and throws.
  void NoteShapes(const std::vector<std::string>& files) {
    std::vector<std::optional<std::uint64_t>> shapes(files.size());
    std::atomic<bool> damaged = false;
    const auto note = [&](int i) {
      try {
        shapes[i] = IsSound(files[i]) ? ShapeOfSound(m_folder / files[i]) : ShapeOf(m_folder, files[i]);
      } catch (const std::exception&) {
        damaged = true;
      }
    };
    // Sounds are few, and opened by the library of the game, which is left to one thread.
    ParallelFor(std::ssize(files), [&](int i) {
      if (!IsSound(files[i])) note(i);
    });
    for (int i = 0; i < std::ssize(files); ++i) {
      if (IsSound(files[i])) note(i);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (shapes[i])
        m_shapes[files[i]] = *shapes[i];
      else
        m_shapes.erase(files[i]);
    }
    if (damaged) throw ContentError("a mesh, picture or sound is damaged");
  }

  void WriteMemo(const std::string& file, const std::string& program,
                 const std::map<std::string, std::uint64_t>& files) const {
    nlohmann::json memo = {{"program", program}, {"files", files}, {"fragments", m_fragments}, {"shapes", m_shapes}};
    for (const TypeInfo* type : m_used_outside_scenes) memo["used"].push_back(type->name);
    memo["scenes"] = nlohmann::json::object();
    for (const auto& [scene, classes] : m_scenes) memo["scenes"][scene] = classes;
    WriteBytes(file, memo.dump());
  }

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
  std::set<std::string> Fragments() const {
    std::set<std::string> instanced, referred_to;
    for (const auto& [file, text] : m_texts) {
      if (!file.starts_with("scenes/") && !file.starts_with("templates/")) continue;
      const std::vector<std::string_view> pieces = Split(text, '"');
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] == "template" && i + 2 < pieces.size()) instanced.emplace(pieces[i + 2]);
        if (pieces[i].starts_with('@')) referred_to.emplace(pieces[i].substr(1, pieces[i].find_first_of(">:.") - 1));
      }
    }
    std::erase_if(instanced, [&](const std::string& path) { return referred_to.contains(path); });
    return instanced;
  }

  void CheckTemplates() {
    ForEach("templates", ".json", [&](const std::string& path) {
      if (m_fragments.contains(path)) return;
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
  void CheckInWorkers(const std::set<std::string>& scenes, bool with_shaders) {
    const unsigned count =
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(1, scenes.size()));
    std::vector<std::set<std::string>> shares(count);
    unsigned dealt = 0;
    for (const std::string& scene : scenes) shares[dealt++ % count].insert(scene);
    std::vector<Worker> workers;
    for (unsigned share = 0; share < count + with_shaders; ++share) {
      std::FILE* findings = std::tmpfile();
      const pid_t worker = findings ? fork() : -1;
      if (worker < 0) throw ContentError("cannot start a process to check the scenes");
      if (worker == 0 && share < count) CheckShareAndExit(shares[share], findings);
      if (worker == 0) CompileShadersAndExit(findings);
      workers.push_back({worker, findings, share < count ? ScenesOf(shares[share]) : std::string(Shader::kFolder)});
    }
    for (const Worker& worker : workers) TakeFindings(worker);
  }

  struct Worker {
    pid_t process;
    std::FILE* findings;
    std::string task;  ///< As the files that it checks, for its faults.
  };

  static std::string ScenesOf(const std::set<std::string>& names) {
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back(fmt::format("scenes/{}.json", name));
    return fmt::format("{}", fmt::join(files, ", "));
  }

  /// Takes a worker's findings, and how it ended as one more: the thread sanitizer prints a report and goes on, and a
  /// crash may come after the findings were written, so only the status of the process tells of either.
  void TakeFindings(const Worker& worker) {
    int status = 0;
    while (waitpid(worker.process, &status, 0) < 0 && errno == EINTR) {
    }
    std::rewind(worker.findings);
    const nlohmann::json found = nlohmann::json::parse(worker.findings, nullptr, false);
    std::fclose(worker.findings);
    if (WIFSIGNALED(status)) {
      const int signal = WTERMSIG(status);
      m_errors.insert(fmt::format("{}: the check of it was killed by signal {} ({}); its report, if any, is above",
                                  worker.task, signal, strsignal(signal)));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      m_errors.insert(fmt::format("{}: the check of it ended with status {}; its report, if any, is above", worker.task,
                                  WEXITSTATUS(status)));
    } else if (!found.is_object()) {
      m_errors.insert(fmt::format("{}: the check of it passed on nothing", worker.task));
    }
    if (found.is_object()) TakeFindings(found);
  }

  [[noreturn]] void CheckShareAndExit(const std::set<std::string>& scenes, std::FILE* findings) noexcept {
    m_scenes.clear();
    ForEach("scenes", ".json", [&](const std::string& name) {
      if (scenes.contains(name)) CheckSceneFile(name);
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
    Resources::DropSceneAssets();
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
  std::string m_file;                          ///< The one being checked.
  std::map<std::string, std::string> m_texts;  ///< Of the .json files that are not a level's own, by path.
  std::set<std::string> m_fragments;
  std::map<std::string, std::uint64_t> m_shapes;  ///< By file, from `ShapeOf`.
  std::set<std::string> m_errors;
  std::set<const TypeInfo*> m_used;
  std::set<const TypeInfo*> m_used_outside_scenes;
  SceneClasses m_scenes;
};

}  // namespace

CheckResult CheckBakedContent(const std::string& folder, const CheckMemo& memo) { return Checker(folder).Run(memo); }

}  // namespace vantora::bake

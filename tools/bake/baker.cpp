#include "bake/baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <sstream>

#include "bake/recipe.h"
#include "code_digests.h"
#include "engine/physics/physics.h"

namespace vantora::bake {
namespace {

namespace fs = std::filesystem;
using Digests = std::map<std::string, std::uint64_t>;

constexpr std::string_view kLedgerFile = ".ledger";
/// Where jobs keep costly parts of their work for the next bake.
constexpr std::string_view kKeptFolder = ".kept";

/// What a job read and wrote when it last succeeded.
struct Record {
  std::uint64_t code = 0;
  Digests inputs;
  Digests outputs;
};

using Ledger = std::map<std::string, Record>;

struct Task {
  std::string source;
  const Step* step;
};

Ledger ReadLedger(const fs::path& file) {
  Ledger ledger;
  std::istringstream lines(fs::exists(file) ? ReadBytes(file) : "");
  Record* record = nullptr;
  std::string kind, path;
  std::uint64_t digest = 0;
  while (lines >> kind >> digest && std::getline(lines >> std::ws, path)) {
    if (kind == "job") {
      record = &ledger[path];
      record->code = digest;
    } else if (record) {
      (kind == "in" ? record->inputs : record->outputs)[path] = digest;
    }
  }
  return ledger;
}

void WriteLedger(const fs::path& file, const Ledger& ledger) {
  std::string text;
  for (const auto& [source, record] : ledger) {
    text += fmt::format("job {} {}\n", record.code, source);
    for (const auto& [path, digest] : record.inputs) text += fmt::format("in {} {}\n", digest, path);
    for (const auto& [path, digest] : record.outputs) text += fmt::format("out {} {}\n", digest, path);
  }
  WriteBytes(file, text);
}

void Copy(Job& job) {
  if (job.Extension() == ".json") RecipeBook(job).Open(job.Source());
  // The game reads this at start, and would only log what is wrong with it.
  if (job.Source() == "settings/physics.json") Physics::ReadLayerSettings(job.Read(job.Source()), job.Source());
  job.Write(job.Source(), job.Read(job.Source()));
}

/// In the order of the steps, so that slow ones can be started first.
std::vector<Task> FindTasks(const std::vector<Step>& steps, const fs::path& content) {
  static const Step kCopy{.run = Copy, .code = {"baker.cpp"}};
  std::vector<Task> tasks;
  std::vector<std::string> files = FilesBelow(content);
  for (const Step& step : steps) {
    std::erase_if(files, [&](const std::string& file) {
      if (!file.starts_with(step.folder + "/")) return false;
      const std::string source = step.by_subfolder ? file.substr(0, file.find('/', step.folder.size() + 1)) : file;
      if (tasks.empty() || tasks.back().source != source) tasks.push_back({source, &step});
      return true;
    });
  }
  for (const std::string& file : files) tasks.push_back({file, &kCopy});
  return tasks;
}

std::string_view CodeDigestOf(std::string_view root) {
  for (const auto& [name, digest] : kCodeDigests) {
    if (name == root) return digest;
  }
  throw std::logic_error(fmt::format("the baker has no code called {}", root));
}

/// Every job reads and writes through `Job`, so its code counts for all of them.
std::uint64_t CodeDigest(const Step& step) {
  std::string digests(CodeDigestOf("job.cpp"));
  for (const std::string& root : step.code) digests += CodeDigestOf(root);
  return Digest(digests);
}

/// Of the files and folders that the ledger names below one folder. Many jobs read the same file, such as a model
/// that each level places, and each is read only once.
Digests DigestsNow(const Ledger& ledger, const fs::path& folder, Digests Record::*files) {
  Digests digests;
  for (const auto& [source, record] : ledger) {
    for (const auto& [path, digest] : record.*files) digests.emplace(path, 0);
  }
  std::vector<Digests::value_type*> entries;
  for (auto& entry : digests) entries.push_back(&entry);
  ParallelFor(std::ssize(entries), [&](int i) { entries[i]->second = DigestOfPath(folder / entries[i]->first); });
  return digests;
}

bool Match(const Digests& digests, const Digests& now) {
  return std::ranges::all_of(digests, [&](const auto& file) { return now.at(file.first) == file.second; });
}

std::vector<Task> OutOfDate(const std::vector<Task>& tasks, const Ledger& ledger, const BakeOptions& options) {
  if (options.force) return tasks;
  const Digests inputs = DigestsNow(ledger, options.content, &Record::inputs),
                outputs = DigestsNow(ledger, options.output, &Record::outputs);
  std::vector<char> current(tasks.size());
  ParallelFor(std::ssize(tasks), [&](int i) {
    const auto found = ledger.find(tasks[i].source);
    current[i] = found != ledger.end() && found->second.code == CodeDigest(*tasks[i].step) &&
                 Match(found->second.inputs, inputs) && Match(found->second.outputs, outputs);
  });
  std::vector<Task> due;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (!current[i]) due.push_back(tasks[i]);
  }
  return due;
}

Record Run(const Task& task, const BakeOptions& options) {
  // Forced, a job makes everything afresh.
  Job job(options.content, task.source, options.force ? fs::path() : options.output / kKeptFolder,
          CodeDigest(*task.step));
  try {
    task.step->run(job);
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    job.Fail(error.what());
  }
  Record record{CodeDigest(*task.step), job.Inputs()};
  for (const auto& [path, bytes] : job.Outputs()) {
    WriteBytes(options.output / path, bytes);
    record.outputs[path] = Digest(bytes);
  }
  return record;
}

/// Two jobs may make the same file, as two fonts that share a face do, but only with the same bytes.
void FindClashes(const Ledger& ledger, std::set<std::string>& errors) {
  std::map<std::string, std::pair<std::string, std::uint64_t>> makers;
  for (const auto& [source, record] : ledger) {
    for (const auto& [path, digest] : record.outputs) {
      const auto& [maker, made] = makers.try_emplace(path, source, digest).first->second;
      if (made != digest) errors.insert(fmt::format("{}: makes {}, and so does {}", source, path, maker));
    }
  }
}

/// Touches only what an earlier bake wrote.
int RemoveStale(const Ledger& before, const Ledger& after, const fs::path& output) {
  Digests stale;
  for (const auto& [source, record] : before) stale.insert(record.outputs.begin(), record.outputs.end());
  for (const auto& [source, record] : after) {
    for (const auto& [path, digest] : record.outputs) stale.erase(path);
  }
  for (const auto& [path, digest] : stale) fs::remove(output / path);
  return std::ssize(stale);
}

}  // namespace

BakeResult Bake(const std::vector<Step>& steps, const BakeOptions& options) {
  if (!fs::is_directory(options.content)) return {.errors = {options.content.string() + ": there is no such folder"}};
  const Ledger before = ReadLedger(options.output / kLedgerFile);
  const std::vector<Task> tasks = FindTasks(steps, options.content);
  const std::vector<Task> due = OutOfDate(tasks, before, options);

  Ledger after;
  for (const Task& task : tasks) {
    if (before.contains(task.source)) after[task.source] = before.at(task.source);
  }
  BakeResult result{.unchanged = static_cast<int>(tasks.size() - due.size())};
  std::set<std::string> errors;  // A bad recipe fails all that include it, with the same words.
  std::mutex mutex;
  int done = 0;
  ParallelFor(std::ssize(due), [&](int i) {
    std::unique_lock lock(mutex, std::defer_lock);
    try {
      Record record = Run(due[i], options);
      lock.lock();
      after[due[i].source] = std::move(record);
      ++result.baked;
    } catch (const ContentError& error) {
      lock.lock();
      errors.insert(error.what());
    }
    if (options.on_progress) options.on_progress(++done, std::ssize(due), due[i].source);
  });

  FindClashes(after, errors);
  result.removed = RemoveStale(before, after, options.output);
  WriteLedger(options.output / kLedgerFile, after);
  result.digest = DigestOfPath(options.output / kLedgerFile);
  for (const auto& [source, record] : after) result.outputs.insert(record.outputs.begin(), record.outputs.end());
  result.errors.assign(errors.begin(), errors.end());
  return result;
}

}  // namespace vantora::bake

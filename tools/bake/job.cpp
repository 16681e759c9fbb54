/*
 * Reads content on a job's behalf while noting a digest of what it looked at, keeps costly results
 * between bakes, and shares work out among threads. `Read`, `Exists` and `List` fill `m_inputs` as
 * a side effect, through the free functions below. `Recall` and `Keep` must build the same stamp,
 * or nothing kept is found again.
 */
#include "bake/job.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

namespace vantora::bake {

namespace fs = std::filesystem;

// With no slash, `find` gives `npos`, and adding 1 wraps to 0, so the whole source is used. Only
// the last extension goes: "models/a.b.json" becomes "a.b".
std::string Job::Name() const { return fs::path(m_source.substr(m_source.find('/') + 1)).replace_extension(); }

std::string Job::Extension() const { return fs::path(m_source).extension(); }

std::string Job::Read(const std::string& path) {
  if (!fs::is_regular_file(m_content / path)) Fail(fmt::format("there is no file {}", path));
  std::string bytes = ReadBytes(m_content / path);
  m_inputs[path] = Digest(bytes);
  return bytes;
}

std::string Job::Locate(const std::string& path) {
  Read(path);
  return m_content / path;
}

bool Job::Exists(const std::string& path) {
  // A missing path is noted too, as 0, so its absence counts as an input. A path noted before is
  // not looked at again.
  if (!m_inputs.contains(path)) m_inputs[path] = DigestOfPath(m_content / path);
  return m_inputs[path] != 0;
}

std::vector<std::string> Job::List(const std::string& folder) {
  // This covers the names alone; a file's bytes count only once it is read.
  m_inputs[folder] = DigestOfPath(m_content / folder);
  std::vector<std::string> files = FilesBelow(m_content / folder);
  for (std::string& file : files) file = folder + "/" + file;
  return files;
}

void Job::Fail(std::string_view reason) const { throw ContentError(fmt::format("{}: {}", m_source, reason)); }

fs::path Job::KeptFile(const std::string& name) const { return m_keep / fmt::format("{}.{}", m_source, name); }

/// A kept file starts with the digest of its key and the code, which a damaged or foreign file is unlikely to match.
std::optional<std::string> Job::Recall(const std::string& name, std::uint64_t key) const {
  const std::string stamp = fmt::format("{:016x}\n", Digest(fmt::format("{} {}", key, m_code)));
  if (m_keep.empty() || !fs::is_regular_file(KeptFile(name))) return std::nullopt;
  std::string bytes = ReadBytes(KeptFile(name));
  if (!bytes.starts_with(stamp)) return std::nullopt;
  return bytes.substr(stamp.size());
}

void Job::Keep(const std::string& name, std::uint64_t key, std::string_view bytes) const {
  if (m_keep.empty()) return;
  WriteBytes(KeptFile(name), fmt::format("{:016x}\n{}", Digest(fmt::format("{} {}", key, m_code)), bytes));
}

// The lowest bit is set so that no digest is 0, which `DigestOfPath` returns for a missing path
// and `Exists` tests for.
std::uint64_t Digest(std::string_view bytes) { return std::hash<std::string_view>()(bytes) | 1; }

std::uint64_t DigestOfPath(const fs::path& path) {
  if (fs::is_directory(path)) return Digest(fmt::format("{}", fmt::join(FilesBelow(path), "\n")));
  return fs::is_regular_file(path) ? Digest(ReadBytes(path)) : 0;
}

std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
    if (entry->path().filename().string().starts_with('.')) {
      if (entry->is_directory()) entry.disable_recursion_pending();
    } else if (entry->is_regular_file()) {
      files.push_back(entry->path().lexically_relative(folder));
    }
  }
  // Directory order is unspecified, and a folder's digest is made from this list.
  std::ranges::sort(files);
  return files;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::string bytes(stream ? fs::file_size(file) : 0, '\0');
  if (!stream.read(bytes.data(), std::ssize(bytes))) throw ContentError(file.string() + ": cannot be read");
  return bytes;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  static std::atomic<int> s_drafts;
  const fs::path folder = fs::absolute(file).parent_path();
  fs::create_directories(folder);
  // The counter gives each thread its own draft, the dot hides leftovers from `FilesBelow`, and
  // using the target's folder avoids a rename across file systems.
  const fs::path draft = folder / fmt::format(".draft{}", s_drafts++);
  std::ofstream stream(draft, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  // Closing flushes, so a late write error shows before the rename replaces the old file.
  stream.close();
  if (!stream) throw ContentError(file.string() + ": cannot be written");
  fs::rename(draft, file);
}

void ParallelFor(int count, const std::function<void(int)>& work) {
  // Jobs share out their own work, such as painting a level, but what that shares out again runs on its thread:
  // enough threads are busy by then, and each more would cost more to start than it saves.
  constexpr int kMostNested = 2;
  static thread_local int t_depth = 0;
  const int depth = t_depth;
  if (depth >= kMostNested) {
    for (int index = 0; index < count; ++index) work(index);
    return;
  }
  std::atomic<int> next = 0;
  std::exception_ptr failure;
  std::once_flag failed;
  const auto drain = [&] {
    // A new thread's depth starts at 0, so it takes on the caller's depth plus one.
    t_depth = depth + 1;
    try {
      for (int index = next++; index < count; index = next++) work(index);
    } catch (...) {
      // An exception ends only this thread's share; the others go on taking indices, and later
      // failures are dropped.
      std::call_once(failed, [&] { failure = std::current_exception(); });
    }
    t_depth = depth;
  };
  {
    std::vector<std::jthread> threads;
    // Starts at 1 because the caller drains too: 3 items on 8 cores use two new threads. Leaving
    // the block joins them before `failure` is read.
    for (int i = 1; i < std::min<int>(count, std::thread::hardware_concurrency()); ++i) threads.emplace_back(drain);
    drain();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vantora::bake

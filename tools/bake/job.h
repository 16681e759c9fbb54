#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/asset.h"

namespace vantora::bake {

/// The making of one source's outputs. All reading goes through it, which is how the baker learns what the outputs
/// depend on. Paths start at the content folder; an absolute one names a file of the system.
class Job {
 public:
  Job(std::filesystem::path content, std::string source) : m_content(std::move(content)), m_source(std::move(source)) {}
  /// With a folder in which the job may keep what it made for the next bake, and the digest of the code that makes
  /// it.
  Job(std::filesystem::path content, std::string source, std::filesystem::path keep, std::uint64_t code)
      : m_content(std::move(content)), m_source(std::move(source)), m_keep(std::move(keep)), m_code(code) {}

  /// Such as "models/planes/corsair.json".
  const std::string& Source() const { return m_source; }
  /// The source without its step's folder and its extension: "planes/corsair".
  std::string Name() const;
  std::string Extension() const;

  /// Throws `ContentError` if there is no such file.
  std::string Read(const std::string& path);
  /// The full name of a file, for a reader that must open it itself.
  std::string Locate(const std::string& path);
  bool Exists(const std::string& path);
  /// The files in and below a folder, sorted.
  std::vector<std::string> List(const std::string& folder);

  /// The file is written below the output folder once the whole job has succeeded.
  void Write(const std::string& path, std::string bytes) { m_outputs[path] = std::move(bytes); }
  /// Throws `ContentError`, naming the source.
  [[noreturn]] void Fail(std::string_view reason) const;

  /// What an earlier run of this job kept under `name` with the same `key` and the same code, or nothing. This is for
  /// work that costs much and depends on only a part of what the job reads: the key must then be a digest of all that
  /// part. Nothing is kept for a job without a folder to keep it in.
  std::optional<std::string> Recall(const std::string& name, std::uint64_t key) const;
  void Keep(const std::string& name, std::uint64_t key, std::string_view bytes) const;

  /// Each path that was looked at, with its `Digest`.
  const std::map<std::string, std::uint64_t>& Inputs() const { return m_inputs; }
  const std::map<std::string, std::string>& Outputs() const { return m_outputs; }

 private:
  std::filesystem::path KeptFile(const std::string& name) const;

  std::filesystem::path m_content;
  std::string m_source;
  std::filesystem::path m_keep;
  std::uint64_t m_code = 0;
  std::map<std::string, std::uint64_t> m_inputs;
  std::map<std::string, std::string> m_outputs;
};

/// What becomes of the files of one folder of content. Jobs run on several threads at once.
struct Step {
  std::string folder;
  /// Throws `ContentError` on bad content.
  std::function<void(Job&)> run;
  /// Where in tools/bake the code of its jobs starts, folders or files. A change to any code that they reach, in the
  /// baker, the engine or the game, bakes the outputs again.
  std::vector<std::string> code;
  bool by_subfolder = false;  ///< One job for each folder in it, not for each file.
};

std::uint64_t Digest(std::string_view bytes);
/// Of a file's bytes or of the names in a folder; 0 if there is neither.
std::uint64_t DigestOfPath(const std::filesystem::path& path);
/// The files in and below a folder, relative to it and sorted, without hidden ones or those in hidden folders.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder);
/// Both throw `ContentError`. Writing makes the folders above, and never leaves half a file.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

/// Calls `work` for 0..count-1 on all cores, and passes on the first exception. Called from within work that is
/// already shared out twice over, it keeps to the calling thread.
void ParallelFor(int count, const std::function<void(int)>& work);

}  // namespace vantora::bake

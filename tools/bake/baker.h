#pragma once

#include "bake/job.h"

namespace vantora::bake {

struct BakeOptions {
  std::filesystem::path content;
  std::filesystem::path output;
  bool force = false;  ///< Also runs the jobs whose outputs are up to date.
  /// Called after each job that had to run, one call at a time. May be empty.
  std::function<void(int done, int total, const std::string& source)> on_progress;
};

struct BakeResult {
  int baked = 0;
  int unchanged = 0;
  int removed = 0;
  std::uint64_t digest = 0;                      ///< Of all that is now in the output folder.
  std::map<std::string, std::uint64_t> outputs;  ///< Each file that the jobs made, with its `Digest`.
  std::vector<std::string> errors;               ///< Each names the file, the place and the reason.
};

/// Brings the output folder up to date. A job runs again when the bytes of anything that it read or wrote differ from
/// the ledger in that folder, so neither dates nor the place of the checkout matter. Files without a step are copied.
BakeResult Bake(const std::vector<Step>& steps, const BakeOptions& options);

}  // namespace vantora::bake

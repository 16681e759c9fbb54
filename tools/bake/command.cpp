#include "bake/command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>

#include "bake/baker.h"
#include "bake/check.h"
#include "bake/sheet.h"
#include "bake/steps.h"

namespace vantora::bake {
namespace {

/// A terminal gets one line that is rewritten; a log gets a line for each tenth of the work.
void ShowProgress(int done, int total, const std::string& source) {
  if (isatty(STDOUT_FILENO)) {
    fmt::print("\r\033[K{}", done < total ? fmt::format("Baking {}/{} {}", done, total, source) : "");
  } else if (total >= 10 && done * 10 / total != (done - 1) * 10 / total) {
    fmt::print("Baking {}/{}\n", done, total);
  }
  std::fflush(stdout);
}

std::vector<std::string> BakeAndCheck(const Command& command) {
  const auto start = std::chrono::steady_clock::now();
  const BakeResult result = Bake(ContentSteps(), {command.content, command.output, command.force, ShowProgress});
  fmt::print("Content: {} baked, {} up to date, {} removed, in {:.1f} s\n", result.baked, result.unchanged,
             result.removed, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  if (!result.errors.empty() || command.skip_check) return result.errors;

  const CheckResult check = CheckBakedContent(command.output);
  if (command.list_unused) fmt::print("Unused component classes:\n  {}\n", fmt::join(check.unused_classes, "\n  "));
  return check.errors;
}

}  // namespace

int Run(const Command& command) {
  std::vector<std::string> errors;
  try {
    if (command.sheet.empty()) {
      errors = BakeAndCheck(command);
    } else {
      DrawSheet(command.content, command.subjects, command.sheet);
    }
  } catch (const std::exception& error) {
    errors.push_back(error.what());
  }
  std::fflush(stdout);
  for (const std::string& error : errors) fmt::print(stderr, "error: {}\n", error);
  return errors.empty() ? 0 : 1;
}

}  // namespace vantora::bake

#include "bake/command.h"

#include <SDL_image.h>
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

  // Loading every level takes a while, so it is not repeated for the same content and the same program, and after a
  // change only what that can reach is loaded again.
  const std::filesystem::path stamp_file = command.output + "/.checked";
  const std::string program =
      fmt::format("{}", std::filesystem::last_write_time("/proc/self/exe").time_since_epoch().count());
  const std::string stamp = fmt::format("{} {}", result.digest, program);
  if (!command.list_unused && DigestOfPath(stamp_file) == Digest(stamp)) return {};
  const CheckResult check =
      CheckBakedContent(command.output, {command.output + "/.check_memo", program, result.outputs});
  if (check.errors.empty()) WriteBytes(stamp_file, stamp);
  if (command.list_unused) fmt::print("Unused component classes:\n  {}\n", fmt::join(check.unused_classes, "\n  "));
  return check.errors;
}

}  // namespace

int Run(const Command& command) {
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);  // Else the first jobs would race to do it.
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

/*
 * Plays one script against the game from the command line and turns the outcome into an exit
 * status. The options go to Drive, which fixes the calendar, starts the game, runs the script
 * through a Playthrough and writes the report last, so a script that throws leaves none.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/startup.h"
#include "drive/playthrough.h"
#include "drive/script.h"
#include "engine/base/log.h"
#include "engine/world/clock.h"

namespace vantora {
namespace {

/// Every run begins at the same moment, so that dates never make two runs differ.
constexpr UtcTime kStartOfRun = std::chrono::sys_days(std::chrono::year(2026) / 6 / 15) + std::chrono::hours(12);

struct DriveOptions {
  AppOptions app;
  std::uint64_t seed = 1;
  bool draw = false;
  std::string report;
  std::string script;
};

/// Stands in for a data folder that was not given.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp replaces the X's in place, so from here on the path names the folder that was really
    // made.
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
  }
  ~ScratchFolder() {
    // With an error code, a failed removal is dropped instead of thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  std::string path = std::filesystem::temp_directory_path() / "vantora-drive-XXXXXX";
};

void Drive(DriveOptions options) {
  std::ifstream file(options.script);
  if (options.script != "-" && !file) throw std::runtime_error(options.script + " cannot be read");
  // Declared before the game, so it is destroyed after it: the folder is removed only once the
  // game that uses it is gone.
  const ScratchFolder scratch;
  if (options.app.data_folder.empty()) options.app.data_folder = scratch.path;

  Clock::SetCalendar(kStartOfRun);
  const Startup game(options.app);
  Playthrough playthrough(options.seed, options.draw);
  RunScript(options.script == "-" ? std::cin : file, options.script, playthrough);
  // The flush pushes the text out before the stream is tested, so a full disk counts as a failure
  // too.
  if (!options.report.empty() && !(std::ofstream(options.report) << playthrough.GetReport().ToJson() << std::flush)) {
    throw std::runtime_error(options.report + " cannot be written");
  }
}

}  // namespace
}  // namespace vantora

int main(int argc, char** argv) {
  vantora::DriveOptions options;
  CLI::App command("Plays Vantora from a script, without a window. docs/driver.md describes the language.");
  options.app.AddTo(command);
  command.add_option("--seed", options.seed, "The same seed and script give the same run");
  command.add_flag("--draw", options.draw, "Draw every frame");
  command.add_option("--report", options.report, "Write the run's figures to this JSON file");
  command.add_option("SCRIPT", options.script, "The script, or - for standard input")->required();
  CLI11_PARSE(command, argc, argv);

  try {
    vantora::Drive(options);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  // A script that ran to its end still gives 1 if errors were logged on the way.
  return vantora::LoggedErrorCount() > 0;
}

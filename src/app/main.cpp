#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/startup.h"
#include "engine/audio/audio_output.h"
#include "engine/base/log.h"
#include "engine/platform/stores.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"

int main(int argc, char** argv) {
  using namespace vantora;

  AppOptions options{.data_folder = Device::DefaultDataFolder()};
  bool full_screen = false;
  CLI::App command(
      "Vantora, an arcade air-combat game.\n"
      "Arrows or WASD steer, Space bombs, X and C fire special weapons, Escape pauses, F11 fills the screen.");
  options.AddTo(command);
  command.add_flag("--fullscreen", full_screen, "Fill the screen");
  CLI11_PARSE(command, argc, argv);

  std::string unsaved;
  try {
    std::unique_ptr<AudioOutput> sound;  // Outlives the game, whose sources hold its voices.
    const Startup game(options);
    Device::AllowOpeningAddresses(true);
    Screen::SetFullScreen(full_screen);
    Window window("Vantora");
    // Only now, so that a machine without a display is told just that. The first sound loads with the boot scene,
    // in the first frame.
    sound = AudioOutput::OpenDevice();
    window.Run();
    // Ending while the disk refuses loses what was played since the last save, unless the player mends it first.
    while (!Stores::Commit()) {
      unsaved = Stores::Problem();
      // Each time, so that the log tells how often the disk still refused once the player chose to try again.
      LogInfo("Asking whether to try saving again before ending");
      const std::string question =
          unsaved + "\n\nChoose Try again once that is done. Quitting now loses what was played since the last save.";
      if (!Window::AskToTryAgain("Vantora cannot save your progress", question, "Quit without saving")) break;
      unsaved.clear();
    }
  } catch (const std::runtime_error& failure) {
    // Not a print that throws: a standard error on a full disk must not keep the box from the player.
    std::fprintf(stderr, "%s\n", failure.what());
    Window::ShowFailure("Vantora cannot go on", failure.what());
    return 1;
  }
  if (unsaved.empty()) return 0;
  std::fprintf(stderr, "The game ended without saving the latest progress. %s\n", unsaved.c_str());
  return 1;
}

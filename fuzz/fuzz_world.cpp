/*
 * Sets up the engine state that the fuzz targets share. The first call builds it and it then stays
 * for the whole process, so whatever a target changes in it carries over to the next input unless
 * the target clears it.
 */
#include "fuzz_world.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/world/asset.h"
#include "engine/world/frame.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/progress/achievements.h"

namespace vantora {

void StartFuzzWorld() {
  static bool started = false;
  // The exchange returns the old value: false on the first call, which goes on, and true on later
  // ones.
  if (std::exchange(started, true)) return;
  SetLogSink([](LogLevel, std::string_view) {});
  // The process id keeps fuzzers that run side by side out of each other's folder.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("fuzz-{}", getpid());
  std::filesystem::create_directories(root);
  Resources::SetRoot(root.string());

  const Ref<Object> table = Object::Create("Missions");
  int index = 0;
  for (int difficulty = 2; difficulty >= 0; --difficulty) {
    for (const auto& row : Missions::s_fix_score_info_list) {
      // The index runs on through all difficulties, so no two parts share a number.
      const auto tuning = Object::Create(fmt::format("{}_{:03}", difficulty, index++), table)->Add<MissionPartData>();
      tuning->mission_part = MissionPart(row.mission_id, row.mission_part, static_cast<eDifficulty>(difficulty));
      tuning->reward_coins = 300;
    }
  }
  table->Add<Missions>();
  Object::Create("Achievements")->Add<Achievements>();
  RunFuzzFrame();
  // What still waits when the run ends would otherwise count as leaked.
  std::atexit(Frame::Shutdown);
}

void RunFuzzFrame() { Frame::Run(1.f / 60); }

}  // namespace vantora

#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/world/content_reader.h"
#include "engine/world/frame.h"
#include "support/temporary_folder.h"

namespace vantora {

/// Runs the real engine without a window, with an empty content folder of its own. A test fails if it logs an error
/// that it has not taken with `TakeErrors`. As in a play script, a picture from outside comes in the frame after it was
/// given, however long its decoding takes.
class WorldTest : public testing::Test {
 protected:
  static constexpr float kFrameTime = 1.f / 60;

  WorldTest();
  ~WorldTest() override;

  /// Adds objects, written as in a scene file (one object, or a list of them), creates them, and returns the first.
  Ref<Object> Spawn(const std::string& json);
  /// Writes a baked content file, such as "templates/shell.json".
  void WriteContent(const std::string& file, const std::string& text) { m_content.Write(file, text); }

  void RunFrames(int count = 1);
  void RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / kFrameTime)); }
  /// Runs frames, half a millisecond apart, until `done` holds, for work of other threads or processes. Throws after
  /// 30 s, far longer than any of it takes on this machine, naming what did not come.
  void RunFramesUntil(const std::function<bool()>& done, const std::string& awaited);

  /// The errors logged since the last call.
  std::vector<std::string> TakeErrors() { return std::exchange(m_errors, {}); }

 private:
  TemporaryFolder m_content;
  std::vector<std::string> m_errors;
};

}  // namespace vantora

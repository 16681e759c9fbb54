/*
 * Points the engine's global settings at this test and puts them back afterwards. Errors that
 * reach the log are collected through the sink, and those still there at the end fail the test.
 */
#include "support/world_test.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "support/probe.h"

namespace vantora {

WorldTest::WorldTest() {
  Resources::SetRoot(m_content.Path());
  Texture::SetFixedHandOver(true);
  SetLogSink([this](LogLevel level, std::string_view text) {
    if (level == LogLevel::kError) m_errors.emplace_back(text);
  });
}

WorldTest::~WorldTest() {
  // Its objects' last callbacks, and reactions that may point into a test's own variables, go with the test.
  Frame::Shutdown();
  Probe::Reset();
  Texture::SetFixedHandOver(false);
  // Comes after the shutdown, so that errors from the last callbacks still count, and before this
  // object goes, as the sink points to it.
  SetLogSink({});
  for (const std::string& error : m_errors) ADD_FAILURE() << "logged: " << error;
}

Ref<Object> WorldTest::Spawn(const std::string& json) {
  // A single object is wrapped into a list, so both forms read alike.
  const std::string list = Trim(json).starts_with('[') ? json : "[" + json + "]";
  const auto roots = ReadScene(R"({"objects": )" + list + "}", "test");
  CreateObjects(roots);
  return roots.at(0);
}

void WorldTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame::Run(kFrameTime);
}

void WorldTest::RunFramesUntil(const std::function<bool()>& done, const std::string& awaited) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Checks before the first frame, so a condition that already holds runs none.
  for (; !done(); usleep(500)) {
    if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("no " + awaited + " in 30 s");
    RunFrames();
  }
}

}  // namespace vantora

#include "engine/base/log.h"

#include <atomic>
#include <cstdio>

#include "engine/base/class_state.h"

namespace vantora {
namespace {

std::function<void(LogLevel, std::string_view)> s_sink;
std::atomic<int> s_error_count = 0;

struct Log {};

}  // namespace

// A case's errors are its own, and a sink that it set may point into it.
VANTORA_CLASS_STATE(Log, ClassState::Reset(Lasting::kProcess, [] {
                      s_sink = {};
                      s_error_count = 0;
                    }));

void WriteLog(LogLevel level, std::string_view text) {
  if (level == LogLevel::kError) ++s_error_count;
  if (s_sink) return s_sink(level, text);
  constexpr const char* kPrefixes[] = {"", "warning: ", "error: "};
  std::fprintf(stderr, "%s%.*s\n", kPrefixes[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

void SetLogSink(std::function<void(LogLevel, std::string_view)> sink) { s_sink = std::move(sink); }

int LoggedErrorCount() { return s_error_count; }

}  // namespace vantora

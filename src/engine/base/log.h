#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace vantora {

enum class LogLevel { kInfo, kWarning, kError };

/// Writes one line to the log. An error means a defect in code or content: it fails a test and a driver run.
void WriteLog(LogLevel level, std::string_view text);

/// Sends the log somewhere other than standard error; an empty function restores that.
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink);

/// How many errors this process has logged.
int LoggedErrorCount();

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kInfo, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kWarning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::kError, fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace vantora

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantora {

/// The fuzz input as text.
inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Starts the engine without a window, once per process, with an empty content folder, a mission table of the whole
/// campaign and an empty registry of achievements. Logged errors are dropped: bad input is allowed to log them.
void StartFuzzWorld();
/// One frame, so that what was destroyed is gone.
void RunFuzzFrame();

}  // namespace vantora

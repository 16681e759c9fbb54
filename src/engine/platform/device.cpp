#include "engine/platform/device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/platform/stores.h"

namespace vantora {
namespace {

DeviceProfile s_profile = DeviceProfile::tv;
Reachability s_reachability = Reachability::kNone;
bool s_addresses_allowed = false;

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"cs", "Czech"},    {"de", "German"}, {"es", "Spanish"}, {"fr", "French"},    {"it", "Italian"},
    {"ja", "Japanese"}, {"ko", "Korean"}, {"nl", "Dutch"},   {"pl", "Polish"},    {"pt", "Portuguese"},
    {"ru", "Russian"},  {"sk", "Slovak"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"zh", "Chinese"}};

bool HasDisplay() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void Device::SetProfile(DeviceProfile profile) { s_profile = profile; }
DeviceProfile Device::Profile() { return s_profile; }
bool Device::HasFeature(std::string_view name) { return false; }

std::string Device::Model() {
  constexpr std::array kModels = {"Desktop Television", "Desktop Phone", "Desktop Tablet"};
  return kModels[Ordinal(s_profile)];
}

std::string Device::OperatingSystem() { return SDL_GetPlatform(); }

std::string Device::SystemLanguage() {
  const std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
  if (locales && locales->language) {
    for (const auto& [code, name] : kLanguages) {
      if (code == locales->language) return std::string(name);
    }
  }
  return "English";
}

float Device::Dpi() {
  // Not the monitor's: the game sizes touch gestures by it, in pixels of a window that stands for such a device.
  constexpr std::array kDotsPerInch = {96.f, 320.f, 160.f};
  return kDotsPerInch[Ordinal(s_profile)];
}

int Device::MemoryMegabytes() { return SDL_GetSystemRAM(); }
int Device::ProcessorCount() { return SDL_GetCPUCount(); }
Rect Device::SafeArea(Vec2 screen_size) { return {0, 0, screen_size.x, screen_size.y}; }
Reachability Device::NetworkReachability() { return s_reachability; }
void Device::SetNetworkReachability(Reachability reachability) { s_reachability = reachability; }
const std::string& Device::DataFolder() { return Stores::Folder(); }

std::string Device::DefaultDataFolder() {
  const std::string data_home = Environment("XDG_DATA_HOME");
  return (data_home.starts_with('/') ? data_home : Environment("HOME") + "/.local/share") + "/vantora";
}

void Device::AllowOpeningAddresses(bool allowed) { s_addresses_allowed = allowed; }

void Device::OpenAddress(const std::string& address) {
  constexpr std::array kSchemes = {"https://", "http://", "mailto:"};
  if (std::ranges::none_of(kSchemes, [&](const char* scheme) { return address.starts_with(scheme); })) {
    LogWarning("Not opening \"{}\": it is no web or mail address", address);
    return;
  }
  LogInfo("Opening {}", address);
  if (!s_addresses_allowed) return;

  // SDL's own call waits for the opener, which on some desktops lasts until the browser is closed.
  std::string program = "xdg-open";
  std::string argument = address;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    LogWarning("The address could not be opened: {} is missing", program);
    return;
  }
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

void Device::KeepScreenOn(bool on) {
  if (HasDisplay()) {
    if (on) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

void Device::ShowBusy(bool busy) {
  if (!HasDisplay()) return;
  static SDL_Cursor* const busy_pointer = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW);
  SDL_SetCursor(busy ? busy_pointer : SDL_GetDefaultCursor());
}

}  // namespace vantora

/*
 * Answers questions about the device partly from a chosen profile, which sets the model name and
 * dots per inch, and partly from SDL and Linux. Profile, reachability and the leave to open
 * addresses are plain statics without a lock. Opening an address starts another program and waits
 * for it on a thread of its own; the outcome comes back through Frame::Post.
 */
#include "engine/platform/device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

DeviceProfile s_profile = DeviceProfile::tv;
Reachability s_reachability = Reachability::kNone;
bool s_addresses_allowed = false;

// Two-letter language codes as SDL reports them. English is not listed, since it is the answer for
// whatever is not found.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"cs", "Czech"},    {"de", "German"}, {"es", "Spanish"}, {"fr", "French"},    {"it", "Italian"},
    {"ja", "Japanese"}, {"ko", "Korean"}, {"nl", "Dutch"},   {"pl", "Polish"},    {"pt", "Portuguese"},
    {"ru", "Russian"},  {"sk", "Slovak"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"zh", "Chinese"}};

// Guards the calls that need SDL's video part, which is not started when the game runs without a
// window.
bool HasDisplay() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Turns an unset variable into an empty string, as a std::string must not be built from null.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

/// The first line of a file of the system's, such as its description of the hardware; empty if it has none.
std::string FirstLine(const char* file) {
  std::ifstream stream(file);
  std::string line;
  std::getline(stream, line);
  return std::string(Trim(line));
}

// Posts the answer even when it is known at once, so that `done` does not run inside the call that
// was given it.
void Answer(std::function<void(bool)> done, bool opened) {
  if (done) Frame::Post([done = std::move(done), opened] { done(opened); });
}

}  // namespace

VANTORA_CLASS_STATE(Device, ClassState::StartingValues(s_profile, s_reachability, s_addresses_allowed));

void Device::SetProfile(DeviceProfile profile) { s_profile = profile; }
DeviceProfile Device::Profile() { return s_profile; }
bool Device::HasFeature(std::string_view name) { return false; }

std::string Device::Model() {
  // Indexed by the profile's ordinal: the order must follow that of DeviceProfile, here and in
  // Dpi.
  constexpr std::array kModels = {"Desktop Television", "Desktop Phone", "Desktop Tablet"};
  return kModels[Ordinal(s_profile)];
}

std::string Device::Machine() {
  const std::string maker = FirstLine("/sys/class/dmi/id/sys_vendor");
  const std::string product = FirstLine("/sys/class/dmi/id/product_name");
  // Some makers repeat their name in the product's. "LENOVO" and "20XW" give "LENOVO 20XW", while
  // a product that already starts with the maker stays as it is.
  if (!product.empty()) return maker.empty() || product.starts_with(maker) ? product : maker + " " + product;
  utsname system{};
  // Reached where the system has no such description, as in some containers; gives for example
  // "x86_64 computer".
  return uname(&system) == 0 ? fmt::format("{} computer", system.machine) : "computer";
}

std::string Device::OperatingSystem() { return SDL_GetPlatform(); }

std::string Device::SystemLanguage() {
  // SDL allocates the list, which the caller must free, and may return null. Its first entry is
  // the user's first choice, and the only one looked at.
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
  // A relative path counts as unset, as the XDG rules for base folders ask.
  const std::string data_home = Environment("XDG_DATA_HOME");
  return (data_home.starts_with('/') ? data_home : Environment("HOME") + "/.local/share") + "/vantora";
}

void Device::AllowOpeningAddresses(bool allowed) { s_addresses_allowed = allowed; }

void Device::OpenAddress(const std::string& address, std::function<void(bool opened)> done) {
  constexpr std::array kSchemes = {"https://", "http://", "mailto:"};
  if (std::ranges::none_of(kSchemes, [&](const char* scheme) { return address.starts_with(scheme); })) {
    LogWarning("Not opening \"{}\": it is no web or mail address", address);
    return Answer(std::move(done), false);
  }
  // Logged before the permission is checked, so the address shows up in the log even where opening
  // is not allowed.
  LogInfo("Opening {}", address);
  if (!s_addresses_allowed) return Answer(std::move(done), false);

  // SDL's own call waits for the opener, which on some desktops lasts until the browser is closed.
  std::string program = "xdg-open";
  // The arguments must be writable char pointers, hence the copies. No shell comes between, so "&"
  // or "?" in the address reaches the opener unchanged.
  std::string argument = address;
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    LogWarning("The address could not be opened: {} is missing", program);
    return Answer(std::move(done), false);
  }
  // The opener fails when the desktop has no program for that kind of address.
  std::thread([child, done = std::move(done)]() mutable {
    int status = 0;
    // Waiting also clears away the ended child, which would otherwise stay behind as a zombie. An
    // opener ended by a signal counts as not opened. The thread is detached and so holds its own
    // copies, with no reference to this call's locals.
    const bool opened = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The log, like the answer, belongs to the main thread.
    Frame::Post([done = std::move(done), opened] {
      if (!opened) LogInfo("No program took the address");
      if (done) done(opened);
    });
  }).detach();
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
  // Made on the first call that has a display and kept from then on, so switching back and forth
  // creates no further cursors.
  static SDL_Cursor* const busy_pointer = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW);
  SDL_SetCursor(busy ? busy_pointer : SDL_GetDefaultCursor());
}

}  // namespace vantora

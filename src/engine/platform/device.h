#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"

namespace vantora {

/// The kind of device that the game behaves as; the names are those of `--device`.
VANTORA_ENUM(DeviceProfile, tv, phone, tablet);

VANTORA_ENUM(Reachability, kNone, kCarrier, kLocalNetwork);

/// What the game may ask of the machine it runs on. Answers come from the profile and from the system.
class Device {
 public:
  static void SetProfile(DeviceProfile profile);
  static DeviceProfile Profile();

  static bool IsTelevision() { return Profile() == DeviceProfile::tv; }
  static bool HasTouch() { return !IsTelevision(); }
  static bool StartsInPortrait() { return !IsTelevision(); }
  /// An optional piece of hardware, by the system's name for it. No profile has any.
  static bool HasFeature(std::string_view name);

  /// The kind of device that the game behaves as, which the game's own choices go by.
  static std::string Model();
  /// The machine itself, as its maker names it ("LENOVO 20XW0055GE"), else its kind of processor: for a person who
  /// helps the player.
  static std::string Machine();
  static std::string OperatingSystem();
  /// The English name of the user's language, "German" say; "English" when unknown.
  static std::string SystemLanguage();
  static float Dpi();
  static int MemoryMegabytes();
  static int ProcessorCount();
  /// The part of a screen of this size that no notch or system bar covers, in pixels from the bottom left.
  static Rect SafeArea(Vec2 screen_size);

  /// Whether there is a network at all, which is not to say that anything answers on it. None until it is set.
  static Reachability NetworkReachability();
  static void SetNetworkReachability(Reachability reachability);

  /// Where the game may keep files; empty while the stores live in memory.
  static const std::string& DataFolder();
  /// $XDG_DATA_HOME/vantora, or the usual place below the home folder.
  static std::string DefaultDataFolder();

  /// Hands an http, https or mailto address to the desktop; any other kind is refused. `done`, if given, learns in a
  /// later frame whether a program took it: not where there is none for that kind of address, nor while opening is
  /// not allowed.
  static void OpenAddress(const std::string& address, std::function<void(bool opened)> done = {});
  /// Until the program allows it, addresses are only logged.
  static void AllowOpeningAddresses(bool allowed);

  static void KeepScreenOn(bool on);
  /// The system's sign of being busy, which on a desktop is the pointer's shape.
  static void ShowBusy(bool busy);
};

}  // namespace vantora

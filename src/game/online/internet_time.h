#pragma once

#include <functional>

#include "engine/platform/calendar.h"
#include "engine/world/component.h"

namespace vantora {

/// The server's time, by which events begin and end, so that setting the device's clock gains nothing.
class InternetTime : public Component {
 public:
  static void Describe(Type<InternetTime>& type);

  /// Made on demand; it goes with the scene.
  static Ref<InternetTime> Instance();
  /// The first attempt to fetch the time is over.
  static bool Initialized();
  /// The device's time until the server has answered. From then on it advances only while an instance exists, so it
  /// stands still during a mission.
  static UtcTime UTCNow();
  static UtcTime ShanghaiNow();

  void OnStart() override;

 private:
  Routine CoStart();
  Routine CoUpdate();
  void LoadInternetTime(std::function<void()> callback);

  static inline Ref<InternetTime> s_instance;
  static inline UtcTime parseUTC = kMinTime;       ///< The server's last answer.
  static inline UtcTime startTime = kMinTime;      ///< The device's time at that answer.
  static inline UtcTime timeNow = kMinTime;        ///< The device's time at the last update.
  static inline UtcTime lastCheckTime = kMinTime;  ///< The device's time when the last fetch began.
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  bool lastInternetStatusConnected = true;
  bool initialized = false;
  bool gettingTime = false;
};

}  // namespace vantora

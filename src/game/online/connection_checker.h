#pragma once

#include <array>
#include <string>

#include "engine/world/component.h"
#include "engine/world/event.h"

namespace vantora {

/// Decides whether the game is online, by fetching a tiny picture now and then. Without one in the scene the game
/// counts as offline and nothing is synchronised.
class ConnectionChecker : public Component {
 public:
  static void Describe(Type<ConnectionChecker>& type);

  static constexpr float checkPeriod = 15;     ///< Scaled seconds from a good probe to the next.
  static constexpr float maxResponseTime = 5;  ///< And from a failed one.

  static inline Ref<ConnectionChecker> s_instance;
  /// A probe succeeded after one had failed.
  static inline Signal<> InternetReconnected;

  static Ref<ConnectionChecker> Instance() { return s_instance; }
  static bool Connected();
  /// A probe has ended since the scene began or the game was restored.
  static bool FirstTimeChecked();
  /// The device has a network, whatever the last probe said.
  static bool FastCheckOK();

  /// Probes in the next frame, unless a probe is running.
  void CheckConnection();

  void OnCreate() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnDestroy() override;

 private:
  static std::array<std::string, 2> pingAddresses();

  Routine ProbeCR();

  bool hasInternetConnection = true;
  bool finished = true;
  bool firstTimeChecked = false;
  bool lostConnection = false;
  float lastCheckTime = 0;
};

}  // namespace vantora

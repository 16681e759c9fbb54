#pragma once

#include <functional>
#include <map>

#include "engine/physics/physics.h"
#include "engine/world/type.h"

namespace vantora {

/// Writes each callback that it gets into one shared journal, as "object.callback", and then does what a test has
/// asked of it for that callback.
class Probe : public Component {
 public:
  static void Describe(Type<Probe>& type);
  /// The entries since the last call, joined by spaces; only those that contain `filter`.
  static std::string Journal(std::string_view filter = "");
  /// Forgets the journal and every reaction, so that what one test leaves behind reaches no other.
  static void Reset();

  /// By journal entry.
  static inline std::map<std::string, std::function<void(Probe&)>> s_reactions;

  float number = 0;
  Ref<Object> object;
  std::vector<Ref<Probe>> probes;
  Event event;
  int copied = 0;
  int uncopied = 0;

  void Note(const std::string& what);
  void OnPing() { Note("ping"); }
  void OnNumber(float value) { number += value; }

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnAppPause(bool paused) override { Note(paused ? "app-pause" : "app-resume"); }
  void OnAppFocus(bool focused) override { Note(focused ? "app-focus" : "app-unfocus"); }
  void OnTriggerEnter(Collider& other) override { Note("touch-enter"); }
  void OnTriggerExit(Collider& other) override { Note("touch-exit"); }
  void OnContact(const Contact& contact) override { Note("touch-solid"); }
};

}  // namespace vantora

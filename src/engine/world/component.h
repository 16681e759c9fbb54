#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/world/clock.h"
#include "engine/world/object.h"
#include "engine/world/routine.h"

namespace vantora {

class Camera;
class Collider;
struct Contact;
template <class T>
class Type;

/// A piece of behaviour or data on an object. A subclass overrides the callbacks that it needs, says in a static
/// `Describe` what content may set and call, and is registered in its source file with `VANTORA_COMPONENT` (type.h).
class Component : public Referable {
 public:
  /// Orders `OnLateFrame` between classes, lowest first. A subclass hides this to take another place.
  static constexpr int kLateRank = 0;

  Object& GetObject() const { return *m_object; }
  const TypeInfo& GetType() const { return *m_type; }
  const std::string& Name() const { return m_object->Name(); }

  /// Its own switch, which content sets as "enabled".
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool IsRunning() const { return m_running; }

  /// Another component of the same object.
  template <class T>
  Ref<T> Get() const {
    return m_object->Get<T>();
  }

  /// Runs the routine to its first wait and owns it from then on: it ends when this object goes inactive. Refused on
  /// an inactive object. `name` is for `StopRoutines`.
  RoutineHandle StartRoutine(Routine routine, MessageName name = "");
  /// Stops those started under this name, by `StartRoutine` or by a message.
  void StopRoutines(MessageName name);
  void StopAllRoutines();

  /// Calls `action` after `delay` and then every `period` scaled seconds (only once if that is 0). Unlike a routine it
  /// goes on while the object is inactive.
  void StartTimer(float delay, float period, std::function<void()> action);
  void CancelTimers();
  bool HasTimer() const { return m_timer_count > 0; }

  /// Calls a described method directly, even on an inactive object. False if this class has none of that name.
  bool Call(MessageName name, const Argument& argument = {});

  /// When the object is first active, even if this component is disabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Before its first frame.
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  /// Before each physics step.
  virtual void OnPhysicsStep() {}
  virtual void OnDisable() {}
  /// Only if it was created.
  virtual void OnDestroy() {}
  /// The game was minimised (true) or restored (false).
  virtual void OnAppPause(bool paused) {}
  /// The window lost (false) or took back (true) the focus; it may still be in sight.
  virtual void OnAppFocus(bool focused) {}
  virtual void OnAppQuit() {}
  /// A scene has replaced the last one; its objects are created but not started.
  virtual void OnSceneLoaded() {}

  // Contacts reach the collider's object and its body's object, disabled components included.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnContact(const Contact& contact) {}

  /// A renderer of this object is about to be drawn by `camera`.
  virtual void OnAboutToDraw(Camera& camera) {}
  /// A renderer of this object came into the view of some camera, or left that of the last.
  virtual void OnBecameVisible() {}
  virtual void OnBecameHidden() {}

  /// After a copy has received the described fields of `source`: for state that no field holds.
  virtual void OnCopied(const Component& source) {}
  /// After a clip or a script wrote a described field directly.
  virtual void OnFieldsChanged() {}
  /// The object's world pose or layer changed while this runs. Only for classes that call `WatchPose`. It comes once
  /// and then not again until the pose has been read; it must do no more than set a flag.
  virtual void OnMoved() {}
  /// Content checks: says what is wired wrongly, one line for each problem. Runs at baking, on objects that were
  /// loaded but never created.
  virtual void CheckContent(std::vector<std::string>& problems) const {}

 protected:
  void WatchPose() { m_object->m_pose_watched = true; }
  /// Only for recycling a destroyed one (`Type::Recyclable`), which assigns a new one over it: what the engine keeps
  /// of a component is its own business, and is not assigned.
  Component& operator=(const Component&) { return *this; }

 private:
  friend class CallbackList;
  friend class Lifecycle;
  friend class Object;
  friend class RoutineScheduler;
  friend class Timers;

  Object* m_object = nullptr;
  const TypeInfo* m_type = nullptr;
  bool m_enabled = true;
  bool m_running = false;
  bool m_created = false;
  bool m_started = false;
  bool m_start_queued = false;
  bool m_doomed = false;               ///< To be destroyed at the end of this frame.
  bool m_dying = false;                ///< Being destroyed.
  int m_list_slots[3] = {-1, -1, -1};  ///< Its places in the lists of frame, late and physics callbacks.
  int m_routine_count = 0;
  int m_timer_count = 0;
};

/// The first component of this class on an active object of the scene.
template <class T>
Ref<T> FindInScene() {
  for (Object* root : RootObjects()) {
    if (const Ref<T> found = root->GetInTree<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> FindAllInScene() {
  std::vector<Ref<T>> found;
  for (Object* root : RootObjects()) root->CollectInTree(found);
  return found;
}

/// Copies the component's whole object and returns the copy's counterpart of it.
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> CopyOf(const Ref<T>& component) {
  return component->GetObject().Copy()->template Get<T>();
}

}  // namespace vantora

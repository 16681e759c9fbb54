#pragma once

#include <exception>
#include <span>

#include "engine/world/component.h"

// Private to the engine.

namespace vantora {

void ReportFailure(const Referable* where, const std::exception& failure);

/// Runs a callback of the game; what it throws is logged and goes no further.
template <class Action>
void Guard(const Referable* where, Action&& action) {
  try {
    action();
  } catch (const std::exception& failure) {
    ReportFailure(where, failure);
  }
}

/// Makes, switches, starts and destroys objects and components, and calls their callbacks.
///
/// Any callback may change any tree. Two rules keep that safe: callbacks are made from a snapshot, each after a fresh
/// look at the component's state; and memory is only freed in `EndFrame`, when no callback is on the stack.
class Lifecycle {
 public:
  /// Not created until `Activate`.
  static Object& NewObject(std::string name, Object* parent, bool is_template);
  static Component& NewComponent(Object& object, const TypeInfo& type);
  /// For a component that has not been created: no callback follows.
  static void PresetEnabled(Component& component, bool enabled) { component.m_enabled = enabled; }
  static void PresetActive(Object& object, bool active) { object.m_active_self = active; }

  // For a `CopyPool`, which makes destroyed trees into new copies.

  /// Makes a destroyed object as `NewObject` makes one, with the source's name, but not linked: a child is still under
  /// its parent. Its children and components stay, to be renewed too.
  static void Renew(Object& object, const Object& source);
  /// Makes a destroyed component as `NewComponent` makes one; it must be `IsRecyclable`.
  static void Renew(Component& component, bool enabled);
  /// Every component of the tree has a class that can be recycled, and nothing of the engine's still holds it.
  static bool IsRecyclable(const Object& tree);
  /// Frees a tree that is out of the scene, at the end of the frame.
  static void Bury(Object& root);
  /// Frees a template's tree, which no copy made of it needs, at the end of the frame; handles to it read none at once.
  static void BuryTemplate(Object& root);

  /// Brings the activity of these trees into line with their flags, and makes the callbacks that follow from it.
  static void Activate(std::span<const Ref<Object>> roots);
  static void Activate(Object& object, bool whole_tree = false);
  static void Reconcile(Component& component);

  static void Link(Object& object, Object* parent);
  static void Unlink(Object& object);

  static void StartPending();
  static void RunFrameCallbacks();
  static void RunLateCallbacks();
  static void RunPhysicsCallbacks();
  /// Calls every created component on an active object.
  static void ForEachCreated(const std::function<void(Component&)>& action);

  static void DestroyLater(Referable& target, float delay);
  static void DestroyNow(Referable& target);
  /// Also for templates, which game code cannot destroy.
  static void DestroyTrees(std::span<const Ref<Object>> roots);
  static void DestroyScene(bool kept_too);
  static void EndFrame();

 private:
  static void Propagate(Object& object, bool whole_tree);
  static void SetListed(Component& component, bool listed);
  static bool IsDoomed(const Component& component);
  static void CallOnDestroy(Component& component);
  static void DestroyComponent(Component& component);
  static void Expire(Object& object);
};

/// A stretch of a shared stack of components, given back when it goes out of scope. It lets re-entrant code fix a list
/// of receivers without allocating.
class Snapshot {
 public:
  Snapshot() : m_first(s_stack.size()) {}
  ~Snapshot() { s_stack.resize(m_first); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  /// Adds to the innermost snapshot.
  static void Add(Component& component) { s_stack.push_back(&component); }
  static void Add(const Object& object) {
    s_stack.insert(s_stack.end(), object.Components().begin(), object.Components().end());
  }
  static void AddTree(const Object& object, Inactive inactive) {
    if (inactive == Inactive::kSkip && !object.IsActive()) return;
    Add(object);
    for (const Object* child : object.Children()) AddTree(*child, inactive);
  }

  /// Skips those that have been destroyed meanwhile.
  template <class Action>
  void ForEach(Action&& action) const {
    for (std::size_t i = m_first, end = s_stack.size(); i < end; ++i) {
      if (s_stack[i]->IsAlive()) action(*s_stack[i]);
    }
  }

 private:
  static inline std::vector<Component*> s_stack;
  std::size_t m_first;
};

}  // namespace vantora

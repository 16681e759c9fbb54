/*
 * Carries objects and components through creation, activation, start, per-frame callbacks and
 * destruction. A change of state comes in two steps: `Propagate` settles the active flags of a
 * tree and collects the objects that changed in a `Snapshot`, then `Reconcile` sends each
 * component the callbacks that bring it in line. A component that runs for the first time waits in
 * a queue until `StartPending` starts it and puts it in the callback lists. Destroyed things
 * expire at once but stay in the graveyard until `EndFrame` frees them or hands them to their
 * pool, because code on the stack may still be using them.
 */
#include "engine/world/lifecycle.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/world/copy_pool.h"
#include "engine/world/scheduler.h"
#include "engine/world/type.h"

namespace vantora {

/// The components that get one kind of per-frame callback, in order of rank and then of activation. One that leaves
/// makes a hole, so that the list can change while it is being run.
class CallbackList {
 public:
  CallbackList(int slot, bool ranked) : m_slot(slot), m_ranked(ranked) {}

  void Set(Component& component, bool listed) {
    // The component remembers its own index in the list, negative when it is absent, so that
    // joining and leaving need no search.
    int& index = component.m_list_slots[m_slot];
    if (listed == (index >= 0)) return;
    if (listed) {
      index = static_cast<int>(m_entries.size());
      m_entries.push_back(&component);
    } else {
      m_entries[std::exchange(index, -1)] = nullptr;
    }
    m_untidy = true;
  }

  /// Those that join meanwhile wait for the next run.
  template <void (Component::*callback)()>
  void Run() {
    if (std::exchange(m_untidy, false)) Tidy();
    // The count is taken once and entries are read by index, because a callback may append and so
    // move the vector's storage.
    for (std::size_t i = 0, count = m_entries.size(); i < count; ++i) {
      if (Component* component = m_entries[i]) Guard(component, [component] { (component->*callback)(); });
    }
  }

 private:
  void Tidy() {
    std::erase(m_entries, nullptr);
    if (m_ranked) {
      // Nearly sorted already, and unlike std::stable_sort this does not allocate.
      const auto rank = [](const Component* component) { return component->GetType().late_rank; };
      for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry == m_entries.begin() || rank(entry[-1]) <= rank(*entry)) continue;
        // Moves the entry behind those of equal rank, which keeps the order of activation: ranks
        // 0, 0, 2, 1 become 0, 0, 1, 2.
        std::rotate(std::ranges::upper_bound(m_entries.begin(), entry, rank(*entry), {}, rank), entry, entry + 1);
      }
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_entries[i]->m_list_slots[m_slot] = static_cast<int>(i);
  }

  std::vector<Component*> m_entries;
  int m_slot;
  bool m_ranked;
  bool m_untidy = false;
};

namespace {

struct Doom {
  Ref<Referable> target;
  double time;
};

std::vector<Object*> s_roots;
CallbackList s_frame_list(0, false);
CallbackList s_late_list(1, true);
CallbackList s_physics_list(2, false);
std::vector<Ref<Component>> s_unstarted;
std::vector<Doom> s_doomed;

// Never freed as a whole: at exit, the engine's other parts may be gone before it.
std::vector<std::unique_ptr<Referable>>& Graveyard() {
  static auto* graveyard = new std::vector<std::unique_ptr<Referable>>;
  return *graveyard;
}

}  // namespace

const std::vector<Object*>& RootObjects() { return s_roots; }

void ReportFailure(const Referable* where, const std::exception& failure) {
  if (const auto* component = dynamic_cast<const Component*>(where)) {
    LogError("{}:{}: {}", component->GetObject().Path(), component->GetType().name, failure.what());
  } else if (const auto* object = dynamic_cast<const Object*>(where)) {
    LogError("{}: {}", object->Path(), failure.what());
  } else {
    LogError("{}", failure.what());
  }
}

Object& Lifecycle::NewObject(std::string name, Object* parent, bool is_template) {
  auto* object = new Object;
  object->m_name = std::move(name);
  object->m_template = is_template;
  Link(*object, parent);
  return *object;
}

// Leaves the links and the object's own active flag to the caller, and clears the pool, so a pool
// has to set itself again afterwards.
void Lifecycle::Renew(Object& object, const Object& source) {
  object.Revive();
  object.m_name = source.m_name;
  object.m_template = object.m_kept = object.m_doomed = object.m_dying = false;
  object.m_active = object.m_pose_watched = false;
  object.m_pose_stale = true;
  object.m_pool = nullptr;
}

// List slots and the routine and timer counts are not reset here; `IsRecyclable` must have found
// them unused.
void Lifecycle::Renew(Component& component, bool enabled) {
  component.m_type->recycle(component);
  component.Revive();
  component.m_enabled = enabled;
  component.m_running = component.m_created = component.m_started = component.m_start_queued = false;
  component.m_doomed = component.m_dying = false;
}

bool Lifecycle::IsRecyclable(const Object& tree) {
  for (const Component* component : tree.m_components) {
    const bool listed = std::ranges::any_of(component->m_list_slots, [](int slot) { return slot >= 0; });
    if (!component->m_type->recycle || component->m_running || component->m_created || listed ||
        component->m_routine_count != 0 || component->m_timer_count != 0) {
      return false;
    }
  }
  return std::ranges::all_of(tree.m_children, [](const Object* child) { return IsRecyclable(*child); });
}

void Lifecycle::Bury(Object& root) { Graveyard().emplace_back(&root); }

// No callbacks are sent: `Propagate` keeps a template inactive, so its components were never
// created.
void Lifecycle::BuryTemplate(Object& root) {
  Expire(root);
  Graveyard().emplace_back(&root);
}

Component& Lifecycle::NewComponent(Object& object, const TypeInfo& type) {
  if (!type.create) throw std::logic_error(fmt::format("{} is not a component that can be made", type.name));
  Component* component = object.m_components.emplace_back(type.create());
  component->m_object = &object;
  component->m_type = &type;
  return *component;
}

void Lifecycle::Link(Object& object, Object* parent) {
  object.m_parent = parent;
  // A template without a parent joins no list, so nothing that walks the scene's roots comes
  // across it.
  if (parent || !object.m_template) (parent ? parent->m_children : s_roots).push_back(&object);
}

void Lifecycle::Unlink(Object& object) {
  std::erase(object.m_parent ? object.m_parent->m_children : s_roots, &object);
  object.m_parent = nullptr;
}

void Lifecycle::Propagate(Object& object, bool whole_tree) {
  const bool active =
      object.m_active_self && !object.m_template && !object.m_dying && (!object.m_parent || object.m_parent->m_active);
  if (active != object.m_active) {
    object.m_active = active;
    Snapshot::Add(object);
    if (!active) {
      for (Component* component : object.m_components) RoutineScheduler::StopAll(*component);
    }
  } else if (!whole_tree) {
    // The children depend on this object only through its active flag, so while that is unchanged
    // they need no visit. With `whole_tree` they get one regardless.
    return;
  }
  for (Object* child : object.m_children) Propagate(*child, whole_tree);
}

void Lifecycle::Activate(std::span<const Ref<Object>> roots) {
  const Snapshot changed;
  for (Object* root : roots) {
    if (root) Propagate(*root, false);
  }
  // Callbacks wait until all flags are settled, since one may change the tree.
  changed.ForEach(Reconcile);
}

void Lifecycle::Activate(Object& object, bool whole_tree) {
  const Snapshot changed;
  Propagate(object, whole_tree);
  changed.ForEach(Reconcile);
}

// Compares what the component should be with what it was last told, so calling it again without a
// change does nothing. Each flag is set before its callback runs: if `OnCreate` or `OnEnable`
// leads back here, nothing is sent twice. Whether it runs is worked out only after `OnCreate`,
// which may have deactivated or destroyed its object.
void Lifecycle::Reconcile(Component& component) {
  const auto on_active_object = [&] { return component.m_object->m_active && !component.m_dying; };
  if (on_active_object() && !std::exchange(component.m_created, true)) Guard(&component, [&] { component.OnCreate(); });

  const bool running = on_active_object() && component.m_enabled;
  if (running == std::exchange(component.m_running, running)) return;
  // One not yet started stays out of the lists, so that `OnFrame` cannot come before `OnStart`.
  if (component.m_started) {
    SetListed(component, running);
  } else if (running && !std::exchange(component.m_start_queued, true)) {
    s_unstarted.push_back(&component);
  }
  Guard(&component, [&] {
    if (running) {
      component.OnEnable();
    } else {
      component.OnDisable();
    }
  });
}

void Lifecycle::SetListed(Component& component, bool listed) {
  const TypeInfo& type = *component.m_type;
  if (type.has_frame) s_frame_list.Set(component, listed);
  if (type.has_late_frame) s_late_list.Set(component, listed);
  if (type.has_physics_step) s_physics_list.Set(component, listed);
}

bool Lifecycle::IsDoomed(const Component& component) {
  for (const Object* object = component.m_object; object; object = object->m_parent) {
    if (object->m_doomed) return true;
  }
  return component.m_doomed;
}

void Lifecycle::StartPending() {
  std::size_t held = 0;
  // Goes by index because `OnStart` may activate more components, which join the end of the queue
  // and are started in this same pass. Those held back move to the front: of doomed A, live B and
  // doomed C, A and C take the first two places and the rest is cut.
  for (std::size_t i = 0; i < s_unstarted.size(); ++i) {
    Component* component = s_unstarted[i];
    if (!component) continue;
    if (component->m_running && IsDoomed(*component)) {
      // It stays queued, because it may yet be moved out of the doomed tree.
      s_unstarted[held++] = component;
      continue;
    }
    component->m_start_queued = false;
    // Stopped before it could start; the next time it runs, `Reconcile` queues it again.
    if (!component->m_running) continue;
    component->m_started = true;
    SetListed(*component, true);
    if (component->m_type->has_start) Guard(component, [component] { component->OnStart(); });
  }
  s_unstarted.resize(held);
}

void Lifecycle::RunFrameCallbacks() { s_frame_list.Run<&Component::OnFrame>(); }

void Lifecycle::RunLateCallbacks() { s_late_list.Run<&Component::OnLateFrame>(); }

void Lifecycle::RunPhysicsCallbacks() { s_physics_list.Run<&Component::OnPhysicsStep>(); }

void Lifecycle::ForEachCreated(const std::function<void(Component&)>& action) {
  const Snapshot all;
  for (const Object* root : s_roots) Snapshot::AddTree(*root, Inactive::kSkip);
  all.ForEach([&](Component& component) {
    // An earlier callback may have deactivated it since the list was taken.
    if (component.m_created && component.m_object->m_active) Guard(&component, [&] { action(component); });
  });
}

void Lifecycle::DestroyLater(Referable& target, float delay) {
  s_doomed.push_back({&target, Clock::PreciseNow() + delay});
  if (delay > 0) return;
  // Marked only when no delay is asked for: `StartPending` then holds back the start of its
  // components. A template is left unmarked, as `DestroyNow` refuses it.
  if (auto* object = dynamic_cast<Object*>(&target)) object->m_doomed = !object->m_template;
  if (auto* component = dynamic_cast<Component*>(&target)) component->m_doomed = true;
}

void Lifecycle::DestroyNow(Referable& target) {
  if (!target.IsAlive()) return;
  if (auto* object = dynamic_cast<Object*>(&target)) {
    if (object->m_template) return LogWarning("{}: a template cannot be destroyed", object->Path());
    const Ref<Object> root[] = {object};  // Not a vector: objects die in flight, which should not allocate.
    DestroyTrees(root);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    DestroyComponent(*component);
  } else if (auto* asset = dynamic_cast<Asset*>(&target)) {
    if (auto owned = Resources::Disown(*asset)) {
      owned->Expire();
      Graveyard().push_back(std::move(owned));
    }
  }
}

void Lifecycle::CallOnDestroy(Component& component) {
  component.m_dying = true;
  // Only a component that got `OnCreate` gets `OnDestroy`, and the cleared flag keeps it to one.
  if (std::exchange(component.m_created, false)) Guard(&component, [&] { component.OnDestroy(); });
}

void Lifecycle::DestroyComponent(Component& component) {
  if (std::exchange(component.m_dying, true)) return;
  RoutineScheduler::StopAll(component);
  // Now dying, it counts as not running, so this sends `OnDisable` if it was running.
  Reconcile(component);
  CallOnDestroy(component);
  // Its callbacks may have destroyed the whole object, which then frees it.
  if (!component.IsAlive()) return;
  std::erase(component.m_object->m_components, &component);
  component.Expire();
  Graveyard().emplace_back(&component);
}

void Lifecycle::DestroyTrees(std::span<const Ref<Object>> roots) {
  // The dying flag makes `Propagate` take these trees as inactive, so their components are
  // disabled before the first `OnDestroy`.
  for (Object* root : roots) root->m_dying = true;
  Activate(roots);

  const Snapshot members;
  for (const Object* root : roots) {
    if (root) Snapshot::AddTree(*root, Inactive::kInclude);
  }
  members.ForEach([](Component& component) {
    // An earlier callback may have moved it to safety.
    for (const Object* object = component.m_object; object; object = object->m_parent) {
      if (!object->m_dying) continue;
      Reconcile(component);
      return CallOnDestroy(component);
    }
  });

  for (Object* root : roots) {
    // A callback may have destroyed this root itself; its reference is then empty and it is buried
    // already.
    if (!root) continue;
    Unlink(*root);
    Expire(*root);
    Graveyard().emplace_back(root);
  }
}

void Lifecycle::Expire(Object& object) {
  object.m_dying = true;
  object.Expire();
  for (Component* component : object.m_components) component->Expire();
  for (Object* child : object.m_children) Expire(*child);
}

void Lifecycle::DestroyScene(bool kept_too) {
  // What the dying objects spawn goes too, but a spawner that spawns itself must not hang the load.
  constexpr int kMostPasses = 8;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    std::vector<Ref<Object>> roots;
    for (Object* root : s_roots) {
      if (kept_too || !root->m_kept) roots.push_back(root);
    }
    if (roots.empty()) return;
    DestroyTrees(roots);
  }
}

void Lifecycle::EndFrame() {
  for (std::size_t i = 0; i < s_doomed.size(); ++i) {
    // A copy, because destroying may doom more and move the vector. What is added is reached by
    // this same loop, and goes now if it is due.
    const Doom doom = s_doomed[i];
    if (doom.target && doom.time <= Clock::PreciseNow()) {
      // Cleared first, so that the entry is dropped even if `DestroyNow` refuses, as for a
      // template.
      s_doomed[i].target = nullptr;
      DestroyNow(*doom.target);
    }
  }
  std::erase_if(s_doomed, [](const Doom& doom) { return !doom.target; });

  // A destructor may bury more, such as the assets that its component made.
  while (!Graveyard().empty()) {
    std::unique_ptr<Referable> last = std::move(Graveyard().back());
    Graveyard().pop_back();
    // Only now, when nothing on the stack can still hold it, may a pool make it into a new copy.
    auto* object = dynamic_cast<Object*>(last.get());
    // Once kept, the tree belongs to the pool; otherwise it is freed as `last` goes out of scope.
    if (object && object->m_pool && object->m_pool->Keep(*object)) static_cast<void>(last.release());
  }
}

}  // namespace vantora

#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/world/object.h"

namespace vantora {

/// Runs `action`; what it throws is logged, with the path of `where` if that is an object or component.
void RunGuarded(const Referable* where, const std::function<void()>& action);

/// Something that code listens to. A listener goes with its owner, so it may capture `this`.
template <class... Args>
class Signal {
 public:
  /// Without an owner the listener stays for good.
  void Listen(const Referable* owner, std::function<void(Args...)> action) {
    std::erase_if(m_listeners, [](const Listener& listener) { return listener.owned && !listener.owner; });
    m_listeners.push_back({owner, owner != nullptr, std::move(action)});
  }
  /// Removes all of that owner's listeners.
  void Forget(const Referable* owner) {
    std::erase_if(m_listeners, [owner](const Listener& listener) { return listener.owner == owner; });
  }
  void Clear() { m_listeners.clear(); }

  /// Reaches those who were listening when the call began.
  void Raise(Args... args) const {
    for (const Listener& listener : std::vector(m_listeners)) {
      if (listener.owned && !listener.owner) continue;
      RunGuarded(listener.owner, [&] { listener.action(args...); });
    }
  }

 private:
  struct Listener {
    Ref<const Referable> owner;
    bool owned;
    std::function<void(Args...)> action;
  };

  std::vector<Listener> m_listeners;
};

/// A call of a described method that content has wired up. It is a plain call, so it reaches an inactive target.
/// Content writes "Target:Class.Method", or {"call": "Target:Class.Method", "argument": 3} where the argument is a
/// number, a boolean, a text or {"ref": "Target"}. Without ":Class" the first component with that method is taken.
struct Binding {
  void Call() const;

  Ref<Component> target;
  std::string method;
  std::variant<std::monostate, double, std::string, Ref<Referable>> argument;
};

/// A signal that content can bind calls to as well; it writes one binding or a list of them.
class Event : public Signal<> {
 public:
  /// The bindings first, then the listeners.
  void Raise() const;

  std::vector<Binding> bindings;
};

}  // namespace vantora

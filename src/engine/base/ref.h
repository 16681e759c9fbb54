#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace vantora {

/// Thrown on using a `Ref` that is none. The engine catches it at the callback or routine and logs it.
class NoneError : public std::runtime_error {
 public:
  NoneError() : std::runtime_error("used a reference that is none") {}
};

/// Anything that a `Ref` can point to: objects, components and assets. Any thread may make and destroy one, but it and
/// the handles to it belong to one thread at a time.
class Referable {
 public:
  Referable();
  virtual ~Referable();
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;

  /// False once it has been destroyed. Its memory may stay until the end of the frame.
  bool IsAlive() const { return m_life != &s_never; }

 protected:
  /// Makes every `Ref` to this read as none.
  void Expire();
  /// Makes an expired one alive again, as a new target: the handles that it had before stay none.
  void Revive();

 private:
  template <class T>
  friend class Ref;

  [[noreturn]] static void ThrowNone();

  /// A counter that outlives this and moves on when it expires; a `Ref` holds while its copy is equal.
  const std::uint64_t* m_life;
  static constexpr std::uint64_t s_never = 1;
};

/// A weak handle: it reads as none once its target is destroyed, and `->` then throws instead of dangling.
/// It converts to and from a plain pointer. Holding, testing and following one needs only a forward declaration.
template <class T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (!target || !target->IsAlive()) return;
    m_target = target;
    m_life = static_cast<const Referable*>(target)->m_life;
    m_generation = *m_life;
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return *m_life == m_generation ? m_target : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const {
    if (*m_life != m_generation) Referable::ThrowNone();
    return m_target;
  }
  T& operator*() const { return *operator->(); }

  /// The same target as a subclass; none if it is not one.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

 private:
  T* m_target = nullptr;
  const std::uint64_t* m_life = &Referable::s_never;
  std::uint64_t m_generation = 0;
};

}  // namespace vantora

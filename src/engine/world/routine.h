#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vantora {

class Routine;

/// What a routine can `co_await`, besides another routine. Each of them ends in a later frame, except `EndOfFrame`.
struct NextFrame {};
struct EndOfFrame {};
/// In scaled time, so it stands still while the game is paused.
struct Seconds {
  constexpr explicit Seconds(float length) : value(length) {}
  float value;
};

/// Names a started routine, to wait for it or stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t serial) : m_serial(serial) {}

  bool IsRunning() const;
  void Stop() const;

 private:
  std::uint64_t m_serial = 0;
};

/// A sequence that spans frames, written as a coroutine and run by `Component::StartRoutine`.
///
///     co_await NextFrame();   co_await Seconds(2);   co_await EndOfFrame();
///     co_await FadeCR(1);                       // starts it on the same owner and waits for its end
///     co_await other->StartRoutine(FadeCR(1));  // the same on another owner
///
/// Take parameters by value. A routine that is a method of a component ends by itself once that component is
/// destroyed, whoever runs it. A routine that is stopped never resumes, but its locals are destroyed properly.
/// GCC 12 mishandles temporaries with destructors (strings, lambdas with captures) inside a `co_await` expression:
/// give those a name on the line before.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  explicit Routine(Frame frame) : m_frame(frame) {}
  Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, nullptr)) {}
  ~Routine() {
    if (m_frame) m_frame.destroy();
  }

  /// Hands the unstarted coroutine to the scheduler.
  Frame Release() { return std::exchange(m_frame, nullptr); }

 private:
  Frame m_frame;
};

class Referable;

struct Routine::promise_type {
  enum class Wait { kFrame, kSeconds, kEndOfFrame, kRoutine };

  // A method's frame is allocated with the method's own arguments, its object first. That is how the routine learns
  // whose method it is; GCC 12 does not reliably tell the promise's constructor.
  template <class Self, class... Args>
  requires std::is_convertible_v<Self*, const Referable*>
  [[gnu::always_inline]] static void* operator new(std::size_t size, Self& self, Args&...) {
    return Allocate(size, &self);
  }
  static void* operator new(std::size_t size) { return Allocate(size, nullptr); }
  static void operator delete(void* memory, std::size_t size);

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { throw; }

  std::suspend_always await_transform(NextFrame) { return Suspend(Wait::kFrame); }
  std::suspend_always await_transform(EndOfFrame) { return Suspend(Wait::kEndOfFrame); }
  std::suspend_always await_transform(Seconds length) {
    seconds = length.value;
    return Suspend(Wait::kSeconds);
  }
  std::suspend_always await_transform(RoutineHandle other) {
    awaited = other;
    return Suspend(Wait::kRoutine);
  }
  std::suspend_always await_transform(Routine&& child);

  Wait wait = Wait::kFrame;
  float seconds = 0;
  RoutineHandle awaited;
  const Referable* subject = nullptr;  ///< Whose method this is; only good until the routine is started.

 private:
  static void* Allocate(std::size_t size, const Referable* subject);
  std::suspend_always Suspend(Wait kind) {
    wait = kind;
    return {};
  }
};

}  // namespace vantora

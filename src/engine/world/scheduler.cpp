#include "engine/world/scheduler.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/world/lifecycle.h"

namespace vantora {
namespace {

using Wait = Routine::promise_type::Wait;

struct Task {
  Routine::Frame frame;
  Component* owner;  ///< Null once it has ended or been stopped.
  std::uint64_t serial;
  std::uint64_t name;
  Ref<const Referable> subject;
  bool executing = false;
  Wait wait = Wait::kFrame;
  std::int64_t wait_frame = 0;
  double wake_time = 0;
};

/// In order of serial. Only `ResumeDue` removes entries, so an index holds while routines run.
std::vector<Task> s_tasks;
bool s_tasks_ended = false;
std::uint64_t s_last_serial = 0;
Component* s_current_owner = nullptr;
const Referable* s_new_subject = nullptr;

std::optional<std::size_t> FindRunning(std::uint64_t serial) {
  const auto task = std::ranges::lower_bound(s_tasks, serial, {}, &Task::serial);
  if (task == s_tasks.end() || task->serial != serial || !task->owner) return std::nullopt;
  return task - s_tasks.begin();
}

bool IsDue(const Task& task) {
  if (task.wait_frame == Clock::FrameCount()) return false;
  switch (task.wait) {
    case Wait::kFrame: return true;
    case Wait::kSeconds: return !(task.wake_time > Clock::PreciseNow());
    case Wait::kRoutine: return !task.frame.promise().awaited.IsRunning();
    case Wait::kEndOfFrame: break;
  }
  return false;
}

/// Keeps the memory of ended routines for the next of about the same size. Where it has none, it takes room for
/// several at once: a flight that runs more of a kind at once than ever before then grows it in a few frames, not in
/// one frame for each.
class FramePool {
 public:
  void* Take(std::size_t size) {
    if (!IsPooled(size)) return ::operator new(size);
    Block*& first = m_unused[size / kGrain];
    if (!first) Grow(first, (size / kGrain + 1) * kGrain);
    return std::exchange(first, first->next);
  }

  void Give(void* memory, std::size_t size) {
    if (!IsPooled(size)) return ::operator delete(memory);
    Block*& first = m_unused[size / kGrain];
    first = new (memory) Block{first};
  }

 private:
  struct Block {
    Block* next;
  };
  static constexpr std::size_t kGrain = 64;
  static constexpr std::size_t kBatch = 16 * 1024;

  /// The room is never given back, as none of the pool's is.
  static void Grow(Block*& first, std::size_t block_size) {
    const std::size_t count = std::max<std::size_t>(1, kBatch / block_size);
    const std::size_t bytes = count * block_size;
    auto* room = static_cast<std::byte*>(::operator new(bytes));
    for (std::size_t i = count; i-- > 0;) first = new (room + i * block_size) Block{first};
  }

  bool IsPooled(std::size_t size) const {
#ifdef __SANITIZE_ADDRESS__
    return false;  // Reuse would hide a use of an ended routine.
#else
    return size / kGrain < m_unused.size();
#endif
  }

  std::array<Block*, 64> m_unused = {};
};

FramePool s_frames;

struct Timer {
  Ref<Component> owner;  ///< None once it is cancelled.
  double due;
  float period;
  std::function<void()> action;
};

std::vector<Timer> s_timers;

}  // namespace

void* Routine::promise_type::Allocate(std::size_t size, const Referable* subject) {
  s_new_subject = subject;
  return s_frames.Take(size);
}

void Routine::promise_type::operator delete(void* memory, std::size_t size) { s_frames.Give(memory, size); }

Routine Routine::promise_type::get_return_object() {
  subject = std::exchange(s_new_subject, nullptr);
  return Routine(Frame::from_promise(*this));
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
  return await_transform(s_current_owner->StartRoutine(std::move(child)));
}

bool RoutineHandle::IsRunning() const { return FindRunning(m_serial).has_value(); }

void RoutineHandle::Stop() const {
  if (const auto index = FindRunning(m_serial)) RoutineScheduler::Stop(*index);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::uint64_t name) {
  if (!owner.GetObject().IsActive() || owner.m_dying) return {};
  const Routine::Frame frame = routine.Release();
  const Referable* subject = frame.promise().subject;
  const std::uint64_t serial = ++s_last_serial;
  s_tasks.push_back({frame, &owner, serial, name, subject ? subject : &owner});
  ++owner.m_routine_count;
  Resume(s_tasks.size() - 1);
  return RoutineHandle(serial);
}

void RoutineScheduler::StopAll(Component& owner, std::optional<std::uint64_t> name) {
  for (std::size_t i = 0; i < s_tasks.size() && owner.m_routine_count > 0; ++i) {
    if (s_tasks[i].owner == &owner && (!name || s_tasks[i].name == *name)) Stop(i);
  }
}

void RoutineScheduler::Stop(std::size_t index) {
  Task& task = s_tasks[index];
  if (task.owner) --std::exchange(task.owner, nullptr)->m_routine_count;
  s_tasks_ended = true;
  // One that stops itself runs on to its next wait; `Resume` then frees it.
  if (!task.executing) std::exchange(task.frame, nullptr).destroy();
}

void RoutineScheduler::Resume(std::size_t index) {
  if (!s_tasks[index].subject) return Stop(index);
  const Routine::Frame frame = s_tasks[index].frame;
  Component* const outer_owner = std::exchange(s_current_owner, s_tasks[index].owner);
  s_tasks[index].executing = true;
  bool failed = true;
  Guard(s_current_owner, [&] {
    frame.resume();
    failed = false;
  });
  s_current_owner = outer_owner;

  Task& task = s_tasks[index];
  task.executing = false;
  if (failed || frame.done() || !task.owner) return Stop(index);
  task.wait = frame.promise().wait;
  task.wait_frame = Clock::FrameCount();
  task.wake_time = Clock::PreciseNow() + frame.promise().seconds;
}

void RoutineScheduler::ResumeDue() {
  if (std::exchange(s_tasks_ended, false)) std::erase_if(s_tasks, [](const Task& task) { return !task.owner; });
  for (std::size_t i = 0, count = s_tasks.size(); i < count; ++i) {
    if (s_tasks[i].owner && IsDue(s_tasks[i])) Resume(i);
  }
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  for (std::size_t i = 0, count = s_tasks.size(); i < count; ++i) {
    if (s_tasks[i].wait == Wait::kEndOfFrame && s_tasks[i].owner) Resume(i);
  }
}

void Timers::Start(Component& owner, float delay, float period, std::function<void()> action) {
  s_timers.push_back({&owner, Clock::PreciseNow() + delay, period, std::move(action)});
  ++owner.m_timer_count;
}

void Timers::Cancel(Component& owner) {
  if (std::exchange(owner.m_timer_count, 0) == 0) return;
  for (Timer& timer : s_timers) {
    if (timer.owner == &owner) timer.owner = nullptr;
  }
}

void Timers::FireDue() {
  // A timer that is faster than the frames catches up, but a tiny period must not stall the game.
  constexpr int kMostTicks = 32;
  const double now = Clock::PreciseNow();
  for (std::size_t i = 0, count = s_timers.size(); i < count; ++i) {
    for (int tick = 1; s_timers[i].owner && s_timers[i].due <= now; ++tick) {
      Timer& timer = s_timers[i];
      Component* const owner = timer.owner;
      timer.due = (tick < kMostTicks ? timer.due : now) + timer.period;
      if (!(timer.due > now || tick < kMostTicks) || !(timer.period > 0)) {
        timer.owner = nullptr;
        --owner->m_timer_count;
      }
      // The action may start timers, which moves the list.
      std::function<void()> action = std::move(timer.action);
      Guard(owner, action);
      s_timers[i].action = std::move(action);
    }
  }
  std::erase_if(s_timers, [](const Timer& timer) { return !timer.owner; });
}

}  // namespace vantora

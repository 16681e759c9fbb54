#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace vantora {

/// An answer that a routine waits for. It is its own callback, and copies share the answer, so one that arrives after
/// the routine was stopped does no harm.
///
///     const Pending<int> count;
///     ParseDBAdapter::GetDBObjectsCount(query, count);
///     while (!count.Ready()) co_await NextFrame();
template <class Answer = bool>
class Pending {
 public:
  template <class... Parts>
  void operator()(Parts&&... parts) const {
    m_answer->emplace(std::forward<Parts>(parts)...);
  }

  bool Ready() const { return m_answer->has_value(); }
  Answer& operator*() const { return m_answer->value(); }
  Answer* operator->() const { return &m_answer->value(); }

 private:
  std::shared_ptr<std::optional<Answer>> m_answer = std::make_shared<std::optional<Answer>>();
};

}  // namespace vantora

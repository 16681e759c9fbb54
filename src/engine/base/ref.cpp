#include "engine/base/ref.h"

#include <deque>
#include <mutex>
#include <vector>

namespace vantora {
namespace {

/// Assets are made and dropped on other threads too, such as the baker's jobs reading models, so the table is locked.
/// A counter stays where it is once made, so handles read it without the lock.
struct LifeTable {
  std::mutex lock;
  std::deque<std::uint64_t> counters;
  std::vector<std::uint64_t*> unused;
};

// Never freed: handles in static storage may be read while the program exits.
LifeTable& Lives() {
  static auto* table = new LifeTable;
  return *table;
}

const std::uint64_t* NewLife() {
  LifeTable& lives = Lives();
  const std::lock_guard locked(lives.lock);
  if (lives.unused.empty()) return &lives.counters.emplace_back(1);
  std::uint64_t* life = lives.unused.back();
  lives.unused.pop_back();
  return life;
}

}  // namespace

Referable::Referable() : m_life(NewLife()) {}

void Referable::Revive() {
  if (!IsAlive()) m_life = NewLife();
}

Referable::~Referable() { Expire(); }

void Referable::Expire() {
  if (!IsAlive()) return;
  auto* counter = const_cast<std::uint64_t*>(m_life);
  LifeTable& lives = Lives();
  const std::lock_guard locked(lives.lock);
  // Moved on before it is offered again, or a handle to this would hold for the next object to take it.
  ++*counter;
  lives.unused.push_back(counter);
  m_life = &s_never;
}

void Referable::ThrowNone() { throw NoneError(); }

}  // namespace vantora

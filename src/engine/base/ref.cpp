#include "engine/base/ref.h"

#include <deque>
#include <vector>

namespace vantora {
namespace {

struct LifeTable {
  std::deque<std::uint64_t> counters;
  std::vector<std::uint64_t*> unused;
};

// Never freed: handles in static storage may be read while the program exits.
LifeTable& Lives() {
  static auto* table = new LifeTable;
  return *table;
}

}  // namespace

namespace {

const std::uint64_t* NewLife() {
  LifeTable& lives = Lives();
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
  ++*counter;
  Lives().unused.push_back(counter);
  m_life = &s_never;
}

void Referable::ThrowNone() { throw NoneError(); }

}  // namespace vantora

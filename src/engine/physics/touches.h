#pragma once

#include "engine/physics/collider_proxy.h"

// Private to the engine.

namespace vantora {

/// Which colliders touch. Comparing one step's pairs with the last's tells what has begun, goes on and has ended.
class Touches {
 public:
  Touches();

  void AddOverlap(ColliderProxy& a, ColliderProxy& b) { Add(a, b, true, {}); }
  /// `contact` is as `a` sees it.
  void AddContact(ColliderProxy& a, ColliderProxy& b, const Contact& contact) { Add(a, b, false, contact); }
  /// Makes the callbacks for this step's pairs, and begins the next step's.
  void Report();

 private:
  struct Pair {
    std::pair<std::uint64_t, std::uint64_t> key;
    Ref<Collider> first;
    Ref<Collider> second;
    bool overlap;
    Contact contact;  ///< As the first sees it.
  };

  void Add(ColliderProxy& a, ColliderProxy& b, bool overlap, Contact contact);

  std::vector<Pair> m_last;
  std::vector<Pair> m_present;
};

}  // namespace vantora

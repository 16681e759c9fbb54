#pragma once

#include <array>

#include "engine/base/ref.h"

namespace vantora {

class bullet;

/// The homing bullets that are after one target, so that they can be told when it goes away.
class FollowingBullets {
 public:
  /// An eleventh is not recorded.
  void Add(bullet* follower);
  void Remove(const bullet* follower);
  void Forget() { m_slots = {}; }
  /// Each one looks for another target, or flies straight on.
  void Release();

 private:
  std::array<Ref<bullet>, 10> m_slots;
};

}  // namespace vantora

/*
 * Keeps bullets in ten fixed slots, where null marks a free one: Add takes the first free slot,
 * and Release redirects all that are held.
 */
#include "game/enemies/following_bullets.h"

#include <algorithm>
#include <utility>

#include "game/combat/bullet.h"

namespace vantora {

void FollowingBullets::Add(bullet* follower) {
  const auto free = std::ranges::find(m_slots, nullptr, &Ref<bullet>::Get);
  if (free != m_slots.end()) *free = follower;
}

void FollowingBullets::Remove(const bullet* follower) {
  const auto slot = std::ranges::find(m_slots, follower, &Ref<bullet>::Get);
  if (slot != m_slots.end()) *slot = nullptr;
}

void FollowingBullets::Release() {
  // The slots are emptied first, so a bullet that calls Add or Remove while being redirected does
  // not disturb this loop.
  for (bullet* follower : std::exchange(m_slots, {})) {
    if (!follower) continue;
    if (follower->follow_next) {
      follower->AssignEnemyToFollow();
    } else {
      follower->SetEnemyToFollow(nullptr);
    }
  }
}

}  // namespace vantora

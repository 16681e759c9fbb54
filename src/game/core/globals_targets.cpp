/*
 * Keeps the table of live targets that weapons aim at, and answers who can be aimed at: a random
 * one, the nearest on the ground, or those in range. `AddEnemy` hands out a slot index, which
 * `RemoveEnemy` takes back. Both go through `Count`, which keeps the totals for each kind in step
 * with the table. The queries use these totals to draw a random number and to let `Walk` stop
 * early.
 */
#include "game/core/globals.h"

#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {

namespace {

using enum eActiveEnemyType;
using Slot = globals::ActiveEnemyInfo;

/// Calls `visit` on the first `count` live targets of a kind, in slot order, for as long as it answers true.
template <class Visit>
void Walk(std::span<const Slot> slots, eActiveEnemyType kind, int count, Visit visit) {
  for (auto slot = slots.begin(); slot != slots.end() && count > 0; ++slot) {
    // A side kind matches any slot of that side; another kind matches only slots added with
    // exactly that kind.
    const bool is_side = kind == (slot->IsPlayerSide() ? AET_PLAYER_ALL : AET_ENEMY_ALL);
    if (!slot->m_enemy_trans || !(is_side || slot->m_enemy_type == kind)) continue;
    if (!visit(*slot)) return;
    // The total may still include a target that was destroyed without being removed. The count
    // then never reaches 0, and the end of the table stops the walk.
    --count;
  }
}

// A slot without a camera collider is never on screen, which lets `PickOnScreenEnemy` return the
// collider unchecked. The margin applies to height alone: a y of 0.03 is out and 0.06 is in. A z
// of 0 or less lies behind the camera.
bool IsOnScreen(const Slot& slot) {
  constexpr float kMargin = 0.05f;
  if (!slot.m_camera_collider_trans || !camera_movement::s_camera) return false;
  const Vec3 point = camera_movement::s_camera->WorldToViewport(slot.m_enemy_trans->Position());
  return point.z > 0 && point.x > 0 && point.x < 1 && point.y > kMargin && point.y < 1 - kMargin;
}

/// As it looks from the camera, whatever the height of `point`.
bool SeemsNearPlayer(Vec3 point, float range) {
  // The sight line is followed from the camera through the point to the player's plane, and the
  // distance is measured there. A line that misses the plane counts as not near.
  const Ray sight(camera_movement::s_camera_pos, point - camera_movement::s_camera_pos);
  float distance = 0;
  return player_controller::s_player_plane.Cast(sight, distance) &&
         DistanceSq(sight.At(distance), player_controller::s_player_pos) < Square(range);
}

}  // namespace

// A slot counts in three totals: an enemy-side slot of `AET_ENEMY_GROUND` changes that kind,
// `AET_ENEMY_ALL` and `AET_ALL`. `m_counted` makes repeated calls harmless. Call it before the
// slot is overwritten, since it reads the old kind and side.
void globals::Count(ActiveEnemyInfo& slot, bool counted) {
  if (std::exchange(slot.m_counted, counted) == counted) return;
  for (const eActiveEnemyType kind :
       {slot.m_enemy_type, slot.IsPlayerSide() ? AET_PLAYER_ALL : AET_ENEMY_ALL, AET_ALL}) {
    m_enemies_count.at(Ordinal(kind)) += counted ? 1 : -1;
  }
}

int globals::AddEnemy(Ref<Object> target, Ref<destroyable> damageable, Ref<Object> hit_proxy, eActiveEnemyType kind) {
  for (int index = 0; index < kMaxEnemies; ++index) {
    ActiveEnemyInfo& slot = m_enemies[index];
    if (slot.m_enemy_trans) continue;
    // Its last target may have been destroyed without being removed.
    Count(slot, false);
    slot = {target, damageable, hit_proxy, kind};
    Count(slot, true);
    return index;
  }
  // The table is full. `RemoveEnemy` ignores -1, so a caller may pass it back unchecked.
  return -1;
}

void globals::RemoveEnemy(int slot) {
  if (slot < 0 || slot >= kMaxEnemies) return;
  Count(m_enemies[slot], false);
  m_enemies[slot] = {};
}

Ref<Object> globals::GetRandomEnemyTransform(eActiveEnemyType kind, Ref<Object> sender) const {
  if (kind == AET_PLAYER) return player_controller::s_player_transform;
  if (sender && (kind == AET_ENEMY_GROUND || kind == AET_PLAYER_GROUND)) {
    return PickNearGroundTarget(kind, sender->Position());
  }
  int skipped = Random().Int(0, GetEnemyTypeCount(kind));
  if (kind == AET_ENEMY_ALL) return PickOnScreenEnemy(skipped);

  Ref<Object> picked;
  Walk(m_enemies, kind, GetEnemyTypeCount(kind), [&](const Slot& slot) {
    // With `skipped` at 2, two matches are passed over and the third is taken. The result is none
    // if fewer live targets are left than the total says.
    if (skipped-- == 0) picked = slot.m_enemy_trans;
    return !picked;
  });
  return picked;
}

/// The first on screen from number `first` on, or else the first on screen of all.
Ref<Object> globals::PickOnScreenEnemy(int first) const {
  Ref<Object> picked;
  Walk(m_enemies, AET_ENEMY_ALL, GetEnemyTypeCount(AET_ENEMY_ALL), [&](const Slot& slot) {
    // Off-screen targets use up numbers too. With `first` at 2, targets 0 and 1 are fallbacks: if
    // 1 is on screen it is remembered, but an on-screen target 3 replaces it and ends the walk.
    const bool is_fallback = first-- > 0;
    if ((is_fallback && picked) || !IsOnScreen(slot)) return true;
    picked = slot.m_camera_collider_trans;
    return is_fallback;
  });
  return picked;
}

/// A target that no turret follows yet wins even over a nearer one, provided that it was the nearest when it was met.
Ref<Object> globals::PickNearGroundTarget(eActiveEnemyType kind, Vec3 from) const {
  // This is a squared distance, so targets beyond about 548 units are ignored.
  float nearest_sq = 300000;
  Ref<Object> nearest;
  Ref<Object> nearest_free;
  Walk(m_enemies, kind, GetEnemyTypeCount(kind), [&](const Slot& slot) {
    const float distance_sq = DistanceSq(from, slot.m_enemy_trans->Position());
    if (distance_sq < nearest_sq) {
      nearest_sq = distance_sq;
      nearest = slot.m_enemy_trans;
      const Ref<ai_controller_spline> pilot = nearest->Get<ai_controller_spline>();
      // A free target met at 100 units stays the choice when a followed one at 50 turns up later.
      // In the opposite order the free one is not considered, as it is not nearer than 50.
      if (pilot && !pilot->following_turret) nearest_free = nearest;
    }
    return true;
  });
  return nearest_free ? nearest_free : nearest;
}

int globals::GetEnemiesInRange(eActiveEnemyType kind, Ref<Object> sender, std::span<Ref<Object>> found,
                               float range) const {
  if (!sender || found.empty()) return 0;
  const Vec3 from = sender->Position();
  if (kind == AET_PLAYER && SeemsNearPlayer(from, range)) {
    found[0] = player_controller::s_player_transform;
    return 1;
  }
  if (kind != AET_ENEMY_ALL) return 0;

  int count = 0;
  float range_sq = Square(range);
  Walk(m_enemies, kind, GetEnemyTypeCount(kind), [&](const Slot& slot) {
    // The distance is measured to the collider if there is one, but the target's own transform is
    // returned.
    const Ref<Object>& aim = slot.m_camera_collider_trans ? slot.m_camera_collider_trans : slot.m_enemy_trans;
    const float distance_sq = DistanceSq(from, aim->Position());
    if (distance_sq >= range_sq) return true;
    // Room for one means the nearest is wanted, so the range shrinks to each hit. With a range of
    // 100 and targets at 80, 90 and 60, the 80 is taken, the 90 rejected and the 60 replaces the
    // 80. With more room, the result is the first hits in slot order, unsorted.
    if (found.size() == 1) {
      count = 0;
      range_sq = distance_sq;
    }
    found[count++] = slot.m_enemy_trans;
    return found.size() == 1 || count < std::ssize(found);
  });
  return count;
}

}  // namespace vantora

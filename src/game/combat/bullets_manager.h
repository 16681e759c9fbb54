#pragma once

#include <array>
#include <span>

#include "engine/world/component.h"

namespace vantora {

class bullet;

/// A pool of copies of one bullet, handed out in a ring. The bullets of all pools share one list of those in flight,
/// which the player controller advances. A shot is silently dropped when that list is full or the ring's next bullet
/// is still flying.
class BulletsManager : public Component {
 public:
  static constexpr int kMaxActiveBullets = 100;

  static void Describe(Type<BulletsManager>& type);

  Ref<Object> bullet_prefab;  ///< Must carry a `bullet`.
  int bullets_cnt = 100;

  /// The one copy of a pool template that all its weapons share. A pool of the scene is its own.
  static Ref<BulletsManager> CreatePrefabInstance(BulletsManager* pool);
  /// Advances every bullet in flight by one frame.
  static void UpdateInternalAll();
  /// Takes a slot out of the list of bullets in flight.
  static void DeactivateBullet(int bullet_ix);
  static void DeactivateBulletsOnLevelExit();
  static std::span<const Ref<bullet>> InFlight() {
    return std::span(s_active_bullets_array).first(s_active_bullets_cnt);
  }

  /// A speed of 0 is the bullet's own.
  void EmitBullet(Object* sender_trans, Vec3 pos, Quat rot, float speed = 0, Object* forced_enemy_to_follow = nullptr,
                  bool using_forced_enemy_to_follow = false);
  void SetBulletsDamage(float damage_per_bullet);
  /// The template's component, for reading its settings; none without a template.
  Ref<bullet> GetBullet();

  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  static inline int s_active_bullets_cnt = 0;

 private:
  void FillOnce();

  static inline std::array<Ref<bullet>, kMaxActiveBullets> s_active_bullets_array;
  static inline int s_update_bullet_ix = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  std::vector<Ref<bullet>> bullets_array;
  int activeIndex = 0;
  Ref<bullet> m_bullet;
};

}  // namespace vantora

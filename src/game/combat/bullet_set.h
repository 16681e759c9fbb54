#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/combat/bullet_type.h"

namespace vantora {

class BulletsManager;
class Particles;
class weapons;

/// Where each kind of bullet comes from, for weapons that name only a kind. It lives on the persistent weapons object.
class BulletSet : public Component {
 public:
  static void Describe(Type<BulletSet>& type);

  struct BulletTypeGOInfo {
    static void Describe(Type<BulletTypeGOInfo>& type);

    eBulletType bullet_type = eBulletType::BULLET_NONE;
    Ref<BulletsManager> bullets_manager;
    Ref<Particles> bullets_particler;  ///< Used when there is no pool.
  };

  std::vector<BulletTypeGOInfo> bullets_info_list;  ///< Of two entries for a kind, the later counts.

  /// Gives the weapon the source of its `bullet_type`, if there is one.
  static void SetWeaponBullet(weapons& weapon);
  /// Removes all particle bullets.
  static void DeactivateStaticPlayer();

  void InitBulletSet();

  static inline Ref<BulletSet> s_instance;

 private:
  std::array<BulletTypeGOInfo, Ordinal(eBulletType::BULLET_COUNT)> m_bullets_sorted_list;
};

}  // namespace vantora

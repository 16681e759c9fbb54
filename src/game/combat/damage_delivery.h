#pragma once

#include <algorithm>
#include <array>

#include "engine/math/color.h"
#include "engine/world/object.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

// What every dealer of damage has in common. Damage is the message "OnDamage" with a raw amount, sent to the object of
// the collider that was hit; the receiver scales it.

class Collider;
struct RayHit;

/// While it lives, kills count for this weapon. Afterwards they count for none, whatever was set before.
class WeaponCredit {
 public:
  explicit WeaponCredit(eSpecialWeaponType weapon);
  ~WeaponCredit();
  WeaponCredit(const WeaponCredit&) = delete;
  WeaponCredit& operator=(const WeaponCredit&) = delete;
};

/// While it lives, hit lights take this colour; it does nothing unless `use` is set.
class HitLightTint {
 public:
  HitLightTint(bool use, Color color);
  ~HitLightTint();
  HitLightTint(const HitLightTint&) = delete;
  HitLightTint& operator=(const HitLightTint&) = delete;

 private:
  bool m_used;
};

/// Sends "OnDamage" with any kill credited to the weapon. A target that is gone is skipped.
void DeliverDamage(Object* target, float amount, eSpecialWeaponType weapon);

/// Whom a collider's object stands for: its parent if it is a child hit collider, else itself.
Ref<Object> HitIdentity(Object& collider_object);

/// The first hit on the way from one point to the other.
bool CastSegment(Vec3 from, Vec3 to, LayerMask mask, RayHit& hit);
/// None if the sphere touches nothing.
Ref<Collider> FirstInSphere(Vec3 center, float radius, LayerMask mask);

/// How far to the side parallel ray number `index` starts, when `count` of them cover `width`: 0, -1, +1, -2, +2...
/// spacings. Fewer than three all lie on the centre line.
float ParallelRayOffset(int index, int count, float width);

/// A beam's reach, with the extra that a wide camera allows.
float BeamReach(float length, bool allow_length_fov_add);

/// The object is a weapon of the plane that the menu shows, which only pretends to fight.
bool IsInMenuPreview(const Object& weapon);

/// A random level direction.
Vec3 RandomHeading();

/// The targets that one weapon has hit in one pass, each once.
class HitList {
 public:
  struct Hit {
    Ref<Object> target;
    Ref<Object> collider_object;
    Vec3 point;
  };

  /// True unless the collider stands for a target that is listed. A full list says so too, but records nothing more.
  bool Add(Object& collider_object, Vec3 point = {});
  bool Contains(const Object* target) const {
    return std::any_of(begin(), end(), [target](const Hit& hit) { return hit.target == target; });
  }
  bool IsEmpty() const { return m_count == 0; }
  void Clear() { m_count = 0; }

  const Hit* begin() const { return m_hits.data(); }
  const Hit* end() const { return m_hits.data() + m_count; }

 private:
  std::array<Hit, 20> m_hits;
  std::size_t m_count = 0;
};

}  // namespace vantora

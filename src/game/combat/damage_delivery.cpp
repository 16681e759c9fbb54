/*
 * Turns a raycast, overlap or trigger contact into a damage message. A caller finds a collider,
 * asks HitIdentity whose it is, and passes that object to DeliverDamage. The two scope guards
 * write to statics of other classes, so their effect lasts exactly as long as the guard object
 * does.
 */
#include "game/combat/damage_delivery.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/layers.h"
#include "game/destruction/explosion_set_list.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/stats.h"

namespace vantora {

WeaponCredit::WeaponCredit(eSpecialWeaponType weapon) { Stats::s_weapon_type = weapon; }

WeaponCredit::~WeaponCredit() { Stats::s_weapon_type = eSpecialWeaponType::SW_NONE; }

HitLightTint::HitLightTint(bool use, Color color) : m_used(use) {
  if (!use) return;
  ExplosionSetList::s_custom_hit_light_color = color;
  ExplosionSetList::s_use_custom_hit_light_color = true;
}

HitLightTint::~HitLightTint() {
  if (m_used) ExplosionSetList::s_use_custom_hit_light_color = false;
}

void DeliverDamage(Object* target, float amount, eSpecialWeaponType weapon) {
  if (!target) return;
  // Must outlive the Send, so that a kill made while the message is handled finds the weapon set.
  const WeaponCredit credit(weapon);
  target->Send("OnDamage", amount);
}

Ref<Object> HitIdentity(Object& collider_object) {
  const Ref<Object> parent = collider_object.Parent();
  return collider_object.Layer() == kLayerChildHit && parent ? parent : Ref(collider_object);
}

bool CastSegment(Vec3 from, Vec3 to, LayerMask mask, RayHit& hit) {
  return Physics::CastRay({from, to - from}, Distance(from, to), mask, hit);
}

Ref<Collider> FirstInSphere(Vec3 center, float radius, LayerMask mask) {
  static std::vector<Ref<Collider>> found;
  Physics::OverlapSphere(center, radius, mask, found);
  // This is the first in the order the physics query lists them, not the nearest.
  return found.empty() ? nullptr : found.front();
}

float ParallelRayOffset(int index, int count, float width) {
  if (count < 3) return 0;
  // With 5 rays over a width of 8 the spacing is 2, so indices 0 to 4 give 0, -2, 2, -4, 4.
  const int spacings = index % 2 == 1 ? -(index + 1) / 2 : index / 2;
  return static_cast<float>(spacings) * width / static_cast<float>(count - 1);
}

float BeamReach(float length, bool allow_length_fov_add) {
  return length + (allow_length_fov_add ? PlayerSpecialWeapon::s_weapon_length_fov_add : 0);
}

bool IsInMenuPreview(const Object& weapon) {
  return PlayerSpecialWeapon::s_main_menu_preview && weapon.Layer() == kLayerPlayer;
}

Vec3 RandomHeading() {
  const Vec3 level = WithY(Random().OnUnitSphere(), 0);
  // A vector that points almost straight up or down is too short to normalise once flattened, so a
  // fixed diagonal replaces it.
  return LengthSq(level) > 0.01f ? Normalized(level) : Vec3(0.707f, 0, 0.707f);
}

bool HitList::Add(Object& collider_object, Vec3 point) {
  const Ref<Object> target = HitIdentity(collider_object);
  // Compares owners, so two child hit colliders of one parent count as one target.
  if (Contains(target)) return false;
  if (m_count < m_hits.size()) m_hits[m_count++] = {target, collider_object, point};
  return true;
}

}  // namespace vantora

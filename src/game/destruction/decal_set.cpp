#include "game/destruction/decal_set.h"

#include <array>

#include "engine/base/class_state.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/world/type.h"
#include "game/core/layers.h"
#include "game/core/object_reference.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_base.h"

namespace vantora {

namespace {

struct Placement {
  Vec3 position;
  Vec3 normal;
  eDecalType decal_type = eDecalType::DECAL_NORMAL;
  bool fits = true;
};

/// Feels one unit past the hit, in that direction, for more of the same face.
bool SurfaceGoesOn(const RayHit& hit, Vec3 direction) {
  RayHit probe;
  // The ray starts 2 units above the face and ends 3 below it, so a small step still counts. The
  // normals may differ by about 25 degrees.
  return hit.collider->CastRay({hit.point + direction + hit.normal * 2.f, -hit.normal}, 5, probe) &&
         Dot(hit.normal, probe.normal) > 0.9f;
}

Placement FindPlacement(const RayHit& hit, bool on_building) {
  // On a wall, `side` comes out level and `front` upright. On a floor, `kUp` would be parallel to
  // the normal and give no direction, so another axis is used.
  const Vec3 reference = Dot(hit.normal, kUp) > 0.9f ? -kRight : kUp;
  const Vec3 side = Normalized(Cross(hit.normal, reference));
  const Vec3 front = Normalized(Cross(side, hit.normal));
  // A building's face that leans more than about 12 degrees from upright counts as a roof.
  const bool roof = on_building && std::abs(hit.normal.y) > 0.2f;
  Placement flat{hit.point, hit.normal, roof ? eDecalType::DECAL_ROOF : eDecalType::DECAL_NORMAL};

  for (const float sign : {1.f, -1.f}) {
    const Vec3 direction = side * sign;
    if (SurfaceGoesOn(hit, direction)) continue;
    flat.fits = false;
    // Looks back from beyond the edge for the wall around the corner.
    RayHit wall;
    if (!on_building || !hit.collider->CastRay({hit.point + direction - hit.normal * 0.5f, -direction}, 1, wall))
      return flat;
    // The mean of both normals, which faces out diagonally at a square corner.
    const Vec3 normal = Normalized(wall.normal + hit.normal);
    const Vec3 across = Normalized(Cross(normal, reference)) * sign;
    // The wall was struck half a unit behind the hit face. At a square corner the shift of 0.354
    // along the diagonal is 0.25 along both faces, which centres the mark behind the edge. `fits`
    // keeps its default of true.
    return {wall.point - across * (0.5f * 0.7071f), normal, eDecalType::DECAL_CORNER};
  }
  flat.fits = SurfaceGoesOn(hit, front) && SurfaceGoesOn(hit, -front);
  return flat;
}

void PassDamageOn(Object& surface, Object& mark, float damage) {
  const Ref<ObjectReference> reference = surface.Get<ObjectReference>();
  const Ref<Object> owner = reference ? reference->object_reference : nullptr;
  const Ref<destroyable> target = owner ? owner->Get<destroyable>() : nullptr;
  if (!target) return;
  owner->SetActive(true);
  // Compares the raw damage, and a killing hit is forced, so it skips the conditions and factors
  // of `OnDamage`.
  if (damage >= target->GetHealth()) {
    owner->SetActiveRecursively(true);
    surface.SetActive(false);
    target->OnForcedDestroy();
  } else {
    target->OnDamage(damage);
  }
  // Moves the mark from the surface to the first physical child, so that it goes along when that
  // piece breaks off.
  if (!target->physical_child_list.empty()) mark.SetParent(target->physical_child_list.front());
}

}  // namespace

void DecalInfo::Describe(Type<DecalInfo>& type) {
  type.Field("hit_explosion", &DecalInfo::hit_explosion)
      .Field("hit_decal", &DecalInfo::hit_decal)
      .Field("layer_mask", &DecalInfo::layer_mask)
      .Field("decal_type", &DecalInfo::decal_type)
      .Field("random_rotation", &DecalInfo::random_rotation);
}

VANTORA_COMPONENT(DecalSet);
VANTORA_CLASS_STATE(DecalSet, ClassState::Reset(Lasting::kScene, &DecalSet::ClearStaticData),
                    ClassState::StartingValues(DecalSet::s_instance));

void DecalSet::Describe(Type<DecalSet>& type) { type.Field("decal_list", &DecalSet::decal_list); }

void DecalSet::OnCreate() {
  s_instance = this;
  for (DecalInfo& row : decal_list) ShareExplosion(row.hit_explosion);
}

const DecalInfo* DecalSet::GetDecalInfo(int layer, eDecalType decal_type) const {
  for (const DecalInfo& row : decal_list) {
    // The mask keeps the layer within 0 to 31; 33 would be looked up as 1.
    if (row.layer_mask.Has(layer & 31) && row.decal_type == decal_type) return &row;
  }
  return nullptr;
}

Ref<Object> DecalSet::CreateDecal(Vec3 position, Vec3 normal, int layer, eDecalType decal_type, bool cast_decal) const {
  const DecalInfo* row = GetDecalInfo(layer, decal_type);
  // A roof or corner without a row of its own ends here, without even the explosion.
  if (!row) return nullptr;
  Ref<Object> mark;
  if (row->hit_decal && cast_decal) {
    mark = row->hit_decal->Copy(position, LookRotation(normal));
    if (row->random_rotation) mark->Rotate(AngleAxis(Random().Real(0, 360), normal));
  }
  // Played even if the mark did not fit.
  PlayExplosionAt(row->hit_explosion, position);
  return mark;
}

void DecalSet::DecalCast(const RayHit& hit, float damage) {
  if (!s_instance || !hit.collider) return;
  Object& surface = hit.collider->GetObject();
  const int layer = surface.Layer();
  const DecalInfo* row = s_instance->GetDecalInfo(layer, eDecalType::DECAL_NORMAL);
  if (!row) return;
  if (!row->hit_decal) return PlayExplosionAt(row->hit_explosion, hit.point);

  const Placement place = FindPlacement(hit, layer == kLayerBuilding);
  const Ref<Object> mark = s_instance->CreateDecal(place.position, place.normal, layer, place.decal_type, place.fits);
  // Without a mark no damage is passed on either.
  if (!mark) return;
  mark->SetParent(&surface);
  PassDamageOn(surface, *mark, damage);
}

}  // namespace vantora

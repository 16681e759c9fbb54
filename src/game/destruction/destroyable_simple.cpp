/*
 * Swaps an intact building for its wreck when damage gets through, then passes the blast and the
 * damage on to that wreck. A blast arrives in a message of its own and is kept, so it has to come
 * before the damage that it should explain. The extended building puts its own protection,
 * destroyed flag and alignment in front of the basic swap, which calls back into it to hang on
 * other wrecks once the final wreck is known. The protection switch and the countdown to the next
 * coin are shared by all buildings.
 */
#include "game/destruction/destroyable_simple.h"

#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/combat/particle_damage.h"
#include "game/core/globals.h"
#include "game/destruction/bonus_manager.h"
#include "game/destruction/debris.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/destruction/falling_building.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

/// Any amount destroys a building; this is what the messages that carry none hand to its wreck.
constexpr float kForcedDamage = 100;

/// Moves a wreck so that its base is at `site`.
void PlaceWreck(const FallingBuildingRoot& wreck, Vec3 site) {
  Object& object = wreck.GetObject();
  // Moving the root by the base's offset puts the base on the site. With the root at x = 10, its
  // base at x = 12 and the site at x = 50, the root goes to 48 and the base, moving with it, to
  // 50. The offset is measured in world space, so rotation and scale must be final before this.
  object.SetPosition(wreck.base_object ? site + object.Position() - wreck.base_object->Position() : site);
}

}  // namespace

VANTORA_COMPONENT(DestroyableSimple);
VANTORA_CLASS_STATE(DestroyableSimple, ClassState::Reset(Lasting::kScene, &DestroyableSimple::ClearStaticData),
                    ClassState::StartingValues(DestroyableSimple::s_buildings_destroyable));

void DestroyableSimple::Describe(Type<DestroyableSimple>& type) {
  type.Field("destroyed_object", &DestroyableSimple::destroyed_object)
      .Static("s_buildings_destroyable", &s_buildings_destroyable)
      .Message("OnDamage", &DestroyableSimple::OnDamage)
      .Message("OnSetExplosion", &DestroyableSimple::OnSetExplosion);
}

void DestroyableSimple::OnSetExplosion(ExplosionVolumetric* blast) { m_last_volumetric_explosion = blast; }

bool DestroyableSimple::IsSpared() const {
  if (!s_buildings_destroyable) return true;
  // A crashing plane is held off only while the count is 0; with any other count its blast
  // destroys the building like any other. Without a known blast the building is not spared.
  return globals::s_plane_fall_building_part_cnt == 0 && m_last_volumetric_explosion &&
         m_last_volumetric_explosion->IsCrashingPlane();
}

// The wreck is switched on in flight, so its fires and smoke make their room now, and its pieces the shapes that they
// fall and land with. A wreck that is copied for each building gets both with the copy.
void DestroyableSimple::OnCreate() {
  const Ref<FallingBuildingRoot> root = destroyed_object ? destroyed_object->Get<FallingBuildingRoot>() : nullptr;
  if (!destroyed_object || (root && root->runtime_clone)) return;
  for (Particles* emitter : destroyed_object->GetAllInTree<Particles>(Inactive::kInclude)) emitter->ReserveForCycle();
  for (Collider* collider : destroyed_object->GetAllInTree<Collider>(Inactive::kInclude)) collider->PrepareSolid();
}

void DestroyableSimple::OnDamage(float damage) {
  if (!destroyed_object || IsSpared()) return;
  GetObject().SetActive(false);
  // This may replace destroyed_object by a copy, so it comes before the activation, the attaching
  // and the messages, which must all reach the final wreck.
  if (const Ref<FallingBuildingRoot> root = destroyed_object->Get<FallingBuildingRoot>()) PrepareWreck(*root);
  destroyed_object->SetActive(true);
  SolveDynamicAttach();

  // Replaces the remembered blast even if the shared one is null, in which case the wreck is sent
  // no blast. The check for sparing has already been made with the earlier one.
  if (Stats::s_weapon_type == eSpecialWeaponType::SW_TAIL_GUNNER)
    m_last_volumetric_explosion = particle_damage_raycast_shuriken::s_explosion_volumetric;
  // The blast goes first, so that the wreck knows it when the damage arrives.
  if (m_last_volumetric_explosion) destroyed_object->Send("OnSetExplosion", m_last_volumetric_explosion);
  destroyed_object->Send("OnDamage", damage);
  CountTowardsGroundCoin();
}

// After a copy, `authored` still refers to the wreck that was copied, while destroyed_object and
// `wreck` refer to the new one. The lightmap step needs both.
void DestroyableSimple::PrepareWreck(FallingBuildingRoot& authored) {
  const Object& building = GetObject();
  Ref<FallingBuildingRoot> wreck = authored;
  if (authored.runtime_clone) {
    destroyed_object = destroyed_object->Copy(building.Position(), building.Rotation());
    destroyed_object->SetLocalScale(building.LocalScale());
    wreck = destroyed_object->Get<FallingBuildingRoot>();
    PlaceWreck(*wreck, building.Position());
  }
  wreck->OnPrepareColliders();
  if (authored.lightmap_clone) CopyLightmaps(authored, *wreck);
}

void DestroyableSimple::CopyLightmaps(const FallingBuildingRoot& authored, FallingBuildingRoot& wreck) const {
  const Ref<MeshRenderer> intact = Get<MeshRenderer>();
  // Without a mesh renderer on the building nothing is copied, the interiors included.
  if (!intact) return;
  for (const FallingBuildingPart* piece : wreck.falling_parts) {
    if (piece) CopyLightmap(intact, piece->Get<Renderer>());
  }
  if (wreck.base_object) CopyLightmap(intact, wreck.base_object->Get<Renderer>());
  // A copy's interiors are lit like those of the wreck that it was made from, as far as that has them.
  if (&wreck == &authored) return;
  for (std::size_t i = 0; i < std::min(authored.base_interiors.size(), wreck.base_interiors.size()); ++i)
    CopyLightmap(authored.base_interiors[i], wreck.base_interiors[i]);
}

void DestroyableSimple::CountTowardsGroundCoin() const {
  // With the countdown at 3, two buildings bring it to 2 and 1 and return here; the third brings
  // it to 0, drops the coin and restarts the countdown.
  if (--globals::s_house_bonus_cnt > 0) return;
  BonusManager::SpawnGroundBonus(eBonusType::BONUS_COIN, GetObject().Position());
  globals::s_house_bonus_cnt = globals::s_house_bonus_freq;
}

eEnemyType DestroyableSimple::GetEnemyType() const {
  const Ref<FallingBuildingRoot> root = destroyed_object ? destroyed_object->Get<FallingBuildingRoot>() : nullptr;
  return root ? root->GetEnemyType() : eEnemyType::NONE;
}

void DestroyableSimpleAttachInfo::Describe(Type<DestroyableSimpleAttachInfo>& type) {
  type.Field("attach_destroyable", &DestroyableSimpleAttachInfo::attach_destroyable)
      .Field("to_child_with_name", &DestroyableSimpleAttachInfo::to_child_with_name)
      .Field("destroy_attached_object", &DestroyableSimpleAttachInfo::destroy_attached_object);
}

void DestroyableSimpleAttachInfo::Attach(Object& wreck) const {
  const Ref<Object> carried = attach_destroyable ? attach_destroyable->destroyed_object : nullptr;
  const Ref<Object> carrier = to_child_with_name.empty() ? nullptr : wreck.Find(to_child_with_name);
  // An attachment with no wreck to carry, no child name or no matching child is skipped whole, so
  // its forced destruction is not sent either.
  if (!carried || !carrier) return;
  carried->SetParent(carrier);
  if (destroy_attached_object) carried->Send("OnForcedDestroy");
}

VANTORA_COMPONENT(DestroyableSimpleEx);

void DestroyableSimpleEx::Describe(Type<DestroyableSimpleEx>& type) {
  // OnDamage is not listed again: the base registers it through a pointer to a virtual method,
  // which calls the override here.
  type.Base<DestroyableSimple>()
      .Field("is_destroyable", &DestroyableSimpleEx::is_destroyable)
      .Field("update_position", &DestroyableSimpleEx::update_position)
      .Field("update_rotation", &DestroyableSimpleEx::update_rotation)
      .Field("dynamic_attach_list", &DestroyableSimpleEx::dynamic_attach_list)
      .Watch("m_destroyed", &DestroyableSimpleEx::m_destroyed)
      .Message("OnDestroyMy", &DestroyableSimpleEx::OnDestroyMy)
      .Message("OnForcedDestroy", &DestroyableSimpleEx::OnForcedDestroy)
      .Message("OnSetDestroyable", &DestroyableSimpleEx::OnSetDestroyable)
      .Message("OnSetUndestroyable", &DestroyableSimpleEx::OnSetUndestroyable);
}

// The wreck is its own blast unless another comes, so that it collapses whatever destroys it.
void DestroyableSimpleEx::OnCreate() {
  DestroyableSimple::OnCreate();
  if (destroyed_object) m_last_volumetric_explosion = destroyed_object->GetOrAdd<ExplosionVolumetric>();
}

void DestroyableSimpleEx::OnDamage(float damage) {
  if (!is_destroyable || IsSpared()) return;
  // Must be set before the message below, which this class handles too: OnDestroyMy would
  // otherwise call OnDamage again without end.
  m_destroyed = true;
  GetObject().Send("OnDestroyMy");
  if (destroyed_object && (update_position || update_rotation)) AlignWreck();
  DestroyableSimple::OnDamage(damage);
}

void DestroyableSimpleEx::AlignWreck() {
  const Ref<FallingBuildingRoot> wreck = destroyed_object->Get<FallingBuildingRoot>();
  // A wreck that is copied gets its place and rotation from the building in PrepareWreck.
  if (!wreck || wreck->runtime_clone) return;
  if (update_rotation) destroyed_object->SetRotation(GetObject().Rotation());
  // Also needed when only the rotation is asked for, since turning the root swings an off-centre
  // base away from the building.
  PlaceWreck(*wreck, GetObject().Position());
}

void DestroyableSimpleEx::OnDestroyMy() {
  if (!m_destroyed) OnDamage(kForcedDamage);
}

void DestroyableSimpleEx::OnForcedDestroy() {
  // Lifts only this building's own protection, and for good. IsSpared can still stop the
  // destruction, which leaves the building standing but destroyable.
  is_destroyable = true;
  OnDestroyMy();
}

void DestroyableSimpleEx::SolveDynamicAttach() {
  if (!destroyed_object) return;
  for (const DestroyableSimpleAttachInfo& attachment : dynamic_attach_list) attachment.Attach(*destroyed_object);
}

eEnemyType DestroyableSimpleEx::GetEnemyType() const {
  return is_destroyable ? DestroyableSimple::GetEnemyType() : eEnemyType::NONE;
}

}  // namespace vantora

/*
 * Bends trees in the gusts of explosions and can swap them to destroyed materials. AddWindZone
 * claims a zone from a fixed pool and links it to a slot for each tree it can take; the caller
 * then drives the zone's intensity until RemoveWindZone gives it back. OnFrame lets each linked
 * slot add its zones up into one bend and passes bend and damage to the renderer in a property
 * block. A slot without zones is released, which settles its material. WindZoneMy stands apart and
 * only sets shader globals.
 */
#include "game/rendering/wind_zones_manager.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/core/layers.h"
#include "game/destruction/decal_set.h"
#include "game/destruction/explosion_base.h"

namespace vantora {
namespace {

constexpr float kGustSpeed = 330;
constexpr float kMaxBend = 20;
constexpr float kBendResponse = 10;
constexpr float kMaxDamage = 0.7f;
constexpr float kHitEffectPause = 2;

}  // namespace

VANTORA_COMPONENT(WindZonesManager);
VANTORA_CLASS_STATE(WindZonesManager, ClassState::Reset(Lasting::kScene, &WindZonesManager::ClearStaticData),
                    ClassState::StartingValues(WindZonesManager::s_instance));
VANTORA_COMPONENT(WindZoneMy);

void WindZoneMaterialData::Describe(Type<WindZoneMaterialData>& type) {
  type.Field("normal_material", &WindZoneMaterialData::normal_material)
      .Field("destroyed_material", &WindZoneMaterialData::destroyed_material);
}

bool ObjectWindZoneData::IsFree() const { return std::ranges::count(m_zones_data, nullptr) == kMaxZones; }

// The slot must have its transform and renderer already, which SlotFor sees to. False means that
// all five links are taken, and then nothing has changed.
bool ObjectWindZoneData::AddWindZone(const WindZoneData& zone, const WindZonesManager& manager) {
  const auto link = std::ranges::find(m_zones_data, nullptr) - m_zones_data.begin();
  if (link == kMaxZones) return false;
  m_zones_data[link] = &zone;
  if (zone.m_wind_zone_attack_time != 0) {
    // The travel time delays the gust, because the curve stays at its start until the timer has
    // fallen to the attack time. With an attack of 0.5 s and a tree 66 units away the timer starts
    // at 0.7, so the first 0.2 only wait. The random speed keeps neighbouring trees from moving
    // alike.
    const float travel_time = Distance(zone.m_windzone_pos, m_transform->Position()) / kGustSpeed;
    m_zone_anim_timer[link] = zone.m_wind_zone_attack_time + travel_time;
    m_zone_anim_speed[link] = Random().Real(0.8f, 1.2f);
  }
  m_particle_timer = 0;
  // A slot forgets its tree on release, so a tree destroyed earlier is known again only by its
  // material. It starts at full damage instead of being destroyed a second time.
  m_destroyed =
      manager.use_texture_cutoff && (m_destroyed || manager.IsDestroyedMaterial(m_renderer->SharedMaterial()));
  m_tree_damage = m_destroyed ? kMaxDamage : 0;
  return true;
}

void ObjectWindZoneData::RemoveWindZone(const WindZoneData& zone) {
  if (const auto link = std::ranges::find(m_zones_data, &zone); link != m_zones_data.end()) *link = nullptr;
}

void ObjectWindZoneData::UpdateWindZone(const WindZonesManager& manager) {
  const Bounds bounds = m_renderer->WorldBounds();
  Vec3 push;
  bool just_destroyed = false;
  for (int link = 0; link < kMaxZones; ++link) {
    const WindZoneData* zone = m_zones_data[link];
    if (!zone) continue;
    // Only the horizontal distance counts. At 4 units from a zone of radius 10 the falloff is 0.6,
    // so an intensity of 30 at full gust pushes by 18; two such pushes the same way make 36, which
    // is cut to kMaxBend below.
    const Vec3 offset = WithY(bounds.center - zone->m_windzone_pos, 0);
    const float falloff = 1 - Clamp01(Length(offset) / zone->m_windzone_radius);
    const float gust = zone->m_wind_zone_attack_time == 0 ? 1 : AdvanceGust(link, falloff, manager, just_destroyed);
    push += Normalized(offset) * (falloff * gust * zone->m_windzone_intensity);
  }
  // The bend follows the push with a lag: a frame of 0.02 s covers a fifth of what remains.
  m_windzone_dir = Lerp(m_windzone_dir, ClampLength(push, kMaxBend), Clock::Delta() * kBendResponse);

  if (const Ref<Object> crown = m_transform->Child(0)) {
    crown->SetPosition(bounds.center + WithY(m_windzone_dir, bounds.extents.y));
  }
  // With use_texture_cutoff off a tree never counts as destroyed, so a strong gust reports a hit
  // in each frame and this timer alone spaces the effects out. Comparing with 0 works because the
  // countdown below stops at exactly 0.
  if (m_particle_timer == 0 && just_destroyed && DecalSet::s_instance) {
    PlayHitEffect(bounds.center, bounds.Size().y);
    m_particle_timer = kHitEffectPause;
  }
  m_particle_timer = std::max(m_particle_timer - Clock::Delta(), 0.f);
}

float ObjectWindZoneData::AdvanceGust(int link, float falloff, const WindZonesManager& manager, bool& just_destroyed) {
  float& timer = m_zone_anim_timer[link];
  // A spent gust pushes no more, but its link stays until RemoveWindZone. Zones with an attack
  // time of 0 don't come here, so the divisions below have a divisor.
  if (timer <= 0) return 0;
  const float attack_time = m_zones_data[link]->m_wind_zone_attack_time;
  const float gust = manager.EvaluateExplosionCurve(Clamp01(1 - timer / attack_time));
  const float step = m_zone_anim_speed[link] * Clock::Delta();
  timer -= step;

  if (falloff > 0.25f && gust > 0.5f && !m_destroyed) {
    m_destroyed = manager.use_texture_cutoff;
    just_destroyed = true;
  }
  if (m_destroyed) {
    // Damage grows three times as fast as the gust's time runs, so it takes about 0.23 of the
    // attack time to reach 0.7: some 0.35 s of an attack of 1.5 s.
    m_tree_damage = Clamp(m_tree_damage + step * 3 / attack_time, 0, kMaxDamage);
    const Ref<Material> stripped = manager.DestroyedVersionOf(m_shared_material);
    if (stripped != m_shared_material) m_renderer->SetSharedMaterial(stripped);
  }
  return gust;
}

void ObjectWindZoneData::PlayHitEffect(Vec3 centre, float height) {
  const DecalInfo* decal = DecalSet::s_instance->GetDecalInfo(kLayerTree, eDecalType::DECAL_NORMAL);
  if (!decal || !decal->hit_explosion) return;
  if (!decal->hit_explosion->IsInstanced()) {
    decal->hit_explosion->OnExplosion(centre, LookRotation(Normalized(m_windzone_dir)));
  } else {
    // An instanced effect is requested only while the tree has no child. Whatever child is first
    // then gets raised by half the tree's height.
    if (m_transform->ChildCount() == 0) decal->hit_explosion->OnExplosion(*m_transform);
    if (const Ref<Object> effect = m_transform->Child(0)) effect->Move(kUp * (height / 2));
  }
}

void WindZonesManager::Describe(Type<WindZonesManager>& type) {
  type.Field("tree_explosion_curve", &WindZonesManager::tree_explosion_curve)
      .Field("use_texture_cutoff", &WindZonesManager::use_texture_cutoff)
      .Field("texture_cutoff_param", &WindZonesManager::texture_cutoff_param)
      .Field("materials_list", &WindZonesManager::materials_list);
}

void WindZonesManager::CheckContent(std::vector<std::string>& problems) const {
  if (use_texture_cutoff && (texture_cutoff_param.empty() || tree_explosion_curve.keys.empty())) {
    problems.emplace_back("use_texture_cutoff needs a texture_cutoff_param and a tree_explosion_curve");
  }
}

// The intensity starts at 0, so nothing bends until the caller sets it. The sender is the key for
// RemoveWindZone and must not be kFree, which marks a zone as unused.
WindZoneData* WindZonesManager::AddWindZone(int sender, Vec3 pos, float max_radius, float wind_zone_attack_time) {
  const auto zone = std::ranges::find(m_wind_zone_data, WindZoneData::kFree, &WindZoneData::m_sender);
  if (zone == m_wind_zone_data.end()) return nullptr;
  static std::vector<Ref<Collider>> trees;
  Physics::OverlapSphere(pos, max_radius, LayerMask::Of(kLayerTree), trees);

  *zone = {sender, pos, max_radius, 0, wind_zone_attack_time};
  bool linked = false;
  for (const Ref<Collider>& tree : trees) {
    // The zone is filled in before this, since linking reads its position and attack time. Trees
    // that find no slot or no free link are passed over; if that leaves none, the zone goes back
    // to the pool.
    if (ObjectWindZoneData* slot = SlotFor(tree->GetObject())) linked |= slot->AddWindZone(*zone, *this);
  }
  if (linked) return &*zone;
  zone->m_sender = WindZoneData::kFree;
  return nullptr;
}

ObjectWindZoneData* WindZonesManager::SlotFor(Object& tree) {
  const Ref<Renderer> renderer = tree.Get<Renderer>();
  if (!renderer) return nullptr;
  // The whole pool is searched for the tree first. Taking a free slot at once could give it a
  // second one while its own lies further on, and two slots would overwrite each other's property
  // block.
  for (ObjectWindZoneData& slot : m_object_wind_zone_data) {
    if (slot.m_renderer == renderer) return &slot;
  }
  for (ObjectWindZoneData& slot : m_object_wind_zone_data) {
    if (slot.m_renderer && !slot.IsFree()) continue;
    // Its last gust may have ended in this very frame, with the tree still bent.
    Release(slot);
    slot.m_transform = tree;
    slot.m_renderer = renderer;
    slot.m_shared_material = renderer->SharedMaterial();
    return &slot;
  }
  return nullptr;
}

// Clearing the block ends the bend and the damage value. A destroyed tree keeps its destroyed
// material, the only trace left once the slot is emptied.
void WindZonesManager::Release(ObjectWindZoneData& slot) const {
  if (slot.m_renderer) {
    slot.m_renderer->ClearPropertyBlock();
    const bool stays_destroyed = use_texture_cutoff && slot.m_destroyed;
    slot.m_renderer->SetSharedMaterial(stays_destroyed ? DestroyedVersionOf(slot.m_shared_material)
                                                       : slot.m_shared_material);
  }
  slot = {};
}

void WindZonesManager::RemoveWindZone(int sender) {
  const auto zone = std::ranges::find(m_wind_zone_data, sender, &WindZoneData::m_sender);
  if (zone == m_wind_zone_data.end()) return;
  // Slots point straight into the zone array, so they must let go before the zone is free;
  // otherwise the next explosion to claim it would push these trees too. Trees left without a zone
  // are released in OnFrame.
  for (ObjectWindZoneData& slot : m_object_wind_zone_data) slot.RemoveWindZone(*zone);
  zone->m_sender = WindZoneData::kFree;
}

bool WindZonesManager::IsDestroyedMaterial(const Material* material) const {
  // The null test keeps a missing material from matching a pair that has no destroyed material.
  return material &&
         std::ranges::any_of(materials_list, [&](const auto& pair) { return pair.destroyed_material == material; });
}

Ref<Material> WindZonesManager::DestroyedVersionOf(Ref<Material> normal) const {
  for (const WindZoneMaterialData& pair : materials_list) {
    if (pair.normal_material == normal) return pair.destroyed_material;
  }
  return normal;
}

void WindZonesManager::OnFrame() {
  for (ObjectWindZoneData& slot : m_object_wind_zone_data) {
    if (!slot.m_renderer) continue;
    if (slot.IsFree()) {
      Release(slot);
      continue;
    }
    slot.UpdateWindZone(*this);
    // One block serves all slots in turn, so it is emptied before each.
    m_material_property_block.Clear();
    m_material_property_block.SetVector("_QyrWindZoneDir", Vec4(slot.m_windzone_dir, 1));
    if (use_texture_cutoff) m_material_property_block.SetFloat(texture_cutoff_param, slot.m_tree_damage);
    slot.m_renderer->SetPropertyBlock(m_material_property_block);
  }
}

void WindZoneMy::Describe(Type<WindZoneMy>& type) {
  type.Field("radius", &WindZoneMy::radius)
      .Field("intensity", &WindZoneMy::intensity)
      .Field("material", &WindZoneMy::material);
}

void WindZoneMy::OnFrame() {
  // The radius goes out inverted, 10 as 0.1. A radius of 0 sends zeros and so turns the wind off
  // without a division by zero. The values are global: of several such components, the last to run
  // in a frame decides.
  ShaderGlobals().SetVector("_QyrWindZonePosGlobal", Vec4(GetObject().Position(), radius != 0 ? 1 / radius : 0));
  ShaderGlobals().SetFloat("_QyrWindZoneIntensityGlobal", radius != 0 ? intensity : 0);
}

}  // namespace vantora

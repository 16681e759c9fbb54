#pragma once

#include <array>

#include "engine/math/curve.h"
#include "engine/render/shader_values.h"
#include "engine/world/component.h"

namespace vantora {

class Material;
class Renderer;
class WindZonesManager;

struct WindZoneMaterialData {
  static void Describe(Type<WindZoneMaterialData>& type);

  Ref<Material> normal_material;
  Ref<Material> destroyed_material;
};

/// The gust of one explosion.
struct WindZoneData {
  static constexpr int kFree = -1;

  int m_sender = kFree;
  Vec3 m_windzone_pos;
  float m_windzone_radius = 0;
  float m_windzone_intensity = 0;     ///< Driven by the explosion.
  float m_wind_zone_attack_time = 0;  ///< Seconds that the curve takes; 0 uses the intensity as it is.
};

/// A tree that gusts are bending.
class ObjectWindZoneData {
 public:
  static constexpr int kMaxZones = 5;

  void ClearWindZones() { m_zones_data.fill(nullptr); }
  bool IsFree() const;
  /// False if it has no room for another.
  bool AddWindZone(const WindZoneData& zone, const WindZonesManager& manager);
  void RemoveWindZone(const WindZoneData& zone);
  void UpdateWindZone(const WindZonesManager& manager);

  Ref<Object> m_transform;
  Ref<Renderer> m_renderer;
  Ref<Material> m_shared_material;  ///< As it was before the gust.
  Vec3 m_windzone_dir;
  std::array<const WindZoneData*, kMaxZones> m_zones_data{};
  std::array<float, kMaxZones> m_zone_anim_timer{};
  std::array<float, kMaxZones> m_zone_anim_speed{};
  float m_particle_timer = 0;
  bool m_destroyed = false;
  float m_tree_damage = 0;

 private:
  float AdvanceGust(int link, float falloff, const WindZonesManager& manager, bool& just_destroyed);
  void PlayHitEffect(Vec3 centre, float height);
};

/// Lets explosions bend, and strip, the trees near them: colliders on layer 17 with a renderer on the same object.
class WindZonesManager : public Component {
 public:
  static void Describe(Type<WindZonesManager>& type);

  static constexpr int kMaxZones = 20;
  static constexpr int kMaxTrees = 20;

  static inline Ref<WindZonesManager> s_instance;

  Curve tree_explosion_curve;        ///< A gust's strength over 0..1 of its time.
  bool use_texture_cutoff = false;   ///< Strong gusts destroy trees.
  std::string texture_cutoff_param;  ///< The shader float that gets a tree's damage, such as "_Cutoff".
  std::vector<WindZoneMaterialData> materials_list;

  /// Null if no zone is free or no tree is in reach. The zone lives in this component: use it only while the
  /// manager that gave it exists.
  WindZoneData* AddWindZone(int sender, Vec3 pos, float max_radius, float wind_zone_attack_time);
  void RemoveWindZone(int sender);
  bool IsDestroyedMaterial(const Material* material) const;
  /// `normal` itself if it has no destroyed version.
  Ref<Material> DestroyedVersionOf(Ref<Material> normal) const;
  float EvaluateExplosionCurve(float time) const { return tree_explosion_curve.Evaluate(time); }
  static void ClearStaticData() { s_instance = nullptr; }

  void OnCreate() override { s_instance = this; }
  void OnFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  ObjectWindZoneData* SlotFor(Object& tree);
  void Release(ObjectWindZoneData& slot) const;

  PropertyBlock m_material_property_block;
  std::array<WindZoneData, kMaxZones> m_wind_zone_data;
  std::array<ObjectWindZoneData, kMaxTrees> m_object_wind_zone_data;
};

/// A steady wind that blows all trees away from its object.
class WindZoneMy : public Component {
 public:
  static void Describe(Type<WindZoneMy>& type);

  float radius = 10;
  float intensity = 1;
  Ref<Material> material;  ///< Not read.

  void OnFrame() override;
};

}  // namespace vantora

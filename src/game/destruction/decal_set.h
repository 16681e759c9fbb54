#pragma once

#include "engine/world/component.h"

namespace vantora {

class ExplosionBase;
struct RayHit;

/// Buildings have marks of their own for roofs, and for wrapping an outer edge.
VANTORA_ENUM(eDecalType, DECAL_NORMAL, DECAL_ROOF, DECAL_CORNER);

struct DecalInfo {
  static void Describe(Type<DecalInfo>& type);

  Ref<ExplosionBase> hit_explosion;
  Ref<Object> hit_decal;  ///< A template that faces along +z. A mark lives as long as what it is on.
  LayerMask layer_mask;
  eDecalType decal_type = eDecalType::DECAL_NORMAL;
  bool random_rotation = false;
};

/// The scene's table of what a hit leaves on each kind of surface. A layer without a DECAL_NORMAL row shows nothing.
class DecalSet : public Component {
 public:
  static void Describe(Type<DecalSet>& type);

  std::vector<DecalInfo> decal_list;

  /// Marks the surface if it is flat and large enough. One that stands for a damageable object (`ObjectReference`) then
  /// passes the damage on.
  static void DecalCast(const RayHit& hit, float damage);
  static void ClearStaticData() { s_instance = nullptr; }

  /// The first row that fits, or null.
  const DecalInfo* GetDecalInfo(int layer, eDecalType decal_type) const;
  /// Plays the row's explosion, and answers the mark if one was laid.
  Ref<Object> CreateDecal(Vec3 position, Vec3 normal, int layer, eDecalType decal_type, bool cast_decal) const;

  void OnCreate() override;

  static inline Ref<DecalSet> s_instance;
};

}  // namespace vantora

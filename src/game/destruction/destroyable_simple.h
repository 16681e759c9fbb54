#pragma once

#include "engine/world/component.h"
#include "game/destruction/enemy_type.h"

namespace vantora {

class ExplosionVolumetric;
class FallingBuildingRoot;

/// An intact building. Any damage at all swaps it for its wreck, which then takes that damage.
class DestroyableSimple : public Component {
 public:
  static void Describe(Type<DestroyableSimple>& type);

  Ref<Object> destroyed_object;  ///< Inactive at first; usually a `FallingBuildingRoot`. Without it nothing happens.

  static void ClearStaticData() { s_buildings_destroyable = true; }

  void OnCreate() override;
  virtual void OnDamage(float damage);
  virtual void SolveDynamicAttach() {}
  virtual eEnemyType GetEnemyType() const;
  void OnSetExplosion(ExplosionVolumetric* blast);

  static inline bool s_buildings_destroyable = true;

 protected:
  /// All buildings are protected, or the blast is that of a crashing plane and those break nothing.
  bool IsSpared() const;

  Ref<ExplosionVolumetric> m_last_volumetric_explosion;

 private:
  void PrepareWreck(FallingBuildingRoot& authored);
  void CopyLightmaps(const FallingBuildingRoot& authored, FallingBuildingRoot& wreck) const;
  void CountTowardsGroundCoin() const;
};

/// Hangs another building's wreck on a piece of this one's.
struct DestroyableSimpleAttachInfo {
  static void Describe(Type<DestroyableSimpleAttachInfo>& type);

  void Attach(Object& wreck) const;

  Ref<DestroyableSimple> attach_destroyable;
  std::string to_child_with_name;  ///< A path below the wreck.
  bool destroy_attached_object = true;
};

/// A building that can be protected, be destroyed by message, move before it falls, and carry others down with it.
class DestroyableSimpleEx : public DestroyableSimple {
 public:
  static void Describe(Type<DestroyableSimpleEx>& type);

  bool is_destroyable = true;
  bool update_position = false;  ///< The wreck is moved to where the building is.
  bool update_rotation = false;  ///< It is turned too.
  std::vector<DestroyableSimpleAttachInfo> dynamic_attach_list;

  void OnDamage(float damage) override;
  void SolveDynamicAttach() override;
  eEnemyType GetEnemyType() const override;
  void OnDestroyMy();
  void OnForcedDestroy();
  void OnSetDestroyable() { is_destroyable = true; }
  void OnSetUndestroyable() { is_destroyable = false; }

  void OnCreate() override;

 private:
  void AlignWreck();

  bool m_destroyed = false;
};

}  // namespace vantora

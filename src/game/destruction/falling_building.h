#pragma once

#include "engine/world/component.h"
#include "game/destruction/enemy_type.h"

namespace vantora {

class ExplosionBase;
class ExplosionSet;
class ExplosionVolumetric;
class FallingBuildingPart;
class Renderer;

/// How a wreck comes down. FBPT_NORMAL and FBPT_SMALL tumble as a whole and shed their pieces in order; FBPT_ROOT sheds
/// them but stands. FBPT_CRASH_DETACH passes damage to its parent. FBPT_VOLUMETRIC_ROOT stands, sheds the pieces
/// nearest to each blast first, and is the only one that counts as a kill.
VANTORA_ENUM(FallingBuildingPartType, FBPT_NORMAL, FBPT_ROOT, FBPT_SMALL, FBPT_CRASH_DETACH, FBPT_VOLUMETRIC_ROOT);

/// The wreck that a `DestroyableSimple` swaps in. Its pieces are its direct children. It is used once and never reset.
class FallingBuildingRoot : public Component {
 public:
  static void Describe(Type<FallingBuildingRoot>& type);

  eEnemyType enemy_type = eEnemyType::NONE;  ///< NONE counts as HOUSE on the buildings' layer.
  LayerMask layer_mask;                      ///< What pieces land on; empty means ground, water, buildings and scenery.
  Ref<ExplosionBase> explosion_destroyed;
  Ref<ExplosionBase> explosion_ground_hit;
  Ref<ExplosionBase> explosion_part;
  float explosion_part_pause = 0;              ///< The least time between two of those.
  Ref<ExplosionSet> explosion_set_ground_hit;  ///< Used without `explosion_ground_hit`.
  FallingBuildingPartType falling_part_type = FallingBuildingPartType::FBPT_NORMAL;
  bool runtime_clone = false;  ///< Each building that falls takes a copy, so many can share one wreck.
  bool lightmap_clone = true;  ///< It takes over the intact building's baked lighting.
  Ref<Object> base_object;     ///< The part that is placed where the building stood.
  std::vector<Ref<Renderer>> base_interiors;
  std::vector<Ref<FallingBuildingPart>> falling_parts;
  float falling_parts_delay = 0.75f;
  float falling_parts_delay_random = 0;  ///< Either way; volumetric only, as the pause is.
  int falling_parts_pause_count = 5;     ///< One pause after this many pieces.
  float falling_parts_pause_min = 8;     ///< 0 ends the collapse there.
  float falling_parts_pause_max = 11;
  float falling_parts_falling_time = 7;       ///< The life of a loose piece without a solid collider...
  float falling_parts_collision_time = 1.5f;  ///< ...or from its landing.
  float falling_parts_visible_time = 40;      ///< The life of a solid one.
  Ref<ExplosionBase> window_explosion;
  std::vector<Ref<Object>> broken_windows_list;  ///< Inactive at first; shown one by one from the blast outwards.

  void OnDamage(float damage);
  void OnSetExplosion(ExplosionVolumetric* blast);
  void OnDestroyMy();
  void OnPrepareColliders();
  eEnemyType GetEnemyType() const;

  bool CanPlayExplosionPart() const;
  void UpdateExplosionPartTimer();
  Ref<FallingBuildingPart> FindClosestPart(Vec3 center) const;
  Ref<Object> FindClosestWindow(Vec3 center, float max_distance_sq) const;
  /// Forgets a piece and the windows on it.
  void ClearReference(const FallingBuildingPart& piece);
  Ref<ExplosionVolumetric> GetLastExplosionVolumetric() const { return m_last_explosion_volumetric; }
  /// Plays the landing of the root or of a piece. False if `other` is nothing to land on.
  bool PlayLanding(const Object& lander, const Collider& other) const;

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void Topple();
  Routine ShedInOrderCR();
  void AcceptBlast(ExplosionVolumetric& blast);
  Routine ShedAroundCR(Ref<ExplosionVolumetric> blast);
  Routine BreakWindowsCR(Vec3 center);
  void BreakWindow(Object& window);

  bool m_destroyed = false;
  bool m_was_ground_hit = false;
  Ref<Object> m_parent;
  float m_explosion_part_last_time = 0;
  Ref<ExplosionVolumetric> m_last_explosion_volumetric;
  float m_last_explosion_volumetric_time = 0;
};

/// A piece of a wreck. It needs a trigger collider to notice the ground.
class FallingBuildingPart : public Component {
 public:
  static void Describe(Type<FallingBuildingPart>& type);

  void OnDamage(float damage);
  void OnSetExplosion(ExplosionVolumetric* blast);
  /// Breaks it off, once.
  void OnDestroyMy();
  /// The same, when the root asks.
  virtual void OnDestroyMy2() { OnDestroyMy(); }
  void OnPrepareColliders();

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

  bool m_destroyed = false;

 protected:
  virtual bool IsPhysical() const { return true; }
  virtual Ref<ExplosionBase> GetExplosionPart();

  Ref<FallingBuildingRoot> m_falling_building_root;

 private:
  bool IsSolid() const;
  float Lifetime() const;
  Routine RemoveCR(float delay);

  bool m_was_ground_hit = false;
};

/// A piece that may stay in place, or have an explosion of its own.
class FallingBuildingPartEx : public FallingBuildingPart {
 public:
  static void Describe(Type<FallingBuildingPartEx>& type);

  bool make_physical = true;
  Ref<ExplosionBase> explosion_part;
  bool on_set_explosion_2 = false;  ///< Tells its own object of the blast, by "OnSetExplosion2", before it breaks.

  void OnDestroyMy2() override;

  void OnCreate() override;

 private:
  bool IsPhysical() const override { return make_physical; }
  Ref<ExplosionBase> GetExplosionPart() override;
};

}  // namespace vantora

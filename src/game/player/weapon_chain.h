#pragma once

#include "engine/world/component.h"
#include "game/player/damage_upgrade_info.h"

namespace vantora {

class ExplosionBase;
class trigger_damage_line_renderer;

/// The base of the two ways to place wingmen. The level decides how many of the children fly, and they share its
/// damage.
class WingmanFlight : public Component {
 public:
  static void Describe(Type<WingmanFlight>& type);

  Ref<Object> linked_transform;           ///< The anchor on the player's plane.
  std::vector<Ref<Object>> chain_childs;  ///< From the anchor outwards.
  int create_chain_childs_cnt = 0;        ///< If above 0, that many copies of the template replace `chain_childs`.
  Ref<Object> chain_child_prefab;
  Ref<Object> particle_explosion;  ///< Without effect, as are the next two.
  Ref<ExplosionBase> explosion_hit;
  float damage = 0;
  int mirrored_cnt = 0;               ///< Mirror images of each child, up to 3. With any, levels add children in pairs.
  bool shooting = false;              ///< Tells the children's cannons to fire.
  bool one_shoot_per_cannon = false;  ///< Staggers their first shots.
  float super_damage_ratio = 1;       ///< 0 leaves their damage alone.

  virtual void InitWeapon() = 0;
  void OnStart() override { InitWeapon(); }
  void CheckContent(std::vector<std::string>& problems) const override;
  void OnSetSidesPlanesDamageInfo(const DamageUpgradeInfo& damage_info);
  /// For each child, not shared among them.
  virtual void OnSetDamagePerSecond(float damage_per_second);

 protected:
  int ChildCount() const { return static_cast<int>(chain_childs.size()); }
  void CreateChildren();
  void PutAtAnchor(Object& child) const;
  void Launch(int child_ix);
  bool CanMove() const;

  Ref<Object> m_transform;  ///< None until it is set up.
};

/// Strings its children out along the path that the anchor has flown, and can draw a damaging line along it.
class WeaponChain : public WingmanFlight {
 public:
  static void Describe(Type<WeaponChain>& type);

  float childs_distance = 10;
  bool rotation_from_parent = false;  ///< Children face away from the anchor.
  bool forward_chain = false;         ///< An unmirrored chain leads instead of trailing.
  Ref<trigger_damage_line_renderer> damage_line_renderer;
  Ref<trigger_damage_line_renderer> damage_line_renderer_mirror;
  float m_sample_dist = 2;  ///< How far the plane moves between two points of the trail.

  void InitWeapon() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnSetDamagePerSecond(float damage_per_second) override;

 private:
  /// The head of the trail, and the shift that keeps a simulated flight in place under the shop's preview.
  struct Head {
    Vec3 position;
    Vec3 offset;
  };

  bool IsPlayerSide() const;
  Head RecordHead();
  int PlaceAlongTrail(const Head& head);
  Vec3 MirroredPlace(Vec3 point, Vec3 head, int image) const;
  void TurnChild(Object& child, Vec3 head) const;
  void SetLineVertex(int vertex, Vec3 point, const Head& head);
  void GatherStragglers(int placed, const Head& head);

  std::vector<Vec3> m_positions_list;  ///< A ring.
  int m_positions_cnt = 0;
  int m_positions_ix = 0;  ///< The newest.
  Vec3 m_player_prev_rel_pos;
};

/// Holds its children in a formation that opens and closes as the plane moves across the screen.
class WeaponChainFormation : public WingmanFlight {
 public:
  static void Describe(Type<WeaponChainFormation>& type);

  std::vector<Ref<Object>> formation_small;  ///< Each child's place, as a local pose.
  std::vector<Ref<Object>> formation_big;
  float screen_pos_ratio = 5;       ///< It opens fully over one part in this many of the screen.
  bool screen_pos_relative = true;  ///< Follows the plane's movement rather than its place.
  float screen_pos_offset = 0;      ///< Added to the openness when it follows the place.
  bool screen_pos_axis_x = false;   ///< Sideways rather than up and down.
  bool use_local_pos = false;       ///< The places are relative to the children's parent rather than to the anchor.

  void InitWeapon() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void UpdateOpenness();
  bool PlaceChild(int child_ix, float openness);

  float m_lerp = 0;  ///< 0 is the small formation and 1 the big one.
  Vec3 m_prev_screen_pos;
};

}  // namespace vantora

#pragma once

#include <optional>

#include "engine/world/component.h"
#include "game/combat/damage_delivery.h"
#include "game/combat/late_rank.h"
#include "game/combat/weapon_raycast.h"

namespace vantora {

// The player's beams that bend. They hit enemies and child hit colliders only.

class ExplosionBase;
class Light;
class LineRenderer;
class rotator;

/// What the four arc lasers share.
class ArcBeam : public Component {
 public:
  static constexpr int kLateRank = kBeamRank;

  static void Describe(Type<ArcBeam>& type);

  Ref<Object> linked_transform;      ///< The mount; required.
  Ref<Object> end_transform;         ///< Kept at the beam's end.
  Ref<ExplosionBase> explosion_hit;  ///< Played every frame for each target.
  float damage = 1;                  ///< Each second.
  Ref<LineRenderer> line_renderer;   ///< It is given world positions.
  float max_length = 350;
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;
  bool allow_length_fov_add = false;  ///< Reaches further under a wide camera.

  void InitWeapon();
  virtual void OnSetDamagePerSecond(float damage_per_second) { damage = damage_per_second; }

  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 protected:
  virtual int PointCount() const = 0;
  /// Once, when the number of points is known.
  virtual void Allocate() {}
  /// It has points and the game runs.
  bool IsMoving() const;

  int m_directions_cnt = 0;
  float m_max_length_actual = 350;
};

/// An arc that is made of one sample for each of the last frames, like the jet of a hose.
class SampledArcBeam : public ArcBeam {
 public:
  static void Describe(Type<SampledArcBeam>& type);

  Vec3 direction_weight{1, 0, 1};  ///< Scales the motion: x sideways, z forward (1 is 200 units a second).
  bool stop_on_hit = false;

 protected:
  struct Point {
    Vec3 position;         ///< In the world.
    bool clipped = false;  ///< It has been pulled back to the maximum length.
  };

  void Allocate() override;
  virtual void MoveToMount();
  /// 0 is the newest.
  Vec3& Sample(int age);
  void PushSample(Vec3 sample);
  /// Draws the beam and, if `harmful`, damages what it crosses.
  void Trace(bool harmful);
  /// Asked for in order, from the mount outwards. `previous` is the point drawn last.
  virtual Point PointAt(int age, Vec3 previous) = 0;
  /// Answers the point at which the beam is stopped, if it is.
  virtual std::optional<Vec3> TestStretch(Vec3 from, Vec3 to);
  void Deliver(Object* collider_object, Vec3 point);

  std::vector<Vec3> m_direction_list;
  int m_direction_ix = 0;
  HitList m_hit_enemies;
};

/// A chain of steps that curls after the plane's sideways movement.
class WeaponLaserArc : public SampledArcBeam {
 public:
  static void Describe(Type<WeaponLaserArc>& type);

  bool use_player_movement = true;  ///< Goes by the player's place on the screen rather than by the mount's x.
  Ref<Object> root_transform;       ///< Gives the beam its axes; none takes the mount's.
  int positions_cnt = 60;

  void OnEnable() override;
  void OnLateFrame() override;

 private:
  int PointCount() const override { return positions_cnt; }
  Point PointAt(int age, Vec3 previous) override;
  float SidewaysInput() const;
  Vec3 ToWorld(Vec3 local) const;

  float m_player_prev_rel_pos_x = 0;
  float m_moved_dist = 0;
  Vec3 m_walked;  ///< The sum of the steps so far in this frame's walk.
};

/// How the points of a `WeaponLaserArc2` drift outwards: by where the emitter is now, or by where they are themselves.
VANTORA_ENUM(LaserArc2MovementType, LINEAR, EXP);

/// A stream of points carried forward in the space of a root: with a turning mount it draws a helix. The y of
/// `direction_weight` makes the sideways drift grow with the distance.
class WeaponLaserArc2 : public SampledArcBeam {
 public:
  static void Describe(Type<WeaponLaserArc2>& type);

  Ref<Object> root_transform;  ///< Required.
  bool set_local_pos_y_to_zero = false;
  LaserArc2MovementType movement_type = LaserArc2MovementType::LINEAR;
  Ref<rotator> linked_rotator;   ///< Turns the mount; it is wound forward too as the beam is laid out.
  float super_damage_ratio = 1;  ///< Its share of the weapon's damage.
  float welding_distance = 0;    ///< Over this last stretch the beam converges on `welding_pos`.
  Vec3 welding_pos;              ///< x and y, in the root's space.
  float welding_power = 1;

  void OnSetDamagePerSecond(float damage_per_second) override { damage = super_damage_ratio * damage_per_second; }

  void OnEnable() override;
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  int PointCount() const override { return 75; }
  void MoveToMount() override;
  Point PointAt(int age, Vec3 previous) override;
  void Step(float time_step, bool simulation);
  Vec3 Welded(Vec3 point) const;
};

/// A stream of points that fly on through the world, so that the plane's path bends it. It pierces rows of targets. The
/// x of `direction_weight` is a steady sideways speed here, so a straight beam needs 0.
class WeaponLaserArc3 : public SampledArcBeam {
 public:
  static void Describe(Type<WeaponLaserArc3>& type);

  int positions_cnt = 60;
  Vec3 preview_direction_weight{0, 2, 1};  ///< In the menu; y is the width of a sway.
  float smooth = 1;                        ///< How fast the motion follows a change, each second.

  void OnEnable() override;
  void OnLateFrame() override;

 private:
  int PointCount() const override { return positions_cnt; }
  Point PointAt(int age, Vec3 previous) override;
  std::optional<Vec3> TestStretch(Vec3 from, Vec3 to) override;
  Vec3 NextDisplacement();

  Vec3 m_prev_frame_move;
};

/// A curve that bends onto the target of a `WeaponRaycast`, and damages it wherever its end happens to be.
class WeaponLaserArc4 : public ArcBeam {
 public:
  static void Describe(Type<WeaponLaserArc4>& type);

  float super_damage_ratio = 1;  ///< Its share of the weapon's damage.
  float smooth = 1;              ///< How fast the end follows the target, each second.
  float spline_power = 1;        ///< How much it comes at the target from the side.
  Ref<Light> end_light;
  Vec3 end_light_offset;  ///< y is up; z is from the beam's end towards the target's centre.
  bool allow_default_hit_effect = false;

  void OnSetDamagePerSecond(float damage_per_second) override { damage = super_damage_ratio * damage_per_second; }
  void OnSetRaycastTarget(const RaycastHitInfo& target) { m_raycast_hit = target; }
  void OnResetRaycastTarget() { m_raycast_hit.trans = m_raycast_hit.colido_trans = nullptr; }

  void OnEnable() override;
  void OnLateFrame() override;

 private:
  int PointCount() const override { return 60; }
  void MoveToMount();
  Vec3 AimPoint();
  void DrawCurve();
  void PlaceEndLight();
  void DamageTarget();

  RaycastHitInfo m_raycast_hit;
  Vec3 m_prev_pos;  ///< The end of the curve.
  float m_random_timer = 0;
  Vec3 m_random_pos;
};

}  // namespace vantora

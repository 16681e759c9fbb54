#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/combat/damage_projection_type.h"
#include "game/combat/late_rank.h"
#include "game/core/layers.h"
#include "game/destruction/damage_projector.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

class ExplosionBase;
class LineRenderer;
class Material;

VANTORA_ENUM(ScaleMaterialUVType, SM_None, SM_U, SM_V);

/// A straight beam along its object's forward axis, which ends on the first thing that it meets and damages it. The
/// object needs a `LineRenderer`.
class WeaponLaser : public Component {
 public:
  static constexpr int kLateRank = kBeamRank;

  static void Describe(Type<WeaponLaser>& type);

  float laser_length = 150;
  Ref<Object> laser_end_transform;   ///< A child that is kept at the beam's end. Without it there is no hit effect.
  Ref<ExplosionBase> explosion_hit;  ///< Played every frame while it hits.
  float damage = 1;                  ///< Each second.
  ScaleMaterialUVType scale_material_uv = ScaleMaterialUVType::SM_None;  ///< The texture axis that runs along the beam.
  float laser_width = 1;
  int raycast_count = 1;  ///< The centre ray, and one fewer than this on each side.
  LayerMask collision_mask = kEnemyTargetMask;
  DamageProjectionType damage_projection = DamageProjectionType::DPT_NONE;
  bool stop_on_player_height = false;  ///< Ends on the flight plane.
  Ref<Object> direction_transform;     ///< If set, the beam points as this does.
  float add_hit_distance = 0;
  float add_no_hit_distance = 0;
  // The length is smoothed only if all four are above 0.
  float smooth_time = 0;
  float smooth_max_speed = 0;
  float smooth_time_hit = 0;
  float smooth_max_speed_hit = 0;
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;
  bool use_hit_light_color = false;
  Color hit_light_color;
  bool allow_length_fov_add = false;  ///< Reaches further under a wide camera.

  void OnSetDamagePerSecond(float damage_per_second) { damage = damage_per_second; }

  void OnEnable() override;
  void OnStart() override;
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  struct Beam {
    float length = 0;
    Ref<Object> target;
    float texture_ratio = 1;
    DamageProjectorInfo projected;
  };

  void ResetLength();
  float RayLength() const;
  Beam Trace() const;
  void CastPlainRay(Beam& beam, float side_offset, float ray_length) const;
  void TakeProjectedHit(Beam& beam) const;
  /// Answers the length that the beam is heading for.
  float SmoothLength(Beam& beam);
  /// Answers the end point in the world.
  Vec3 Draw(const Beam& beam, float aimed_length);
  void ScaleTexture(const Beam& beam);

  Ref<LineRenderer> m_line_renderer;
  Ref<Material> m_material;
  Vec2 m_orig_uv_scale{1, 1};
  float m_max_length_actual = 350;
  float m_prev_distance_to_hit = 0;
  float m_distance_speed_smooth = 0;
  float m_distance_speed_smooth_hit = 0;
};

}  // namespace vantora

#pragma once

#include "engine/world/component.h"
#include "game/combat/late_rank.h"

namespace vantora {

class LineRenderer;

/// A trail behind a moving object that damages the enemies who cross it. Stretches shorter than 1 are harmless.
class DamagingTrail : public Component {
 public:
  static constexpr int kLateRank = kBeamRank;

  static void Describe(Type<DamagingTrail>& type);

  Ref<Object> linked_transform;    ///< Required.
  Ref<Object> particle_explosion;  ///< Copied at an enemy in every frame that it is hit; the copy must remove itself.
  float damage = 0;                ///< Each second, for each stretch.
  float trail_time = 1;
  float trail_sample_time = 0.1f;

  void OnStart() override;
  void OnLateFrame() override;

 protected:
  /// The velocity of every point.
  virtual Vec3 Drift() const = 0;
  virtual void Draw() {}
  int PointCount() const { return static_cast<int>(m_positions_list.size()); }
  /// 0 is the oldest.
  Vec3 Point(int index) const { return m_positions_list[(m_positions_ix + index) % PointCount()]; }

 private:
  void DamageAlong(Vec3 from, Vec3 to);

  std::vector<Vec3> m_positions_list;
  int m_positions_ix = 0;
  float m_trail_timer = 0;
};

/// An unseen trail.
class TrailDamage : public DamagingTrail {
 public:
  static void Describe(Type<TrailDamage>& type);

  Vec3 emit_speed;

 private:
  Vec3 Drift() const override { return emit_speed; }
};

/// A trail that the `LineRenderer` of its object draws.
class TrailFlameDamage : public DamagingTrail {
 public:
  static void Describe(Type<TrailFlameDamage>& type);

  float forward_speed = 1;

  void OnStart() override;

 private:
  Vec3 Drift() const override { return kForward * forward_speed; }
  void Draw() override;

  Ref<LineRenderer> m_line_renderer;
};

}  // namespace vantora

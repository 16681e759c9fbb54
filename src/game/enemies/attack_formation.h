#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Where a chain of formations puts one attacker at one time.
struct AttackFormationData {
  Vec3 position;
  Quat rotation;
  bool follow_camera = false;  ///< Set by the caller: asks for the slots' local positions instead of world ones.
  float airplane_tilt = 0;     ///< Degrees of bank; 0 while holding.
  Vec3 dir;                    ///< Of the glide; left alone while holding.
};

/// The slots that an attack's planes hold, before they glide to those of the next formation.
class AttackFormation : public Component {
 public:
  static void Describe(Type<AttackFormation>& type);

  float stay_time = 2;
  float blend_time_to_next = 2;
  float stay_delay_per_attacker = 0;  ///< Each slot sets off this much later than the one before.
  bool random = false;                ///< Attackers take free slots at random.
  std::vector<Ref<Object>> m_pos_list;
  Ref<AttackFormation> m_next_formation;  ///< The chain may be a ring.

  /// None if it has no slots. The index wraps.
  Ref<Object> Slot(int attacker_ix) const;
  /// False, with `data` untouched, if there is no slot for that attacker.
  bool GetLerpData(int attacker_ix, float time, AttackFormationData& data) const;

  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora

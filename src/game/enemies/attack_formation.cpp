/*
 * Works out the pose of an attacker in a chain of formations from the time alone. GetLerpData
 * walks the chain afresh on each call, taking the time of the formations already passed off the
 * total, until it finds a stay or a glide that is still going on. Hold or Glide then fills in the
 * caller's data.
 */
#include "game/enemies/attack_formation.h"

#include <algorithm>

#include "engine/world/type.h"

namespace vantora {
namespace {

// Keeps Glide from dividing by zero, and lets a walk round a ring use up time even where the stay
// is 0.
constexpr float kShortestGlide = 0.1f;
constexpr float kMaxBank = 60;
constexpr float kBankPerSpeed = 2;

Vec3 PlaceOf(const Object& slot, const AttackFormationData& data) {
  return data.follow_camera ? slot.LocalPosition() : slot.Position();
}

void Hold(const Object& slot, AttackFormationData& data) {
  data.position = PlaceOf(slot, data);
  data.rotation = slot.Rotation();
  data.airplane_tilt = 0;
}

void Glide(const Object& from, const Object& to, float progress, float length, AttackFormationData& data) {
  const Vec3 way = PlaceOf(to, data) - PlaceOf(from, data);
  data.position = PlaceOf(from, data) + way * SmoothStep(progress);
  data.rotation = Slerp(from.Rotation(), to.Rotation(), SmoothStep(progress));
  data.dir = Normalized(way);
  // The bank is greatest halfway and 0 at both ends. 40 units in 2 seconds give 40 degrees; 100
  // units would give 100 and are held to 60.
  data.airplane_tilt =
      SmoothStep(PingPong(2 * Clamp01(progress), 1)) * std::min(kBankPerSpeed * Length(way) / length, kMaxBank);
}

}  // namespace

VANTORA_COMPONENT(AttackFormation);

void AttackFormation::Describe(Type<AttackFormation>& type) {
  type.Field("stay_time", &AttackFormation::stay_time)
      .Field("blend_time_to_next", &AttackFormation::blend_time_to_next)
      .Field("stay_delay_per_attacker", &AttackFormation::stay_delay_per_attacker)
      .Field("random", &AttackFormation::random)
      .Field("m_pos_list", &AttackFormation::m_pos_list)
      .Field("m_next_formation", &AttackFormation::m_next_formation);
}

Ref<Object> AttackFormation::Slot(int attacker_ix) const {
  return m_pos_list.empty() ? nullptr : m_pos_list[attacker_ix % m_pos_list.size()];
}

bool AttackFormation::GetLerpData(int attacker_ix, float time, AttackFormationData& data) const {
  if (!Slot(attacker_ix)) return false;
  for (const AttackFormation* now = this;; now = now->m_next_formation) {
    const Object& slot = *now->Slot(attacker_ix);
    const Object* next = now->m_next_formation ? now->m_next_formation->Slot(attacker_ix) : nullptr;
    const float own_delay = now->stay_delay_per_attacker * (attacker_ix % now->m_pos_list.size());
    const float start = std::max(now->stay_time + own_delay, 0.f);
    const float length = std::max(now->blend_time_to_next, kShortestGlide);
    if (!next || time < start) {
      Hold(slot, data);
      return true;
    }
    if (time <= start + length) {
      Glide(slot, *next, (time - start) / length, length, data);
      return true;
    }
    // The attacker's own delay stays on the clock, so delays do not add up. With stays and glides
    // of 2 and a delay of 1 in both formations, it arrives at 5 with 1 on the clock and leaves at
    // 3, after 2 seconds again.
    time = std::max(time - now->stay_time - length, 0.f);
  }
}

void AttackFormation::CheckContent(std::vector<std::string>& problems) const {
  if (m_pos_list.empty()) problems.push_back("a formation needs at least one slot in m_pos_list");
  if (stay_time < 0) problems.push_back("stay_time must not be negative");
}

}  // namespace vantora

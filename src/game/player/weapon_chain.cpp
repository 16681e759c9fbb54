/*
 * Flies a group of wingmen around an anchor, linked_transform. The shared base makes the children,
 * launches them and hands out damage; the two weapons differ in how they place them. WeaponChain
 * records the anchor's path in a ring of samples and sets the children at equal distances along
 * it, with mirror images if wanted. WeaponChainFormation blends each child between two set places
 * by the player's position on the screen. In both, OnEnable sets everything up before OnFrame
 * moves it, and CanMove holds the frames back until then.
 */
#include "game/player/weapon_chain.h"

#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/combat/trigger_damage.h"
#include "game/core/layers.h"
#include "game/destruction/explosion_base.h"
#include "game/player/camera_movement.h"
#include "game/player/object_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"

namespace vantora {
namespace {

constexpr float kTurnRate = 5;
constexpr float kGatherRate = 10;

Vec3 PlayerScreenPos() { return player_controller::s_instance ? player_controller::s_instance->m_screen_pos : kZero; }

}  // namespace

VANTORA_COMPONENT(WingmanFlight);

void WingmanFlight::Describe(Type<WingmanFlight>& type) {
  using Self = WingmanFlight;
  type.Field("linked_transform", &Self::linked_transform)
      .Field("chain_childs", &Self::chain_childs)
      .Field("create_chain_childs_cnt", &Self::create_chain_childs_cnt)
      .Field("chain_child_prefab", &Self::chain_child_prefab)
      .Field("particle_explosion", &Self::particle_explosion)
      .Field("explosion_hit", &Self::explosion_hit)
      .Field("damage", &Self::damage)
      .Field("mirrored_cnt", &Self::mirrored_cnt)
      .Field("shooting", &Self::shooting)
      .Field("one_shoot_per_cannon", &Self::one_shoot_per_cannon)
      .Field("super_damage_ratio", &Self::super_damage_ratio)
      .Message("OnSetSidesPlanesDamageInfo", &Self::OnSetSidesPlanesDamageInfo)
      .Message("OnSetDamagePerSecond", &Self::OnSetDamagePerSecond);
}

void WingmanFlight::CheckContent(std::vector<std::string>& problems) const {
  if (!linked_transform) problems.push_back("linked_transform is required");
}

// Sets m_transform, which marks the weapon as set up. Without a prefab or a count, the children
// listed in the content are used as they are.
void WingmanFlight::CreateChildren() {
  m_transform = GetObject();
  m_transform->SetPosition(linked_transform->Position());
  // At 0 or more, the loop over the mirror images runs at least once for each point of the trail.
  mirrored_cnt = std::max(mirrored_cnt, 0);
  if (!chain_child_prefab || create_chain_childs_cnt <= 0) return;

  // Switched off before it is copied; Launch switches the children on once they have been placed.
  chain_child_prefab->SetActive(false);
  chain_childs.resize(create_chain_childs_cnt);
  for (Ref<Object>& child : chain_childs) {
    child = chain_child_prefab->Copy(m_transform->Position(), kNoRotation);
    child->SetParent(m_transform);
  }
}

void WingmanFlight::PutAtAnchor(Object& child) const {
  child.SetPosition(linked_transform->Position());
  child.SetRotation(linked_transform->Rotation());
}

void WingmanFlight::Launch(int child_ix) {
  Object& child = *chain_childs[child_ix];
  child.SetActive(true);
  if (!shooting) return;
  // Spreads the shots evenly: four children get 0, 0.25, 0.5 and 0.75.
  if (one_shoot_per_cannon) child.Broadcast("SetShootDelayForChain", static_cast<float>(child_ix) / ChildCount());
  child.Broadcast("OnEnableShooting");
}

bool WingmanFlight::CanMove() const {
  return m_transform && Clock::Scale() != 0 && camera_movement::s_instance && player_controller::s_instance;
}

// Sets how many children fly by the level, in pairs when mirrored. With 8 mirrored children and a
// fraction of 0.5, steps is 0.5 * 3 = 1.5, rounded to 2, so (2 + 1) * 2 = 6 fly. A negative level
// grounds them all.
void WingmanFlight::OnSetSidesPlanesDamageInfo(const DamageUpgradeInfo& damage_info) {
  const int per_step = mirrored_cnt != 0 ? 2 : 1;
  const float steps = LevelFraction(damage_info.upgrade, damage_info.max_upgrade) * (ChildCount() / per_step - 1);
  const int flying = damage_info.upgrade < 0 ? 0 : (RoundToInt(steps) + 1) * per_step;
  for (int i = 0; i < ChildCount(); ++i) {
    Object& child = *chain_childs[i];
    child.SetActive(i < flying);
    if (i >= flying) continue;
    if (shooting) child.Broadcast("OnEnableShooting");
    if (super_damage_ratio != 0) {
      // The damage is shared among those that fly: 120 at a ratio of 1 gives six of them 20 each.
      // With none flying, the loop does not get here, so there is no division by 0.
      child.Broadcast("OnSetDamagePerSecond", super_damage_ratio * damage_info.damage / flying);
    }
  }
}

// Sends the children the same undivided amount. A ratio of 0 leaves their damage alone.
void WingmanFlight::OnSetDamagePerSecond(float damage_per_second) {
  if (super_damage_ratio == 0) return;
  BroadcastToAll(chain_childs, "OnSetDamagePerSecond", super_damage_ratio * damage_per_second);
}

VANTORA_COMPONENT(WeaponChain);

void WeaponChain::Describe(Type<WeaponChain>& type) {
  type.Base<WingmanFlight>()
      .Field("childs_distance", &WeaponChain::childs_distance)
      .Field("rotation_from_parent", &WeaponChain::rotation_from_parent)
      .Field("forward_chain", &WeaponChain::forward_chain)
      .Field("damage_line_renderer", &WeaponChain::damage_line_renderer)
      .Field("damage_line_renderer_mirror", &WeaponChain::damage_line_renderer_mirror)
      .Field("m_sample_dist", &WeaponChain::m_sample_dist);
}

void WeaponChain::InitWeapon() {
  if (m_transform) return;
  CreateChildren();
  // PlaceAlongTrail passes at most one stop per segment, so samples must lie closer together than
  // the children do.
  m_sample_dist = std::min(m_sample_dist, childs_distance / 2);
  // One gap more than there are children: a distance of 4, five children and samples 0.5 apart
  // make 4 * 6 / 0.5 = 48. Without a sample distance the trail is empty and OnFrame does nothing.
  m_positions_cnt = m_sample_dist > 0 ? ToInt(childs_distance * (ChildCount() + 1) / m_sample_dist) : 0;
  m_positions_list.resize(m_positions_cnt);
  for (const auto& line : {damage_line_renderer, damage_line_renderer_mirror}) {
    if (line) line->SetVertexCount(m_positions_cnt);
  }
}

void WeaponChain::OnEnable() {
  InitWeapon();
  // The newest sample is the last one, so the next step wraps round to the oldest.
  m_positions_ix = m_positions_cnt - 1;
  const Vec3 step = linked_transform->Right() * m_sample_dist;
  for (int i = 0; i < m_positions_cnt; ++i) {
    // Lays a straight trail to the anchor's right, with the newest sample on the anchor. Of 48
    // samples 0.5 apart, the oldest lies 23.5 away.
    m_positions_list[i] = linked_transform->Position() + step * static_cast<float>(m_positions_ix - i);
  }
  for (int i = 0; i < ChildCount(); ++i) {
    PutAtAnchor(*chain_childs[i]);
    Launch(i);
  }
}

void WeaponChain::OnSetDamagePerSecond(float damage_per_second) {
  if (super_damage_ratio == 0) return;
  for (const auto& line : {damage_line_renderer, damage_line_renderer_mirror}) {
    if (!line) continue;
    // Computed afresh from the ratio, so repeated calls do not add up.
    line->trigger_enter_damage = line->trigger_enter_damage_ratio * super_damage_ratio * damage_per_second;
    line->trigger_stay_damage = line->trigger_stay_damage_ratio * super_damage_ratio * damage_per_second;
  }
  WingmanFlight::OnSetDamagePerSecond(damage_per_second);
}

void WeaponChain::OnFrame() {
  // The count is also a divisor for the ring's index, so an empty trail must stop here.
  if (m_positions_cnt == 0 || !CanMove()) return;
  // The trail is carried along with the camera, so only the player's own steering draws it.
  const Vec3 camera_step = camera_movement::s_camera_pos - camera_movement::s_prev_cam_pos;
  for (Vec3& sample : m_positions_list) sample += camera_step;
  // This may advance the ring, so it has to come before the trail is read.
  const Head head = RecordHead();
  GatherStragglers(PlaceAlongTrail(head), head);
}

bool WeaponChain::IsPlayerSide() const { return GetObject().Layer() == kLayerPlayer; }

WeaponChain::Head WeaponChain::RecordHead() {
  Head head{linked_transform->Position(), kZero};
  Vec3 flown = player_controller::s_instance->m_rel_pos;
  if (PlayerSpecialWeapon::s_main_menu_preview && IsPlayerSide()) {
    // Nobody steers in the preview, so a made-up weaving flight draws the trail: 10 to either side
    // and 25 forward a second.
    flown = {10 * std::sin(2 * Clock::SceneTime()), 0, 25 * Clock::SceneTime()};
    // The head runs along the made-up path, and the opposite offset brings what is drawn back to
    // the anchor.
    head = {head.position + flown, -flown};
  }
  // A new sample starts only after enough movement, so the trail keeps its length while the player
  // stands still.
  if (DistanceSq(flown, m_player_prev_rel_pos) > Square(m_sample_dist)) {
    m_positions_ix = (m_positions_ix + 1) % m_positions_cnt;
    m_player_prev_rel_pos = flown;
  }
  // Between steps the newest sample is overwritten, which keeps the start of the trail on the
  // head.
  m_positions_list[m_positions_ix] = head.position;
  return head;
}

// Returns how many children the trail was long enough for.
int WeaponChain::PlaceAlongTrail(const Head& head) {
  // Age 0 is the newest. Adding the count keeps the index from going negative: at index 2 of 48,
  // age 5 reads slot 45.
  const auto sample = [this](int age) {
    return m_positions_list[(m_positions_ix - age + m_positions_cnt) % m_positions_cnt];
  };
  int placed = 0;
  float walked = 0;
  for (int age = 0; age < m_positions_cnt; ++age) {
    const Vec3 from = sample(age);
    const Vec3 to = sample(age + 1);
    SetLineVertex(age, from, head);
    const float length = Distance(from, to);
    walked += length;
    // Skipping segments of almost no length also protects the division below.
    if (length <= 1e-5f || walked <= childs_distance) continue;

    // What is left is the overshoot beyond the stop. With a distance of 4, 3.8 walked and a
    // segment of 0.5, it is 0.3, so the point lies 0.6 of the way back from the segment's far end.
    walked -= childs_distance;
    const Vec3 point = to + (from - to) * (walked / length);
    // One stop serves a child and its mirror images, so with mirrored_cnt at 3 it takes four
    // children.
    for (int image = 0; image <= mirrored_cnt && placed < ChildCount(); ++image) {
      Object& child = *chain_childs[placed++];
      child.SetPosition(MirroredPlace(point, head.position, image) + head.offset);
      TurnChild(child, head.position);
    }
    // After the last child, the remaining vertices collapse onto its stop so the line ends there.
    // This uses up age and so ends the outer loop too.
    if (placed < ChildCount()) continue;
    while (++age < m_positions_cnt) SetLineVertex(age, point, head);
  }
  return placed;
}

// Around a head at the origin, the point (2, 0, -3) gives (-2, 0, 3) as image 1, (2, 0, 3) as
// image 2 and (-2, 0, -3) as image 3. Without mirrors, forward_chain puts the chain itself on the
// opposite side.
Vec3 WeaponChain::MirroredPlace(Vec3 point, Vec3 head, int image) const {
  const Vec3 opposite = 2.f * head - point;
  if (image == 0) return forward_chain && mirrored_cnt == 0 ? opposite : point;
  if (image == 1) return opposite;
  return image == 2 ? WithX(opposite, point.x) : WithZ(opposite, point.z);
}

void WeaponChain::TurnChild(Object& child, Vec3 head) const {
  if (rotation_from_parent) {
    // Faces away from the head, so the child must have its new position already.
    const Quat outwards = LookRotation(Normalized(child.Position() - head));
    child.SetRotation(Slerp(child.Rotation(), outwards, kTurnRate * Clock::Delta()));
  } else if (IsPlayerSide() && player_controller::s_perspective_correction &&
             !PlayerSpecialWeapon::s_main_menu_preview) {
    // The yaw depends on where this child is across the screen, not on the anchor.
    const float screen_x = camera_movement::s_camera->WorldToViewport(child.Position()).x;
    child.SetEuler(kUp *
                   (camera_movement::s_camera_transform->Euler().y + player_controller::PerspectiveYaw(screen_x)));
  } else {
    child.SetRotation(linked_transform->Rotation());
  }
}

void WeaponChain::SetLineVertex(int vertex, Vec3 point, const Head& head) {
  if (damage_line_renderer) damage_line_renderer->SetPosition(vertex, point + head.offset);
  if (damage_line_renderer_mirror) {
    // The same reflection through the head as image 1; the offset is added afterwards so that it
    // is not mirrored too.
    damage_line_renderer_mirror->SetPosition(vertex, 2.f * head.position - point + head.offset);
  }
}

// Eases the children that the trail was too short for into a makeshift line. With some placed,
// each follows the one before it; with none, child 2 heads for (6, 0, -6) from the head.
void WeaponChain::GatherStragglers(int placed, const Head& head) {
  for (int i = placed; i < ChildCount(); ++i) {
    const Vec3 place = placed > 0 ? chain_childs[i - 1]->Position() + Vec3(5, -1, 5)
                                  : head.position + head.offset + Vec3(3 * i, 0, -3 * i);
    chain_childs[i]->SetPosition(Lerp(chain_childs[i]->Position(), place, kGatherRate * Clock::Delta()));
  }
}

VANTORA_COMPONENT(WeaponChainFormation);

void WeaponChainFormation::Describe(Type<WeaponChainFormation>& type) {
  using Self = WeaponChainFormation;
  type.Base<WingmanFlight>()
      .Field("formation_small", &Self::formation_small)
      .Field("formation_big", &Self::formation_big)
      .Field("screen_pos_ratio", &Self::screen_pos_ratio)
      .Field("screen_pos_relative", &Self::screen_pos_relative)
      .Field("screen_pos_offset", &Self::screen_pos_offset)
      .Field("screen_pos_axis_x", &Self::screen_pos_axis_x)
      .Field("use_local_pos", &Self::use_local_pos);
}

void WeaponChainFormation::InitWeapon() {
  // The children are made once, but the position below is taken anew at each enabling.
  if (!m_transform) CreateChildren();
  m_transform->SetPosition(linked_transform->Position());
}

void WeaponChainFormation::OnEnable() {
  InitWeapon();
  for (int i = 0; i < ChildCount(); ++i) {
    // A child without both places starts at the anchor, and OnFrame does not place it afterwards.
    if (!PlaceChild(i, 0.5f)) PutAtAnchor(*chain_childs[i]);
    Launch(i);
  }
  m_lerp = 0;
  // Makes the first relative step count from here rather than from an old position.
  m_prev_screen_pos = PlayerScreenPos();
}

void WeaponChainFormation::OnFrame() {
  if (!CanMove()) return;
  UpdateOpenness();
  for (int i = 0; i < ChildCount(); ++i) PlaceChild(i, SmoothStep(m_lerp));
}

void WeaponChainFormation::UpdateOpenness() {
  const int axis = screen_pos_axis_x ? 0 : 1;
  // At a ratio of 2 on a height of 1080, a move of 54 pixels changes the openness by 0.1.
  const float per_pixel = screen_pos_ratio / Screen::Size()[axis];
  const Vec3 position = PlayerScreenPos();
  if (PlayerSpecialWeapon::s_main_menu_preview) {
    // Opens and closes again once in four seconds.
    m_lerp = screen_pos_ratio == 0 ? 0 : PingPong(Clock::SceneTime() / 2, 1);
  } else if (screen_pos_relative) {
    // The exchange stores the new position and yields the old one, so this adds just the movement
    // since the last frame.
    m_lerp = Clamp01(m_lerp + (position - std::exchange(m_prev_screen_pos, position))[axis] * per_pixel);
  } else {
    m_lerp = Clamp01(position[axis] * per_pixel + screen_pos_offset);
  }
}

// False if it lacks either of its places.
bool WeaponChainFormation::PlaceChild(int child_ix, float openness) {
  const Ref<Object> small = EntryAt(formation_small, child_ix);
  const Ref<Object> big = EntryAt(formation_big, child_ix);
  if (!small || !big) return false;
  // At 0 the child has its small place, at 1 its big one, at 0.5 the middle.
  const Vec3 position = Lerp(small->LocalPosition(), big->LocalPosition(), openness);
  const Quat rotation = Slerp(small->LocalRotation(), big->LocalRotation(), openness);
  Object& child = *chain_childs[child_ix];
  if (use_local_pos) {
    child.SetLocalPosition(position);
    child.SetLocalRotation(rotation);
  } else {
    // Here the places count from the anchor and turn with it; with use_local_pos they count from
    // the child's parent.
    child.SetPosition(linked_transform->PointToWorld(position));
    child.SetRotation(linked_transform->Rotation() * rotation);
  }
  return true;
}

}  // namespace vantora

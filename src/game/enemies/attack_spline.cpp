/*
 * Runs one attack, from its trigger to the loss of its last plane. OnStart settles the marker, the
 * number of shooters and the slot list; OnTriggerEnterMy checks the filters and starts SpawnAll,
 * which calls Respawn for one plane after another. For a lost plane, SpawnedDestroyed frees the
 * slot, counts the kill, may send a replacement and rewards a wipe-out. Two counters tie these
 * steps together: m_attacker_cnt is what is still to be spawned, m_alive_cnt what is still to be
 * lost. SurvivalInit readies the same attack for another run.
 */
#include "game/enemies/attack_spline.h"

#include <algorithm>

#include "engine/animation/clip.h"
#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/core/platform_utils.h"
#include "game/destruction/bonus_manager.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/attack_formation.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/gameplay_survival.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/follow_camera.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/progress/stats.h"
#include "game/scripting/animation_scene_root.h"
#include "game/scripting/level_filter.h"
#include "game/scripting/trigger.h"

namespace vantora {
namespace {

// Seconds left of a dynamic attack's stay beside the camera.
constexpr float kShortestStay = 1;
// Must not be less than kShortestStay, where SpawnAll stops counting the stay down, or
// replacements would keep coming for as long as planes were lost.
constexpr float kStayWorthAReplacement = 1.5f;

Ref<PlayerPlaneModel> PlayerPlane() {
  return player_controller::s_instance ? player_controller::s_instance->GetActivePlaneModel() : nullptr;
}

// A track with an empty path moves the object that plays the clip; tracks of its children do not
// count.
bool KeysOwnObject(const Clip& clip, std::string_view property) {
  return std::ranges::any_of(
      clip.tracks, [&](const Clip::Track& track) { return track.path.empty() && track.property == property; });
}

}  // namespace

VANTORA_COMPONENT(attack_spline);
VANTORA_CLASS_STATE(attack_spline, ClassState::StartingValues(attack_spline::s_level_part_spawning_hack,
                                                              attack_spline::s_weapon_attack_params));

void attack_spline::Describe(Type<attack_spline>& type) {
  type.Field("anim_clip", &attack_spline::anim_clip)
      .Field("attacker", &attack_spline::attacker)
      .Field("attackers_list", &attack_spline::attackers_list)
      .Field("attacker_count", &attack_spline::attacker_count)
      .Field("spawn_delay", &attack_spline::spawn_delay)
      .Field("health", &attack_spline::health)
      .Field("weapon_type", &attack_spline::weapon_type)
      .Field("shoots_cnt", &attack_spline::shoots_cnt)
      .Field("easy_shoots_cnt", &attack_spline::easy_shoots_cnt)
      .Field("shoot_firerate", &attack_spline::shoot_firerate)
      .Field("shoot_time", &attack_spline::shoot_time)
      .Field("shoot_delay", &attack_spline::shoot_delay)
      .Field("shoot_delay_add", &attack_spline::shoot_delay_add)
      .Field("shoot_direction", &attack_spline::shoot_direction)
      .Field("shoot_rotation", &attack_spline::shoot_rotation)
      .Field("shoot_rotation_spread", &attack_spline::shoot_rotation_spread)
      .Field("weapon2_type", &attack_spline::weapon2_type)
      .Field("alternate_weapons", &attack_spline::alternate_weapons)
      .Field("shoot2_firerate", &attack_spline::shoot2_firerate)
      .Field("shoot2_time", &attack_spline::shoot2_time)
      .Field("shoot2_delay", &attack_spline::shoot2_delay)
      .Field("shoot2_delay_add", &attack_spline::shoot2_delay_add)
      .Field("shoot2_direction", &attack_spline::shoot2_direction)
      .Field("shoot2_rotation", &attack_spline::shoot2_rotation)
      .Field("shoot2_rotation_spread", &attack_spline::shoot2_rotation_spread)
      .Field("turret_delay", &attack_spline::turret_delay)
      .Field("anim_speed", &attack_spline::anim_speed)
      .Field("anim_start_time", &attack_spline::anim_start_time)
      .Field("anim_stop_time", &attack_spline::anim_stop_time)
      .Field("anim_start_delay", &attack_spline::anim_start_delay)
      .Field("anim_pause_time", &attack_spline::anim_pause_time)
      .Field("anim_pause_time_rand", &attack_spline::anim_pause_time_rand)
      .Field("anim_pause_sustain", &attack_spline::anim_pause_sustain)
      .Field("anim_pause_blend_time", &attack_spline::anim_pause_blend_time)
      .Field("anim_pause_speed", &attack_spline::anim_pause_speed)
      .Field("survival_attack_delay", &attack_spline::survival_attack_delay)
      .Field("survival_next_attack_delay", &attack_spline::survival_next_attack_delay)
      .Field("pos_shift", &attack_spline::pos_shift)
      .Field("rot_shift", &attack_spline::rot_shift)
      .Field("wide_pos_offset", &attack_spline::wide_pos_offset)
      .Field("spawned_on_screen_attach", &attack_spline::spawned_on_screen_attach)
      .Field("fov_z_offset_factor_new", &attack_spline::fov_z_offset_factor_new)
      .Field("fall_frequency", &attack_spline::fall_frequency)
      .Field("use_animation_scene_root", &attack_spline::use_animation_scene_root)
      .Field("spline_pos_trans", &attack_spline::spline_pos_trans)
      .Field("rotate_to_player", &attack_spline::rotate_to_player)
      .Field("destroyable_path", &attack_spline::destroyable_path)
      .Field("destroyable_time", &attack_spline::destroyable_time)
      .Field("health_time", &attack_spline::health_time)
      .Field("dynamic_attach", &attack_spline::dynamic_attach)
      .Field("dynamic_attach_offset", &attack_spline::dynamic_attach_offset)
      .Field("anim_end_state", &attack_spline::anim_end_state)
      .Field("enter_effect", &attack_spline::enter_effect)
      .Field("childs_attacks", &attack_spline::childs_attacks)
      .Field("pin_index", &attack_spline::pin_index)
      .Field("bonus_type", &attack_spline::bonus_type)
      .Field("dog_fight_type", &attack_spline::dog_fight_type)
      .Field("dog_fight_time", &attack_spline::dog_fight_time)
      .Field("arcade", &attack_spline::arcade)
      .Field("survival", &attack_spline::survival)
      .Field("easy_difficulty", &attack_spline::easy_difficulty)
      .Field("medium_difficulty", &attack_spline::medium_difficulty)
      .Field("hard_difficulty", &attack_spline::hard_difficulty)
      .Field("m_attack_formation", &attack_spline::m_attack_formation)
      .Watch("m_attacker_cnt", &attack_spline::m_attacker_cnt)
      .Watch("m_alive_cnt", &attack_spline::m_alive_cnt)
      .Message("OnTriggerEnterMy", &attack_spline::OnTriggerEnterMy)
      .Message("OnPathDestroy", &attack_spline::OnPathDestroy)
      .Message("OnStopAttack", &attack_spline::OnStopAttack)
      .Message("OnAnimatePlayer", &attack_spline::OnAnimatePlayer)
      .Message("OnAnimatePlayerKeepWeapons", &attack_spline::OnAnimatePlayerKeepWeapons)
      .Message("OnStopAnimatePlayer", &attack_spline::OnStopAnimatePlayer)
      .Message("OnStopAnimatePlayerKeepWeapons", &attack_spline::OnStopAnimatePlayerKeepWeapons);
}

void attack_spline::OnCreate() { attacker = EnemyManager::CreatePrefabInstance(attacker); }

void attack_spline::OnStart() {
  if (attacker) m_enemy_info = attacker->GetEnemyInfo();
  m_follow_camera = Get<FollowCamera>();
  m_attacker_cnt = attacker_count;
  // The setting itself is overwritten, so that SurvivalInit, which copies shoots_cnt back, gets
  // the number for this difficulty. m_enemy_info has to be set by now, as it tells aircraft from
  // the rest.
  m_shoots_cnt = shoots_cnt = ShootersAtThisDifficulty();

  if (spline_pos_trans) {
    spline_pos_trans->SetActive(false);
  } else if (use_animation_scene_root) {
    spline_pos_trans = AnimationSceneRoot::s_scene_root;
  }
  ResolveMarker();

  if (destroyable_path || m_attack_formation || m_follow_camera) {
    const int positions = m_attack_formation ? static_cast<int>(m_attack_formation->m_pos_list.size()) : 0;
    // Room for the planes or for the formation's slots, whichever are more: 3 planes in a
    // formation of 5 get 5.
    m_spawned_attacker_list.resize(std::max(attacker_count, positions));
  }
  anim_start_time = std::max(anim_start_time, 0.f);
  // 0 stands for the end of the clip. With a clip of 8 seconds, a stop time of 10 or of -1 becomes
  // 0, and StopTime then answers 8.
  if (anim_stop_time < 0 || (anim_clip && anim_stop_time > anim_clip->Length())) anim_stop_time = 0;
}

int attack_spline::ShootersAtThisDifficulty() const {
  // -1 means that no smaller number is set.
  const int thinned = easy_shoots_cnt != -1 ? easy_shoots_cnt : shoots_cnt;
  // With a shoots_cnt of 5 and an easy_shoots_cnt of 2: at 0, aircraft get 0 and the others 5; at
  // 1 the answer is 2; at 2 it is 2 for those that shoot at the player and 5 for the rest.
  switch (DamageManager::s_planes_shoots_cnt) {
    case 0: return LaunchesAircraft() ? 0 : shoots_cnt;
    case 1: return thinned;
    case 2: return shoot_direction == ShootDirectionType::SHOOT_TO_PLAYER ? thinned : shoots_cnt;
    default: return shoots_cnt;
  }
}

void attack_spline::ResolveMarker() {
  // SurvivalInit calls this again, so the offset has to start from zero, or wide_pos_offset would
  // be added once more each time.
  m_anim_pos_offset = kZero;
  if (m_attack_formation) {
    TakeFormationSlot(0);
  } else {
    const Ref<Object> child = GetObject().Child(0);
    if (!spline_pos_trans) {
      spline_pos_trans = child;
    } else if (child && use_animation_scene_root) {
      // With the scene root in use, the child is not the marker itself; its local position becomes
      // the offset.
      m_anim_pos_offset = child->LocalPosition();
    }
    // pos_shift is given in the marker's own axes, so it is turned into world space after the
    // marker has been settled.
    if (spline_pos_trans) m_pos_shift_tr = spline_pos_trans->DirectionToWorld(pos_shift);
  }
  if (PlatformUtils::IsLandscape()) m_anim_pos_offset += wide_pos_offset;
}

// True if that has replaced the offset, rather than the marker.
bool attack_spline::TakeFormationSlot(int slot) {
  const Ref<Object> place = m_attack_formation->Slot(slot);
  if (!place) return false;
  if (use_animation_scene_root) {
    m_anim_pos_offset = place->LocalPosition();
  } else {
    spline_pos_trans = place;
  }
  return use_animation_scene_root;
}

bool attack_spline::LaunchesAircraft() const {
  return m_enemy_info && (m_enemy_info->IsAirplane() || m_enemy_info->IsAirship());
}

// Reads the clip if no stop time is set, so a caller must first make sure that there is one, as
// SpawnAll does.
float attack_spline::StopTime() const { return anim_stop_time != 0 ? anim_stop_time : anim_clip->Length(); }

void attack_spline::OnTriggerEnterMy() {
  if (attacker && PassesFilters()) StartRoutine(SpawnAll());
}

// In survival the air belongs to the scheduler, so of the campaign's attacks only those on the ground remain.
bool attack_spline::PassesFilters() const {
  // An attack without the arcade flag meets the second condition in any case; one with the flag
  // also needs survival and must not launch aircraft.
  return AllowsGameMode(arcade, !arcade || (survival && !LaunchesAircraft())) &&
         AllowsDifficulty(easy_difficulty, medium_difficulty, hard_difficulty);
}

Routine attack_spline::SpawnAll() {
  if (s_level_part_spawning_hack) co_await NextFrame();
  for (attack_spline* child : childs_attacks) {
    if (child) child->m_alive_cnt = child->m_attacker_cnt;
  }
  m_dynamic_attach_anim_time = 0;
  // Taken before the spawns below count m_attacker_cnt down.
  m_alive_cnt = m_attacker_cnt;
  m_rot_offset = kZero;
  if (dynamic_attach && (m_attacker_cnt <= 0 || !anim_clip)) co_return;

  if (dynamic_attach && !m_follow_camera) {
    // One plane at a time: with an attacker_count of 3, the first comes now and two stay in
    // reserve, for SpawnReplacement to send as planes are lost.
    Respawn();
    --m_attacker_cnt;
    co_await Seconds(anim_start_delay);
    while (m_dynamic_attach_anim_time < (StopTime() - anim_start_time) / anim_speed) {
      m_dynamic_attach_anim_time += Clock::Delta() * anim_speed;
      co_await NextFrame();
    }
    // SpawnedDestroyed tests this flag, so from here on no more replacements come, even if some
    // are left in reserve.
    dynamic_attach = false;
    co_return;
  }

  while (m_attacker_cnt > 0) {
    Respawn();
    --m_attacker_cnt;
    co_await Seconds(spawn_delay);
  }
  // The setting itself shrinks, so that a replacement stays only for the time that is left.
  while (dynamic_attach && m_follow_camera->follow_camera_stay_time > kShortestStay) {
    // m_follow_camera is set here, since a dynamic attack without one has returned above.
    m_follow_camera->follow_camera_stay_time -= Clock::Delta();
    co_await NextFrame();
  }
}

void attack_spline::SpawnedDestroyed(Object* sender, ai_controller_spline* behaviour) {
  // Goes first, so that the slot is free and the lost plane's times are stored before a
  // replacement is spawned.
  ReleaseSlot(sender, behaviour);
  CountKill(behaviour);
  if (dynamic_attach) SpawnReplacement();
  // Pays out on the step to 0 and not on any below it. Without a sender there is no place for a
  // bonus, but the count still falls.
  if (--m_alive_cnt == 0 && sender) RewardWipeOut(sender->Position());

  if (GameplaySurvival* scheduler = GameplaySurvival::s_instance; scheduler && globals::IsSurvival()) {
    const int in_the_air =
        globals::s_instance ? globals::s_instance->GetEnemyTypeCount(eActiveEnemyType::AET_ENEMY_AIR) : 0;
    // Both numbers have to be low enough: with 1 plane of this attack left, 3 enemies in the air
    // and a limit of 2, the scheduler is not told yet. A limit above 0 can be met before the last
    // plane is lost, and the call is then repeated for later losses.
    if (std::max(m_alive_cnt, in_the_air) <= scheduler->airplanes_alive_for_next_attack) {
      scheduler->AllAttackersDestroyed(this);
    }
  }
  // Sent for each loss, not just for the last one.
  if (m_on_spawned_detroyed_trigger) m_on_spawned_detroyed_trigger->GetObject().Send("OnSpawnedDestroyed");
}

void attack_spline::ReleaseSlot(const Object* sender, const ai_controller_spline* behaviour) {
  // Cleared first, so that a plane without a slot leaves 0 behind and not the times of an earlier
  // loss.
  m_destroyed_anim_time = m_destroyed_formation_time = 0;
  for (Ref<SplineControllerEx>& slot : m_spawned_attacker_list) {
    if (!slot || &slot->GetObject() != sender) continue;
    m_destroyed_anim_time = slot->GetAnimationTime();
    if (behaviour && (m_follow_camera || dynamic_attach)) m_destroyed_formation_time = behaviour->m_formation_time;
    slot = nullptr;
    return;
  }
}

void attack_spline::CountKill(const ai_controller_spline* behaviour) const {
  const EnemyInfo* killed = behaviour ? behaviour->m_enemy_info.Get() : nullptr;
  // Where the plane has no EnemyInfo or a friendly one, that of the attack stands in; if it is
  // friendly too, nothing is counted.
  if (!killed || killed->IsFriend()) killed = m_enemy_info;
  if (killed && !killed->IsFriend()) killed->IncrementKilledCounter();
}

void attack_spline::SpawnReplacement() {
  if (m_follow_camera) {
    // Beside the camera, replacements are limited by the time left and do not use up
    // m_attacker_cnt.
    if (m_follow_camera->follow_camera_stay_time > kStayWorthAReplacement) Respawn();
  } else if (m_attacker_cnt > 0) {
    Respawn();
    --m_attacker_cnt;
  }
}

void attack_spline::RewardWipeOut(Vec3 position) const {
  if (!m_enemy_info || !m_enemy_info->IsFriend()) BonusManager::SpawnBonus(bonus_type, position);
  // Asks the setting, because m_attacker_cnt has been counted down by the spawns.
  if (attacker_count > 1 && m_enemy_info && m_enemy_info->IsAirplane()) Stats::StatsEnemyKilled(eEnemyType::FORMATION);
}

void attack_spline::SetOnSpawnedDestroyedTrigger(Trigger* trigger) { m_on_spawned_detroyed_trigger = trigger; }

void attack_spline::SurvivalInit() {
  ResolveMarker();
  m_destroyed_anim_time = m_destroyed_formation_time = 0;
  m_formation_spawned_ix = 0;
  // Forgets the planes of an earlier run without removing them or telling them anything.
  std::ranges::fill(m_spawned_attacker_list, nullptr);
  m_shoots_cnt = shoots_cnt;
  for (attack_spline* child : childs_attacks) {
    if (child) child->m_shoots_cnt = child->shoots_cnt;
  }
}

float attack_spline::GetTotalAttackTime() const {
  // With a spawn_delay of 0.5, the last of 4 planes comes 1.5 seconds after the first. As SpawnAll
  // lowers m_attacker_cnt, the result shrinks once spawning has begun.
  const float stagger = spawn_delay * (m_attacker_cnt - 1);
  float time = 0;
  if (m_follow_camera) {
    time = m_follow_camera->follow_camera_stay_time + 1.5f * m_follow_camera->follow_lerp_time + stagger;
  } else if (anim_clip && anim_speed != 0) {
    // A clip of 10 seconds at speed 2, a start delay of 1 and a stagger of 1.5 make 7.5 seconds.
    time = anim_clip->Length() / anim_speed + anim_start_delay + stagger;
  } else if (dog_fight_type != eDogFightType::DFT_NONE && dog_fight_time != 0) {
    // Counts up to the moment when the last plane turns to leave, which DogFightUpdate has it do
    // with kDogFightLeavingTime still on its clock.
    time = dog_fight_time + stagger - kDogFightLeavingTime;
  }
  // An attack that fits none of the cases above lasts for this delay alone.
  return time + survival_next_attack_delay;
}

void attack_spline::OnPathDestroy() {
  if (!destroyable_path) return;
  // Recorded as well, since the loop reaches just the planes that hold a slot at this moment.
  m_path_destroyed = true;
  for (SplineControllerEx* living : m_spawned_attacker_list) {
    if (living) living->SetPathDestroyed();
  }
}

void attack_spline::OnStopAttack() {
  for (const SplineControllerEx* living : m_spawned_attacker_list) {
    if (living) living->GetObject().Send("OnStopAttack");
  }
}

void attack_spline::AnimatePlayer(bool keep_weapons) {
  // The player rides the plane in the first slot, and front() below must not be called on an empty
  // list.
  if (!UsesSlots()) return;
  Respawn();
  const Ref<player_controller> player = player_controller::s_instance;
  if (!player) return;
  player->DeactivateTailGunner();
  if (const Ref<PlayerPlaneModel> plane = PlayerPlane(); plane && !keep_weapons) plane->DeactivateAllWeapons();
  // If the first slot is empty, the player's transform is left as it was.
  if (const SplineControllerEx* ride = m_spawned_attacker_list.front())
    player->SetAnimatedTransform(&ride->GetObject());
}

void attack_spline::OnStopAnimatePlayer() {
  if (const Ref<PlayerPlaneModel> plane = PlayerPlane()) plane->ActivateMainOrEventWeapon();
  OnStopAnimatePlayerKeepWeapons();
}

void attack_spline::OnStopAnimatePlayerKeepWeapons() {
  if (player_controller::s_instance) player_controller::s_instance->SetAnimatedTransform(nullptr);
}

void attack_spline::CheckContent(std::vector<std::string>& problems) const {
  if (!attacker) {
    // A template may do without an attacker; nothing further is checked for it.
    if (!GetObject().IsTemplate()) problems.push_back("it has no attacker");
    return;
  }
  const bool from_outside = std::ranges::any_of(attackers_list, [this](const SplineControllerEx* other) {
    return other && other->GetObject().IsTemplate() && !GetObject().IsTemplate();
  });
  if (from_outside) problems.push_back("the templates of attackers_list must be placed in the scene");

  const Ref<EnemyInfo> pool = attacker->GetObject().Root().Get<EnemyInfo>();
  if (!pool) return;
  // Attacks that are dynamic or draw on attackers_list are left out of the comparison. For the
  // others, 6 attackers from a pool with an enemy_cnt of 4 are reported.
  const bool all_at_once = !dynamic_attach && attackers_list.empty() && (m_attack_formation || Get<FollowCamera>());
  if (all_at_once && attacker_count > pool->enemy_cnt)
    problems.push_back("attacker_count exceeds the pool's enemy_cnt");
  CheckPath(problems);
}

void attack_spline::CheckPath(std::vector<std::string>& problems) const {
  const bool follows = Get<FollowCamera>();
  const bool pinned = pin_index != -1;
  // The same sources that OnStart and ResolveMarker go through to find a marker.
  const bool has_marker = spline_pos_trans || use_animation_scene_root || m_attack_formation || GetObject().Child(0);
  if (!has_marker && !follows && !pinned)
    problems.push_back("without a marker its attackers appear at the world origin");
  if (follows && m_attack_formation && !Get<AttackFormation>()) {
    problems.push_back("a formation that follows the camera must be on the same object as the FollowCamera");
  }
  if (anim_clip && !(KeysOwnObject(*anim_clip, "position") && KeysOwnObject(*anim_clip, "rotation"))) {
    problems.push_back("anim_clip must key both position and rotation, or what is added each frame piles up");
  }
  if (pinned && anim_clip && !follows && anim_start_delay <= 0) {
    problems.push_back("a pinned attacker needs an anim_start_delay, or its path ends at once");
  }

  if (dog_fight_type == eDogFightType::DFT_NONE) {
    if (!anim_clip && (follows || m_attack_formation)) problems.push_back("it needs an idle clip as anim_clip");
    return;
  }
  if (anim_clip && !pinned) problems.push_back("a dog fight must have no anim_clip: its end would remove the plane");
  // The gunner's attackers are left out, because DogFightUpdate ends their pass through
  // AimAtTailGunner and not by the leaving time.
  if (dog_fight_type != eDogFightType::DFT_TAILGUNNER && dog_fight_time <= kDogFightLeavingTime) {
    problems.push_back("with a dog_fight_time of 5 or less the planes leave at once");
  }
}

}  // namespace vantora

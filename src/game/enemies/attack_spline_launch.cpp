// The launch of one attacker.

#include "engine/animation/animation.h"
#include "engine/math/random.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/core/platform_utils.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/enemies/attack_formation.h"
#include "game/enemies/attack_spline.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/camera_movement.h"
#include "game/player/follow_camera.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

// In survival a wave that sets no stagger of its own opens fire one plane after another.
constexpr float kSurvivalFirstShot = 1;
// Added once for each attacker launched before this one, on top of `kSurvivalFirstShot`: with no
// delays set, the first three open fire after 1, 1.5 and 2 seconds.
constexpr float kSurvivalShotStagger = 0.5f;
/// A replacement vehicle starts this many seconds back on its path, and catches up.
constexpr float kVehicleSetback = 3;

void ClearLocalPose(Object& object) {
  object.SetLocalPosition(kZero);
  object.SetLocalRotation(kNoRotation);
}

}  // namespace

// `started` is this attacker's place in the wave: with 5 attackers and 3 still to launch it is 2.
// `SetAttackerCount` can leave more to launch than `attacker_count`, hence the clamp; the inner
// `max` keeps its bounds in order if that count is negative.
void attack_spline::Respawn() {
  const int started = Clamp(attacker_count - m_attacker_cnt, 0, std::max(attacker_count, 0));
  const int slot = ChooseSlot(started);
  // Must come before placement, because `PlaceAtMarker` reads `m_anim_pos_offset`.
  if (m_attack_formation && TakeFormationSlot(slot) && PlatformUtils::IsLandscape())
    m_anim_pos_offset += wide_pos_offset;
  // Without an enemy the launch ends here, before the shooter count and the running offsets move
  // on. The turn in `attackers_list` and the formation's next slot have been used up by then.
  const Ref<EnemyInfo> enemy = TakeEnemy();
  if (!enemy) return;
  const Ref<ai_controller_spline> behaviour = enemy->m_ai_controller_spline;

  enemy->child_obj->Send("OnSpawn");
  PrepareDestroyable(*enemy);
  if (behaviour) PrepareBehaviour(*behaviour, started);
  for (attack_spline* child : childs_attacks) {
    if (!child) continue;
    // Set before `SpawnAll`, since the child's own launch finds its pin through this carrier. The
    // next attacker of this wave overwrites it.
    child->m_parent_enemy_info = enemy;
    StartRoutine(child->SpawnAll());
  }

  const Ref<Object> pin = CarrierPin();
  if (anim_clip && enemy->m_child_animation) {
    LaunchOnPath(*enemy, slot, pin);
  } else if (spline_pos_trans) {
    LaunchWithoutPath(*enemy);
  }
  // A path that ended at once has given the enemy back already.
  if (pin && enemy->GetObject().IsActive()) {
    // Only the body moves to the carrier; the enemy's root stays where the launch put it. The
    // cleared local pose seats the body exactly on the pin. Skipping inactive enemies keeps one
    // that has gone back to the pool from being hung on the carrier.
    enemy->child_obj->SetParent(pin);
    ClearLocalPose(*enemy->child_obj);
  }

  // Comes after the launch, so `ChooseSlot` sees the slot as taken from the next attacker on.
  if (enemy->m_spline_controller && UsesSlots()) OccupySlot(*enemy->m_spline_controller, slot);
  if (behaviour && m_attack_formation) JoinFormation(*behaviour, slot);
  if (Object* proxy = enemy->camera_collider_obj) {
    proxy->SetActive(true);
    proxy->Send("OnSpawn");
  }

  // Counts launches, whether or not this attacker had a behaviour to arm. From 2, this attacker
  // and the next get weapons and the third gets none.
  if (m_shoots_cnt > 0) --m_shoots_cnt;
  // Moved on only after placement, so the first attacker stands at the unshifted marker and the
  // third is two shifts away.
  if (!m_attack_formation) m_anim_pos_offset += m_pos_shift_tr;
  m_rot_offset += rot_shift;
}

// Searches forward from a starting slot and wraps round. With 4 slots, a start at 3, and slots 3
// and 0 taken, it tries 3, 0 and 1 and returns 1. If none is free it returns 0, and `OccupySlot`
// replaces that entry.
int attack_spline::ChooseSlot(int started) {
  if (!UsesSlots()) return std::max(std::min(started, attacker_count - 1), 0);
  const int count = static_cast<int>(m_spawned_attacker_list.size());
  const int first = m_attack_formation && m_attack_formation->random ? Random().Int(0, count) : m_formation_spawned_ix;
  if (m_attack_formation) m_formation_spawned_ix = (m_formation_spawned_ix + 1) % count;
  for (int step = 0; step < count; ++step) {
    const int slot = (first + step) % count;
    if (!m_spawned_attacker_list[slot]) return slot;
  }
  return 0;
}

// With two templates in the list the turns go `attacker`, first, second, `attacker` again. An
// empty entry spends its turn and launches nothing. Without a list, the `m_enemy_info` already set
// is used for each launch.
Ref<EnemyInfo> attack_spline::TakeEnemy() {
  if (!attackers_list.empty()) {
    const Ref<SplineControllerEx> next = m_attacker_ix == 0 ? attacker : attackers_list[m_attacker_ix - 1];
    m_attacker_ix = (m_attacker_ix + 1) % (static_cast<int>(attackers_list.size()) + 1);
    m_enemy_info = next ? next->GetEnemyInfo() : nullptr;
  } else if (!m_enemy_info && attacker) {
    // It is not pooled, so it stands in the scene and moves by itself.
    attacker->GetObject().SetActive(true);
    attacker->GetObject().Send("OnSetAttackInfo", GetObject());
  }
  return m_enemy_info ? m_enemy_info->SpawnEnemy() : nullptr;
}

// `health_time` wins over `health`: 2 at a fire rate of 5 gives a multiplier of 10. With both at 0
// the hull's multiplier is left alone.
void attack_spline::PrepareDestroyable(EnemyInfo& enemy) {
  destroyable* hull = enemy.m_child_destroyable;
  if (!hull) return;
  if (health_time != 0) {
    hull->SetHealthMultiplyer(health_time * DamageManager::s_player_cannon_firerate);
  } else if (health != 0) {
    hull->SetHealthMultiplyer(health);
  }
  hull->SetSpawner(this);
  if (enter_effect != eAppearEffect::AE_NONE) hull->PlayEnterEffect(enter_effect);
}

void attack_spline::PrepareBehaviour(ai_controller_spline& behaviour, int started) {
  if (dog_fight_type != eDogFightType::DFT_NONE)
    behaviour.StartDogFight(dog_fight_type, dog_fight_time, anim_start_delay);
  if (m_shoots_cnt > 0) HandOutWeapons(behaviour, started);
  if (turret_delay != 0) behaviour.SetTurretDelay(turret_delay);
  behaviour.SetAttackData(fall_frequency, spawned_on_screen_attach);
}

void attack_spline::HandOutWeapons(ai_controller_spline& behaviour, int started) {
  // Spreads the wave over 0 to 1: five attackers get 0, 0.25, 0.5, 0.75 and 1. A lone one gets the
  // middle, which also avoids dividing by zero.
  const float place = attacker_count < 2 ? 0.5f : static_cast<float>(started) / (attacker_count - 1);
  if (m_switch_weapon_ix == 0) {
    // A negative `shoot_delay_add` lets later attackers fire sooner, but never before 0: a delay
    // of 1 with -0.5 added gives the fourth attacker 0, not -0.5.
    const float delay = globals::IsSurvival() && attacker_count > 1 && shoot_delay_add == 0
                            ? std::max(shoot_delay, kSurvivalFirstShot) + kSurvivalShotStagger * started
                            : std::max(shoot_delay + shoot_delay_add * started, 0.f);
    s_weapon_attack_params.SetParams(shoot_firerate, shoot_direction, shoot_rotation, shoot_rotation_spread, delay,
                                     shoot_time, place);
    behaviour.SetWeaponParams(s_weapon_attack_params, weapon_type);
  }

  if (weapon2_type == EnemyWeaponType::EWT_DEFAULT) return;
  // The index flips between the two weapon blocks. The first attacker gets weapon one, flips to 1
  // and stops; the next skips weapon one, flips back to 0 and gets weapon two. Without alternation
  // it stays 0 and both weapons are handed out.
  if (alternate_weapons) m_switch_weapon_ix = 1 - m_switch_weapon_ix;
  if (m_switch_weapon_ix == 1) return;
  // Reuses the static parameter object that all waves share, so it must be filled again right
  // before it is handed over.
  s_weapon_attack_params.SetParams(shoot2_firerate, shoot2_direction, shoot2_rotation, shoot2_rotation_spread,
                                   std::max(shoot2_delay + shoot2_delay_add * started, 0.f), shoot2_time, place);
  behaviour.SetWeapon2ndParams(s_weapon_attack_params, weapon2_type);
}

// Returns none for a wave without a carrier, or with an index outside its `pin_list`; the default
// of -1 thus means not pinned.
Ref<Object> attack_spline::CarrierPin() const {
  const ai_controller_spline* carrier =
      m_parent_enemy_info ? m_parent_enemy_info->m_ai_controller_spline.Get() : nullptr;
  if (!carrier || pin_index < 0 || pin_index >= std::ssize(carrier->pin_list)) return nullptr;
  return carrier->pin_list[pin_index];
}

// Needs a marker; both callers are reached with one only after testing for it. `m_rot_offset`
// turns about the marker's own axes, and is ignored when the enemy faces the player.
void attack_spline::PlaceAtMarker(EnemyInfo& enemy, Vec3 extra_offset) {
  Object& root = enemy.GetObject();
  root.SetPosition(spline_pos_trans->Position() + m_anim_pos_offset + extra_offset);
  ClearLocalPose(*enemy.child_obj);
  if (rotate_to_player) {
    root.LookAt(player_controller::GetPlayerOrTailGunnerPos());
  } else {
    root.SetRotation(spline_pos_trans->Rotation() * FromEuler(m_rot_offset));
  }
}

// Keeps planes from appearing in plain view on a screen that sees further than the level was laid out for.
Vec3 attack_spline::ViewReachOffset() const {
  const float distance = fov_z_offset_factor_new * camera_movement::s_attack_z_offset;
  if (distance == 0 || use_animation_scene_root || dynamic_attach || !m_enemy_info->IsAirplane()) return kZero;
  // The heading is flattened, so the shift leaves height unchanged: a factor of 0.5 and a reach of
  // 40 move the plane 20 units ahead.
  return Normalized(WithY(camera_movement::s_camera_transform->Forward(), 0)) * distance;
}

void attack_spline::LaunchOnPath(EnemyInfo& enemy, int slot, bool pinned) {
  if (spline_pos_trans) {
    PlaceAtMarker(enemy, ViewReachOffset());
  } else {
    ClearLocalPose(enemy.GetObject());
  }

  SplineControllerEx* controller = enemy.m_spline_controller;
  if (controller) controller->StartAnimation();
  if (controller && m_follow_camera) {
    if (spline_pos_trans) {
      m_follow_camera->SetAttackOffset(spline_pos_trans->LocalPosition() +
                                       spline_pos_trans->DirectionToWorld(pos_shift * static_cast<float>(slot)));
    }
    controller->SetFollowCamera(m_follow_camera);
  }

  const float start_time = StartingClipTime();
  ClipState& path = *enemy.m_child_animation->AddClip(*anim_clip, kPathClip);
  path.speed = anim_speed;
  // With a follow camera the path loops, so `AwaitPathEnd` waits only for its start there. A
  // pinned enemy has the clip added but not played.
  path.wrap = m_follow_camera ? Wrap::Loop : Wrap::Once;
  if (!pinned) enemy.m_child_animation->Play(kPathClip);
  path.time = start_time;

  if (controller) AwaitPathEnd(*controller, start_time, slot, pinned);
  if (dynamic_attach && !m_follow_camera && enemy.m_ai_controller_spline) {
    enemy.m_ai_controller_spline->StartDynamicAttach(start_time, dynamic_attach_offset);
  }
}

void attack_spline::LaunchWithoutPath(EnemyInfo& enemy) {
  PlaceAtMarker(enemy, kZero);
  // There is no clip to wait for, so length and delay are 0. A dog fight is left out because
  // `StartDogFight` was given its own duration.
  if (enemy.m_spline_controller && dog_fight_type == eDogFightType::DFT_NONE) {
    enemy.m_spline_controller->WaitForAnimEnd(0, 0, {}, false);
  }
}

float attack_spline::StartingClipTime() const {
  if (!dynamic_attach) return anim_start_time;
  const float reached = m_dynamic_attach_anim_time + anim_start_time;
  // The setback is in real seconds, so it is scaled to clip time: at 10 on the clip and speed 2,
  // the vehicle starts at 10 - 3 * 2 = 4.
  if (!m_enemy_info->IsAirplane()) return std::max(reached - kVehicleSetback * anim_speed, 0.f);
  return m_follow_camera ? m_destroyed_anim_time : reached;
}

void attack_spline::AwaitPathEnd(SplineControllerEx& controller, float start_time, int slot, bool pinned) {
  const float start_delay = m_dynamic_attach_anim_time != 0 ? 0 : anim_start_delay;
  if (m_follow_camera) {
    controller.FollowingCameraWaitForAnimStart(anim_start_delay);
  } else if (anim_pause_time > 0) {
    const float pause_at = anim_pause_time + Random().Real(-anim_pause_time_rand, anim_pause_time_rand);
    // Takes off the time by which this attacker was launched later. A pause at 6 on the clip, at
    // speed 2, comes 3 seconds after the first launch; slot 2 with a `spawn_delay` of 1 waits 1
    // second.
    const float wait = std::max((pause_at - start_time) / anim_speed - spawn_delay * slot, 0.f);
    controller.WaitForAnimEnd(StopTime(), start_delay,
                              {wait, anim_pause_sustain, anim_pause_blend_time, anim_pause_speed}, pinned);
  } else {
    // Turns clip time into real time: from 2 to 12 at speed 2 takes 5 seconds.
    controller.WaitForAnimEnd((StopTime() - start_time) / anim_speed, start_delay, {}, pinned);
  }
  controller.SetAnimEndState(anim_end_state);
}

void attack_spline::OccupySlot(SplineControllerEx& controller, int slot) {
  m_spawned_attacker_list[slot] = controller;
  StartRoutine(controller.SetCheckDestroyedTimeCR(destroyable_time));
  // A path wrecked earlier also applies to attackers that join it later.
  if (m_path_destroyed) controller.SetPathDestroyed();
}

void attack_spline::JoinFormation(ai_controller_spline& behaviour, int slot) {
  // Without a next formation or a follow camera there is nothing to blend towards, so the attacker
  // keeps to its path.
  if (!m_attack_formation->m_next_formation && !m_follow_camera) return;
  behaviour.m_formation_time = m_destroyed_formation_time;
  StartRoutine(behaviour.HandleFormationLerpCR(m_attack_formation, anim_speed, slot, m_follow_camera));
}

}  // namespace vantora

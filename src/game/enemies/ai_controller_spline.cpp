/*
 * Carries an enemy from pool to death: `OnCreate`, `PrefabInit` and `InternalInit` prepare the
 * object, `OnSpawn` resets it, the setters arm it, and `LateUpdateInternal` corrects its pose
 * frame by frame. The setters must follow `OnSpawn`, whose resets would wipe what they store. The
 * corrections are timed offsets laid over the path's pose, and `HandleFormationLerpCR` feeds one
 * of them, the tilt, from its own routine. `alive` and `m_spawn_cnt` separate one flight from the
 * next. An enemy without `EnemyInfo` counts as a ground unit with neither path nor hull.
 */
#include "game/enemies/ai_controller_spline.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/world/type.h"
#include "game/combat/bullet.h"
#include "game/combat/weapon_attack_params.h"
#include "game/combat/weapons.h"
#include "game/core/game_object_manager.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/crash_animation_set.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_set.h"
#include "game/destruction/explosion_set_list.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/destruction/falling_part.h"
#include "game/enemies/attack_formation.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/enemies/turret_controller.h"
#include "game/player/camera_movement.h"
#include "game/progress/achievements.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {
namespace {

constexpr float kAirscrewDrag = 0.25f;  ///< The share of its speed that a dead propeller loses each second.
constexpr float kSlideHeight = 200;     ///< For a whole screen's height between the plane and the top.
constexpr float kLeastShadowDrop = 75;
constexpr float kVehicleCatchUp = 4.5f;

// The object is switched on here because `ResetArmament` leaves weapon objects off at a spawn. The
// parameters are broadcast before the spawn message.
void Arm(weapons& weapon, const WeaponAttackParams& params) {
  Object& object = weapon.GetObject();
  object.SetActive(true);
  object.Broadcast("SetWeaponAttackParams", params);
  object.Broadcast("OnSpawnWeaponTurret", params);
}

bool AreTurretsForbidden() { return Achievements::HasPlayingEventFlag(EventFlag::EF_NO_TURRET_SHOOT); }

}  // namespace

VANTORA_COMPONENT(ai_controller_spline);
VANTORA_CLASS_STATE(ai_controller_spline,
                    ClassState::StartingValues(ai_controller_spline::s_plane_dynamic_attach_lerp_len,
                                               ai_controller_spline::s_vehicle_dynamic_attach_lerp_len,
                                               ai_controller_spline::s_dog_loops_cnt));

void ai_controller_spline::Describe(Type<ai_controller_spline>& type) {
  type.Field("particle_explosion", &ai_controller_spline::particle_explosion)
      .Field("sound_explosion", &ai_controller_spline::sound_explosion)
      .Field("particle_flames", &ai_controller_spline::particle_flames)
      .Field("particle_flames_parent", &ai_controller_spline::particle_flames_parent)
      .Field("shadow", &ai_controller_spline::shadow)
      .Field("shadow_offset", &ai_controller_spline::shadow_offset)
      .Field("delayed_destroy_time", &ai_controller_spline::delayed_destroy_time)
      .Field("explosion_set", &ai_controller_spline::explosion_set)
      .Field("explosion_set_type", &ai_controller_spline::explosion_set_type)
      .Field("falling_particle", &ai_controller_spline::falling_particle)
      .Field("fall_always", &ai_controller_spline::fall_always)
      .Field("falling_parts", &ai_controller_spline::falling_parts)
      .Field("keep_active_on_destroy", &ai_controller_spline::keep_active_on_destroy)
      .Field("turret_list", &ai_controller_spline::turret_list)
      .Field("weapons_list", &ai_controller_spline::weapons_list)
      .Field("airscrew_list", &ai_controller_spline::airscrew_list)
      .Field("airscrew_rot_axis", &ai_controller_spline::airscrew_rot_axis)
      .Field("pin_list", &ai_controller_spline::pin_list)
      .Field("crash_animation_set", &ai_controller_spline::crash_animation_set)
      .Field("street_layer_mask", &ai_controller_spline::street_layer_mask)
      .Field("lights_list", &ai_controller_spline::lights_list)
      .Field("on_destroy_deactivate_list", &ai_controller_spline::on_destroy_deactivate_list)
      .Copied("m_weapons_all", &ai_controller_spline::m_weapons_all)
      .Watch("alive", &ai_controller_spline::alive)
      .Watch("m_dog_fight_type", &ai_controller_spline::m_dog_fight_type)
      .Watch("m_dog_move_type", &ai_controller_spline::m_dog_move_type)
      .Message("OnSpawn", &ai_controller_spline::OnSpawn)
      .Message("OnDestroyMy", &ai_controller_spline::OnDestroyMy)
      .Message("OnPathDestroy", &ai_controller_spline::OnPathDestroy)
      .Message("SetFollowingBullet", &ai_controller_spline::SetFollowingBullet)
      .Message("ClearFollowingBullet", &ai_controller_spline::ClearFollowingBullet)
      .Message("SetFollowingTurret", &ai_controller_spline::SetFollowingTurret)
      .Message("ClearFollowingTurret", &ai_controller_spline::ClearFollowingTurret);
}

template <class Action>
void ai_controller_spline::ForActiveTurrets(Action action) {
  for (turret_controller* turret : turret_list) {
    if (turret && turret->GetObject().IsActive()) action(*turret);
  }
}

bool ai_controller_spline::IsAirplane() const { return m_enemy_info && m_enemy_info->IsAirplane(); }

// The event flag silences the weapons of ground units but not those of planes; `ResetArmament`
// deals with the turrets of both.
bool ai_controller_spline::MayFire() const { return IsAirplane() || !AreTurretsForbidden(); }

Ref<SplineControllerEx> ai_controller_spline::Path() const {
  return m_enemy_info ? m_enemy_info->m_spline_controller : nullptr;
}

Ref<destroyable> ai_controller_spline::Hull() const {
  return m_enemy_info ? m_enemy_info->m_child_destroyable : nullptr;
}

// An ordinal outside the table gives null, as does any type while the table is unbuilt. With 32
// slots, 31 is looked up and 32 gives null.
Ref<weapons> ai_controller_spline::WeaponOf(EnemyWeaponType type) const {
  return Ordinal(type) >= 0 && Ordinal(type) < std::ssize(m_weapons_all) ? m_weapons_all[Ordinal(type)] : nullptr;
}

eEnemyType ai_controller_spline::GetEnemyType() const {
  return m_enemy_info ? m_enemy_info->enemy_type : eEnemyType::NONE;
}

// Making the pool

void ai_controller_spline::OnCreate() {
  // `m_weapons_all` is registered as copied, so a copy can arrive with its slots filled, including
  // what `MountWeaponSet` added to the template. Those slots are kept.
  if (m_weapons_all.empty()) BuildWeaponSlots();
  m_explosion_volumetric = Get<ExplosionVolumetric>();
  m_enemy_info = GetObject().Root().Get<EnemyInfo>();
  // A set type other than NONE wins over the prefab in `explosion_set`; the field is overwritten
  // either way.
  explosion_set = explosion_set_type != eExplosionSetType::EXPLOSION_SET_NONE
                      ? ExplosionSetList::GetExplosionSet(explosion_set_type)
                      : ExplosionSet::CreatePrefabInstance(explosion_set);
  m_airscrew_rot_axis = airscrew_rot_axis * 360.f;
}

// If two entries share a type, the later one wins, and an ordinal beyond the table throws from
// `at`. The first slot falls back to a weapon on the enemy's own object, the case `CheckContent`
// reports.
void ai_controller_spline::BuildWeaponSlots() {
  m_weapons_all.resize(kWeaponSlots);
  for (const WeaponListInfo& entry : weapons_list) m_weapons_all.at(Ordinal(entry.weapon_type)) = entry.weapon;
  if (!m_weapons_all.front()) m_weapons_all.front() = Get<weapons>();
}

void ai_controller_spline::PrefabInit() {
  turret_list = GetObject().GetAllInTree<turret_controller>();
  particle_flames = GameObjectManager::CreateChildPrefabInstance(particle_flames, particle_flames_parent, false);
  MountWeaponSet();
}

// Fills the empty slots from a private copy of the shared weapon set; a weapon already in its slot
// stays and the set's rival is destroyed. The slot table must have been built, since `at` throws
// on an empty one.
void ai_controller_spline::MountWeaponSet() {
  const Ref<WeaponsDef> mounts = Get<WeaponsDef>();
  const Ref<WeaponSet> shared = mounts ? WeaponSetList::GetWeaponSet(mounts->weapon_set_type) : nullptr;
  if (!shared) return;

  const Ref<WeaponSet> set = shared->GetObject().Copy(GetObject().Position(), kNoRotation)->Get<WeaponSet>();
  set->InitWeapons(mounts, &GetObject());
  for (const WeaponListInfo& entry : set->weapons_list) {
    Ref<weapons>& slot = m_weapons_all.at(Ordinal(entry.weapon_type));
    if (!slot) {
      slot = entry.weapon;
    } else if (entry.weapon) {
      DestroyNow(&entry.weapon->GetObject());  // At once, since the first copy may be made in this very frame.
    }
  }
  // The holder goes last because the loop above still reads its list.
  DestroyNow(&set->GetObject());
}

void ai_controller_spline::InternalInit() {
  const bool airship = GetEnemyType() == eEnemyType::AIRSHIP;
  // The guide gets the same parent as the plane, so both live in the same local space.
  if (IsAirplane() || airship) m_dogfight_transform = Object::Create("Dog fight guide", GetObject().Parent());
  if (airship) UseHandlingOf(eDogFightType::DFT_HINDENBURG);
  for (turret_controller* turret : turret_list) {
    if (turret) turret->InternalInit();
  }
}

// The start of a flight

void ai_controller_spline::OnSpawn() {
  // Raising the count makes a formation routine left over from the previous flight quit when it
  // next wakes.
  alive = true;
  ++m_spawn_cnt;
  AddToEnemyList();
  ResetFlight();
  ResetDogFight();
  ResetLooks();
  ResetArmament();
}

void ai_controller_spline::AddToEnemyList() {
  if (!globals::s_instance) return;
  using enum eActiveEnemyType;
  const eActiveEnemyType kind = GetObject().Layer() == kLayerPlayer
                                    ? (IsAirplane() ? AET_PLAYER_AIR : AET_PLAYER_GROUND)
                                    : (IsAirplane() ? AET_ENEMY_AIR : AET_ENEMY_GROUND);
  // The proxy is handed over only if its collider exists and is enabled; otherwise the registry
  // gets null in its place.
  const Ref<Object> proxy = m_enemy_info ? m_enemy_info->camera_collider_obj : nullptr;
  const Ref<Collider> collider = proxy ? proxy->Get<Collider>() : nullptr;
  // A second "OnSpawn" in one flight must not leave its first place taken for ever.
  globals::s_instance->RemoveEnemy(enemy_list_ix);
  enemy_list_ix =
      globals::s_instance->AddEnemy(GetObject(), Hull(), collider && collider->IsEnabled() ? proxy : nullptr, kind);
}

void ai_controller_spline::RemoveFromEnemyList() {
  // The index is cleared before the call, so a repeated or nested call passes -1 and cannot free a
  // slot that has since gone to another enemy. `following_turret` is emptied before its message
  // for the same reason.
  const int slot = std::exchange(enemy_list_ix, -1);
  if (globals::s_instance) globals::s_instance->RemoveEnemy(slot);
  following_bullets.Release();
  if (Object* turret = std::exchange(following_turret, nullptr)) turret->Send("ResetEnemyPlane");
}

void ai_controller_spline::ResetFlight() {
  // A leftover `m_explosion_async` would make `OnTriggerEnter` ignore the ground at the next
  // death.
  m_explosion_async = m_dynamic_attach = m_fov_attach = m_playing_killed_animation = false;
  m_first_frame_after_spawn = true;
  m_force_delayed_destroy = fall_always;
  m_fall_frequency_type = fall_always ? eFallFrequencyType::FFT_ALWAYS : eFallFrequencyType::FFT_AUTO;
  m_spawned_on_screen_attach_type = eSpawnedOnScreenAttachType::SOSAT_AIRPLANE;
  m_formation_time = m_formation_lerp_tilt = 0;
  following_bullets.Forget();
  following_turret = nullptr;
}

void ai_controller_spline::ResetLooks() {
  m_falling_particle_inst = nullptr;
  // `SpinAirscrews` wears this rate down after a death, so each spawn restores it. An axis of (0,
  // 0, 1) becomes 360 degrees a second about z.
  m_airscrew_rot_axis = airscrew_rot_axis * 360.f;
  if (shadow) shadow->SetActive(true);
  SetAllActive(on_destroy_deactivate_list, true);
  SetAllActive(lights_list, RenderSettingsMy::VehiclesLightsEnabled());
  particle_flames = GameObjectManager::CreateChildPrefabInstance(particle_flames, particle_flames_parent, false);
  if (particle_flames) particle_flames->SetActive(false);
  for (FallingPart* part : falling_parts) {
    if (part) part->OnSpawn();
  }
}

void ai_controller_spline::ResetArmament() {
  for (const weapons* weapon : m_weapons_all) {
    if (weapon) weapon->GetObject().SetActive(false);
  }
  // This applies to planes too, as it does not ask `MayFire`. It must precede the loop below,
  // which would otherwise spawn the forbidden turrets.
  if (AreTurretsForbidden()) {
    for (const turret_controller* turret : turret_list) {
      if (turret) turret->GetObject().SetActive(false);
    }
  }
  ForActiveTurrets([](turret_controller& turret) { turret.OnSpawn(); });
}

// The turrets are the fallback: they are restarted only when the slot for this type is empty.
// `active_weapons` is updated even if the enemy may not fire.
void ai_controller_spline::SetWeaponParams(const WeaponAttackParams& params, EnemyWeaponType type) {
  active_weapons = WeaponOf(type);
  if (!MayFire()) return;
  if (active_weapons) return Arm(*active_weapons, params);
  ForActiveTurrets([&](turret_controller& turret) {
    turret.OnSpawn();
    // A delay of 0 leaves the turret's own delay alone.
    if (params.shoots_delay != 0) turret.SetShootDelay(params.shoots_delay);
  });
}

// Unlike the first weapon, this one neither changes `active_weapons` nor falls back on the
// turrets.
void ai_controller_spline::SetWeapon2ndParams(const WeaponAttackParams& params, EnemyWeaponType type) {
  if (const Ref<weapons> weapon = WeaponOf(type); weapon && MayFire()) Arm(*weapon, params);
}

void ai_controller_spline::SetTurretDelay(float delay) {
  ForActiveTurrets([delay](turret_controller& turret) { turret.SetActivationDelay(delay); });
}

void ai_controller_spline::SetAttackData(eFallFrequencyType fall, eSpawnedOnScreenAttachType attach) {
  m_spawned_on_screen_attach_type = attach;
  // `fall_always` only decides the AUTO case: AUTO becomes ALWAYS, while any other value from the
  // spawner stands, even against `fall_always`.
  m_fall_frequency_type = fall == eFallFrequencyType::FFT_AUTO && fall_always ? eFallFrequencyType::FFT_ALWAYS : fall;
  // Overwrites the flag, so `SetDelayedDestroy` has an effect only when called after this.
  m_force_delayed_destroy = m_fall_frequency_type == eFallFrequencyType::FFT_ALWAYS;
}

void ai_controller_spline::StartDynamicAttach(float anim_time, Vec3 offset) {
  m_dynamic_attach = true;
  m_dynamic_attach_lerp_time = IsAirplane() ? s_plane_dynamic_attach_lerp_len : s_vehicle_dynamic_attach_lerp_len;
  m_dynamic_attach_offset = offset;
  const Ref<ClipState> state = Path() ? Path()->PathState() : nullptr;
  // Zero means there is no clip to hurry along; `CatchUpWithPath` relies on that before it touches
  // the path state.
  m_anim_speed = state && anim_time > 0.0001f ? state->speed : 0;
}

void ai_controller_spline::SetFollowingBullet(Ref<bullet> follower) { following_bullets.Add(follower); }

void ai_controller_spline::ClearFollowingBullet(Ref<bullet> follower) { following_bullets.Remove(follower); }

void ai_controller_spline::OnPathDestroy() {
  if (shadow) shadow->SetActive(false);
  ForActiveTurrets([](turret_controller& turret) { turret.OnPathDestroy(); });
}

// In flight. The clip has rewritten the pose earlier in the frame, so what is added here does not pile up.

void ai_controller_spline::LateUpdateInternal() {
  const float delta = Clock::Delta();
  if (delta == 0) return;
  SpinAirscrews(delta);
  if (!alive) {
    // A plane killed in a dog fight is still steered for the few frames `DoDestruct` grants: a
    // count of 2 allows two more updates, then this returns.
    if (!IsDogFighting() || m_dog_destroyed_frames <= 0) return;
    --m_dog_destroyed_frames;
  }
  Object& self = GetObject();
  SplineControllerEx* path = Path();

  DrawForTailGunner();
  if (IsDogFighting()) {
    DogFightUpdate();
    // The path does not know the steered motion, and the crash code later takes its starting speed
    // from this vector.
    if (path) path->SetSpeedVector(self.Forward() * m_dog_speed);
  }
  // The dot product scales the roll by how far the formation moves sideways. With a tilt of 20,
  // motion to the plane's right changes the roll by 20 degrees, to its left by the opposite, and
  // straight ahead by nothing.
  if (m_formation_lerp_tilt != 0) {
    self.SetLocalEuler(self.LocalEuler() - kForward * m_formation_lerp_tilt * Dot(self.Right(), m_formation_lerp_dir));
  }
  ForActiveTurrets([](turret_controller& turret) { turret.UpdateInternal(); });
  if (!path || !path->IsFollowingCamera()) {
    if (m_dynamic_attach) {
      CatchUpWithPath(delta);
    } else {
      SlideIntoView(delta);
    }
  }
  PlaceShadow();
  // Cleared after `SlideIntoView`, which makes its one decision while this is set. The position is
  // stored last, so `BlowUpAgainst` can derive the latest movement from it.
  m_first_frame_after_spawn = false;
  m_prev_pos = self.Position();
}

void ai_controller_spline::SpinAirscrews(float delta) {
  if (airscrew_list.empty()) return;
  const Quat turn = FromEuler(m_airscrew_rot_axis * delta);
  for (Object* airscrew : airscrew_list) {
    if (airscrew) airscrew->RotateLocal(turn);
  }
  // The loss compounds: from 360 degrees a second, about 280 remain after one second.
  if (!alive) m_airscrew_rot_axis *= 1 - kAirscrewDrag * delta;
}

// Planes get a fading offset, vehicles a faster clip. The offset is added anew to a fresh pose in
// every call, whereas the clip time gained by a vehicle stays.
void ai_controller_spline::CatchUpWithPath(float delta) {
  if (IsAirplane() && camera_movement::s_camera_transform) {
    // The offset is multiplied per component with the camera's level heading. For a heading of (0,
    // 0, 1), an offset of (5, 10, -40) becomes (0, 10, -40) before the fade.
    const Vec3 ahead = Normalized(WithY(camera_movement::s_camera_transform->Forward(), 0));
    GetObject().Move(WithY(ahead, 1) * m_dynamic_attach_offset *
                     SmoothStep(m_dynamic_attach_lerp_time / s_plane_dynamic_attach_lerp_len));
  }
  m_dynamic_attach_lerp_time -= delta;
  m_dynamic_attach = m_dynamic_attach_lerp_time > 0;
  if (IsAirplane() || m_anim_speed == 0) return;
  const float length = s_vehicle_dynamic_attach_lerp_len;
  // As the fade runs from 1 to 0 and averages about a half, the clip gains roughly 4.5 * 0.5 =
  // 2.25 seconds at speed 1, whatever the length.
  Path()->PathState()->time +=
      delta * kVehicleCatchUp * m_anim_speed / length * SmoothStep(m_dynamic_attach_lerp_time / length);
}

// On a tall screen a plane that was meant to appear beyond the top edge would pop up in plain view.
void ai_controller_spline::SlideIntoView(float delta) {
  if (camera_movement::s_attack_z_offset == 0 || !IsAirplane() ||
      m_spawned_on_screen_attach_type != eSpawnedOnScreenAttachType::SOSAT_AIRPLANE) {
    return;
  }
  if (m_first_frame_after_spawn && camera_movement::s_camera) {
    const Vec3 seen = camera_movement::s_camera->WorldToViewport(GetObject().Position());
    // Only a plane in the upper half of the picture and in front of the camera is slid in.
    m_fov_attach = seen.y > 0.5f && seen.y < 1 && seen.x > 0 && seen.x < 1 && seen.z > 0;
    m_fov_attach_lerp_time = 1;
    // At a viewport height of 0.75 the plane starts 0.25 * 200 = 50 units up. The squared timer
    // brings that to 12.5 after half a second and to 0 after one.
    m_fov_attach_offset_y = (1 - seen.y) * kSlideHeight;
  }
  if (!m_fov_attach) return;
  GetObject().Move(kUp * Square(m_fov_attach_lerp_time) * m_fov_attach_offset_y);
  m_fov_attach_lerp_time -= delta;
  m_fov_attach = m_fov_attach_lerp_time > 0;
}

void ai_controller_spline::PlaceShadow() {
  if (!shadow || !shadow->IsActive() || shadow_offset.y == 0) return;
  const Vec3 position = GetObject().Position();
  // The lower height wins. With a shadow height of 40, a plane at 200 casts it at 40, but a plane
  // at 100 pushes it down to 25.
  shadow->SetPosition(
      WithY(position, std::min(position.y - kLeastShadowDrop, RenderSettingsMy::s_airplane_shadow_height)));
}

Routine ai_controller_spline::HandleFormationLerpCR(Ref<AttackFormation> formation, float anim_speed, int attacker_ix,
                                                    bool follow_camera) {
  m_formation_lerp_tilt = 0;
  const Ref<Object> root = GetObject().Parent();
  if (!root) co_return;
  const int flight = m_spawn_cnt;
  AttackFormationData data;
  data.follow_camera = follow_camera;

  // Moves the parent, so the enemy's own clip keeps playing inside the formation slot. It ends on
  // death, deactivation, loss of the formation, or when the formation has no more data.
  while (alive && GetObject().IsActive() && formation && formation->GetLerpData(attacker_ix, m_formation_time, data)) {
    if (follow_camera) {
      // The path controller's routine, which started earlier, has just put the root at the camera.
      root->Move(data.position - kUp * (camera_movement::s_camera_pos.y - camera_movement::kReferenceHeight));
    } else {
      root->SetPosition(data.position);
    }
    root->SetRotation(data.rotation);
    m_formation_lerp_tilt = data.airplane_tilt;
    m_formation_lerp_dir = data.dir;
    m_formation_time += Clock::Delta() * anim_speed;
    co_await NextFrame();
    // The pooled object may have been respawned during the wait. Leaving at once keeps this
    // routine from clearing the tilt of the new flight.
    if (flight != m_spawn_cnt) co_return;
  }
  m_formation_lerp_tilt = 0;
}

void ai_controller_spline::CheckContent(std::vector<std::string>& problems) const {
  const Ref<weapons> own = Get<weapons>();
  if (!own) return;
  const auto is_own = [&](const WeaponListInfo& entry) { return entry.weapon == own; };
  const auto fills_default = [](const WeaponListInfo& entry) {
    return entry.weapon && entry.weapon_type == EnemyWeaponType::EWT_DEFAULT;
  };
  // Either the list names the enemy's own weapon, or no entry fills the default slot and
  // `BuildWeaponSlots` would put that weapon there.
  if (std::ranges::any_of(weapons_list, is_own) || std::ranges::none_of(weapons_list, fills_default)) {
    problems.push_back("its weapons must be on a child: a spawn hides each weapon's object, here the enemy itself");
  }
}

}  // namespace vantora

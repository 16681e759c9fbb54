/*
 * Runs the player's plane and drives much of the game's frame around it. OnCreate registers the
 * instance and calls AwakeInitPlayer, which puts plane, input and shared state back to their
 * start; StartInitPlayer then readies HUD, camera and level with s_paused set. OnFrame updates
 * rail and input, then either holds the camera or moves it and runs the scripted sequence, the
 * wreck or Fly. OnLateFrame follows with enemies, mission time and the pose of a scripted
 * sequence. The camera's position and rotation are statics of camera_movement that PrepareCamera
 * must fill before HoldCamera uses them.
 */
#include "game/player/player_controller.h"

#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/world/type.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/damage_manager.h"
#include "game/core/global_player_data.h"
#include "game/core/globals.h"
#include "game/core/input_my.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/core/sound_manager_qyr.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set.h"
#include "game/destruction/explosion_set_list.h"
#include "game/enemies/attack_spline.h"
#include "game/enemies/enemy_manager.h"
#include "game/hud/gui_hud.h"
#include "game/menus/gui_airplane.h"
#include "game/menus/gui_plane_selection.h"
#include "game/menus/gui_shop.h"
#include "game/player/camera_movement.h"
#include "game/player/player_plane_model.h"
#include "game/player/tail_gunner_controller.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

constexpr int kDistancePerSecond = 10;
constexpr float kMostDistanceTimeCarried = 0.5f;

/// The shop's plane preview needs time to run although the world is paused.
bool ShowsPlanePreview() {
  const Ref<GuiPlaneSelection> selection = GuiHud::s_instance ? GuiHud::s_instance->gui_plane_selection : nullptr;
  return globals::s_plane_selection_ingame_allowed || (selection && selection->in_game_plane_selection);
}

}  // namespace

VANTORA_COMPONENT(player_controller);
VANTORA_CLASS_STATE(
    player_controller,
    ClassState::StartingValues(
        player_controller::s_instance, player_controller::s_instance_player_2, player_controller::s_player,
        player_controller::s_player_transform, player_controller::s_paused, player_controller::s_player_pos,
        player_controller::s_player_height, player_controller::s_player_plane, player_controller::s_player_hit_radius,
        player_controller::s_player_hit_radius_small, player_controller::s_player_hit_radius_sq,
        player_controller::s_plane_model_ix, player_controller::s_cycle_weapon_ix,
        player_controller::s_score_need_update, player_controller::s_max_lifes_cnt,
        player_controller::s_perspective_correction, player_controller::s_shadow_pos,
        player_controller::cam_start_position, player_controller::cam_start_rotation,
        player_controller::s_player_cam_offset_y, player_controller::s_start_player_cam_offset_y,
        player_controller::s_cam_rel_pos_x, player_controller::s_lerp_len, player_controller::s_lerp_timer,
        player_controller::s_lerp_start_player_cam_offset_y, player_controller::s_lerp_end_player_cam_offset_y,
        player_controller::s_lerp_roll_degrees, player_controller::s_lerp_start_player_pos,
        player_controller::s_lerp_start_player_rot, player_controller::s_lerp_start_cam_pos,
        player_controller::s_lerp_start_cam_rot, player_controller::s_lerp_start_fov, player_controller::s_lerp_end_fov,
        player_controller::s_controlls_type, player_controller::s_controlls_zero_pos,
        player_controller::s_controlls_sensitivity, player_controller::s_acc_sens_x,
        player_controller::s_acc_sens_min_y, player_controller::s_acc_sens_max_y, player_controller::s_acc_death_zone_x,
        player_controller::s_acc_death_zone_y, player_controller::s_max_touch_pos_x,
        player_controller::s_min_touch_pos_x, player_controller::s_max_touch_pos_y,
        player_controller::s_camera_out_death_zone, player_controller::s_camera_out_death_zone_max));

void player_controller::Describe(Type<player_controller>& type) {
  using Self = player_controller;
  type.Field("tilt_angle_x", &Self::tilt_angle_x)
      .Field("tilt_angle_z", &Self::tilt_angle_z)
      .Field("tilt_smooth_time", &Self::tilt_smooth_time)
      .Field("tilt_smooth_max_speed", &Self::tilt_smooth_max_speed)
      .Field("screen_speed_smooth_time", &Self::screen_speed_smooth_time)
      .Field("health", &Self::health)
      .Field("particle_explosion", &Self::particle_explosion)
      .Field("explosion_type", &Self::explosion_type)
      .Field("max_speed", &Self::max_speed)
      .Field("acceleration_tilt", &Self::acceleration_tilt)
      .Field("plane_models_list", &Self::plane_models_list)
      .Field("lifes_cnt", &Self::lifes_cnt)
      .Field("airplane_preview_gui", &Self::airplane_preview_gui);
  type.Watch("alive", &Self::alive)
      .Watch("m_screen_pos", &Self::m_screen_pos)
      .Watch("m_cur_screen_pos", &Self::m_cur_screen_pos)
      .Watch("m_use_controlls_type", &Self::m_use_controlls_type)
      .Watch("m_controls_enabled", &Self::m_controls_enabled)
      .Watch("m_invulnerable", &Self::m_invulnerable)
      .Watch("m_temporal_shield_active", &Self::m_temporal_shield_active)
      .Watch("m_active_weapons_cnt", &Self::m_active_weapons_cnt)
      .Watch("m_exclusive_weapon_active_cnt", &Self::m_exclusive_weapon_active_cnt)
      .Watch("m_tutorial_action", &Self::m_tutorial_action)
      .Static("s_paused", &s_paused)
      .Static("s_player_pos", &s_player_pos)
      .Static("s_plane_model_ix", &s_plane_model_ix)
      .Static("s_cycle_weapon_ix", &s_cycle_weapon_ix)
      .Static("s_controlls_type", &s_controlls_type);
  // Senders use these names as text, so a string changed here has to be changed at the senders as
  // well.
  type.Message("OnDamage", &Self::OnDamage)
      .Message("SetFullHealth", &Self::SetFullHealth)
      .Message("SetInvulnerable", &Self::SetInvulnerable)
      .Message("OnGameOver", &Self::OnGameOver)
      .Message("OnRevive", &Self::OnRevive)
      .Message("OnSetSmallCollider", &Self::OnSetSmallCollider)
      .Message("OnSetNormalCollider", &Self::OnSetNormalCollider)
      .Message("OnAddScore", &Self::OnAddScore)
      .Message("OnAddCoins", &Self::OnAddCoins)
      .Message("OnAddGems", &Self::OnAddGems)
      .Message("OnBonusPickUp", &Self::OnBonusPickUp)
      .Message("OnEnableControls", &Self::OnEnableControls)
      .Message("OnDisableControls", &Self::OnDisableControls)
      .Message("ActivatePlaneModel", &Self::ActivatePlaneModel)
      .Message("SetBulletsFirerateRatio", &Self::SetBulletsFirerateRatio);
}

// Adds to the list instead of stopping at the first problem, so one run can report both.
void player_controller::CheckContent(std::vector<std::string>& problems) const {
  if (!Get<Body>() || !Get<Collider>()) problems.push_back("the player needs a Body and a Collider on its object");
  if (plane_models_list.empty()) problems.push_back("plane_models_list is empty");
}

void player_controller::OnCreate() {
  // The first player created takes s_instance and the second s_instance_player_2; a further one
  // takes neither slot.
  if (!s_instance) {
    s_instance = this;
  } else if (!s_instance_player_2) {
    s_instance_player_2 = this;
  }
  // The object outlives its scene, so what one mission changes stays changed until AwakeInitPlayer
  // puts it back.
  GetObject().Root().KeepAcrossScenes();
  s_player = m_transform = GetObject();
  // Has to be read before AwakeInitPlayer below, which moves the object to this position.
  m_default_local_pos = m_transform->LocalPosition();
  gui_airplane::SetInstance(airplane_preview_gui);
  m_screen_speed_smooth_time_orig = screen_speed_smooth_time;
  AwakeInitPlayer();

  if (explosion_type != eExplosionSetType::EXPLOSION_SET_NONE) {
    // When no set is found for the type, m_explosion_killed keeps the value it had.
    if (const auto set = ExplosionSetList::GetExplosionSet(explosion_type)) m_explosion_killed = set->explosion_air;
  }
  PlayerInventory::LoadCoins();
  PlayerInventory::LoadGems();
  SoundManagerQyr::CreateInstance();
}

void player_controller::AwakeInitPlayer() {
  GetObject().SetLocalPosition(m_default_local_pos);
  GetObject().SetLocalRotation(kNoRotation);
  InputMy::ClearState();
  UIInputCamera::ClearInput();
  UIInputCamera::ClearSelection();

  // Read after the local position is restored, because the flight height and plane come from it: a
  // start at y 80 gives a height of 80 and a level plane through that point.
  start_position = GetObject().Position();
  s_player_height = start_position.y;
  s_player_plane = Plane(-kUp, start_position);
  s_player_transform = GetObject();
  s_cam_rel_pos_x = s_lerp_len = s_lerp_timer = 0;
  s_cycle_weapon_ix = -1;
  s_score_need_update = false;
  lifes_cnt = 1;
  // The last mission may have been left in the middle of a scripted sequence.
  m_invulnerable = false;
  m_controls_enabled = true;
  // Cleared directly, as SetAnimatedTransform would also update the HUD; the rotation has already
  // been reset above.
  m_animated_trans = nullptr;

  SetFlying(true);
  if (particle_explosion) {
    particle_explosion->SetActive(false);
    // Or the smoke of the last wreck would still hang there when the next one burns.
    if (const Ref<Particles> fire = particle_explosion->Get<Particles>()) fire->Clear();
  }
  InitControllsByResolutionAndOrientation();
}

void player_controller::StartInitPlayer() {
  m_is_main_menu = Missions::s_main_menu_loaded;
  if (!m_is_main_menu) PrepareHud();
  s_paused = true;
  // The two kinds of pause are separate: with a preview on show the clock runs at 1, and s_paused
  // alone keeps OnFrame from flying the plane.
  Clock::SetScale(m_is_main_menu || ShowsPlanePreview() ? 1 : 0);
  // The main menu needs only the clock and the pause flag; everything below belongs to a mission.
  if (m_is_main_menu) return;

  GuiHud::ShowShop();
  OnSetNormalCollider();
  SetFullHealth();
  Stats::GetLevelStats()->ClearStats();
  if (globals::s_load_check_point) StartRoutine(OnLoadCheckpointCR());
  // Needs start_position from AwakeInitPlayer, and starts the rail at the mission's part.
  PrepareCamera();
  DamageManager::Init();
  DeactivateAllTemporalShields();
  GuiHud::Invalidate();

  PlatformUtils::InitTouch();
  // Drops whatever input has come in since AwakeInitPlayer cleared it.
  InputMy::ClearState();
  ResetSteering();
  m_tutorial_action = TutorialActionType::TA_NONE;
  m_tutorial_action_done = false;
  if (PlayerInventory::s_instance) {
    PlayerInventory::s_instance->PrepareEventMaxAmmo();
    if (GuiShop::s_instance) GuiShop::s_instance->UpdateGui();
  }
  SetColliderEnabled(true);
}

void player_controller::PrepareHud() {
  const Ref<GlobalPlayerData> kept = GlobalPlayerData::s_instance;
  if (!GuiHud::s_instance && kept && kept->hud_instance) kept->hud_instance->SetActive(true);
  // Read again here, because switching on the kept HUD may have set the instance.
  const Ref<GuiHud> hud = GuiHud::s_instance;
  if (!hud) return;

  hud->GetObject().SetActive(true);
  hud->StartInit();
  if (!GuiShop::s_instance && hud->gui_shop) {
    // Set before AwakeInit, so code that runs inside it already finds the shop. A shop that has
    // registered itself skips this block and is not set up twice.
    GuiShop::s_instance = hud->gui_shop;
    hud->gui_shop->AwakeInit();
  }
  // Hidden while the rest is prepared; StartInitPlayer calls ShowShop afterwards.
  if (GuiShop::s_instance) GuiShop::s_instance->GetObject().SetActive(false);
}

void player_controller::PrepareCamera() {
  const Ref<camera_movement> rail = camera_movement::s_instance;
  if (!rail) return;
  m_camera = camera_movement::s_camera;
  m_cam_transform = camera_movement::s_camera_transform;
  // Taken before the seek, so these two keep the camera's pose from before any jump to a later
  // part.
  cam_start_position = m_cam_transform->Position();
  cam_start_rotation = m_cam_transform->Rotation();
  // A plane starting at 80 under a camera at 130 gives an offset of -50.
  s_player_cam_offset_y = s_start_player_cam_offset_y = start_position.y - cam_start_position.y;

  // Up only during the seek, so spawners fired by it can tell this from normal flight. It must be
  // down again before FirePassedTriggers fires the next triggers.
  attack_spline::s_level_part_spawning_hack = true;
  rail->SeekTriggers(Missions::s_mission_part);
  attack_spline::s_level_part_spawning_hack = false;

  // Copied after the seek, which may have moved the camera. The previous position is set as well,
  // or HoldCamera would pull the camera back to its old place during the opening pause.
  camera_movement::s_camera_pos = camera_movement::s_prev_cam_pos =
      camera_movement::s_camera_pos_without_player_offset = m_cam_transform->Position();
  camera_movement::s_prev_cam_rot = camera_movement::s_camera_rot_without_tailgunner_offset =
      m_cam_transform->Rotation();
}

void player_controller::OnFrame() {
  // The scene's hub starts the player a little after the rail is created.
  const Ref<camera_movement> rail = camera_movement::s_instance;
  if (!rail || !m_cam_transform) return;

  const bool time_runs = Clock::Delta() != 0;
  // Runs in a pause too, unlike UpdateCameraPosition further down.
  rail->UpdateInternal();
  if (time_runs) PlatformUtils::UpdateTouches();
  InputMy::UpdateState();
  if (s_paused) NavigatePauseMenu();

  // Either pause is enough: the flag while a preview keeps the clock running, or a stopped clock
  // without the flag.
  if (s_paused || !time_runs) {
    HoldCamera();
  } else if (PauseOnRequest()) {
    HoldCamera();
    // Leaves at once, so the HUD update at the end is skipped in the frame that starts the pause.
    return;
  } else {
    rail->UpdateCameraPosition();
    // A scripted sequence takes precedence over both wreck and flight. Fly does not run during it,
    // so the bullets have to be moved here.
    if (IsAnimated()) {
      BulletsManager::UpdateInternalAll();
    } else if (!alive) {
      UpdateWreck(Clock::UnscaledDelta());
    } else {
      Fly(Clock::UnscaledDelta());
    }
  }
  // Also reached in a pause, so that menus over the stopped game still refresh.
  GuiHud::UpdateGuiIfNeeded();
}

void player_controller::HoldCamera() {
  m_cam_transform->SetPosition(camera_movement::s_prev_cam_pos);
  m_cam_transform->SetRotation(camera_movement::s_prev_cam_rot);
}

// Steering goes by real time, so that the plane keeps up with the hand in slow motion.
void player_controller::Fly(float real_delta) {
  UpdateCameraOffsetBlend();
  // Relies on a plane model being active before the first frame that flies.
  GetActivePlaneModel()->HandleInput();
  UpdateWeaponPicker();

  PlatformUtils::UpdateMovingTouch();
  // The type may change from frame to frame, so it is settled after the touches are updated and
  // before Steer uses it.
  ChooseControllsType();
  Steer(real_delta);
  // Found out here but kept until the plane has been placed, when UpdateBomb needs it.
  const bool retouched = UpdateRetouch();
  FollowTarget(real_delta);
  SlideCamera(real_delta);

  const Ref<TailGunnerController> gunner = TailGunnerController::s_instance;
  if (gunner && gunner->GetObject().IsActive()) gunner->UpdateInternal();
  UpdateYaw();
  PlacePlane();
  UpdateAttitude(real_delta);

  UpdateBomb(retouched);
  // Comes after PlacePlane, so bullets are updated with the plane already at this frame's
  // position.
  BulletsManager::UpdateInternalAll();
  CountDistance();
}

void player_controller::CountDistance() {
  // Counts game time, unlike the steering, so slow motion also slows the gain in distance.
  m_traveled_distance_timer += Clock::Delta();
  if (m_traveled_distance_timer <= 1) return;
  // A timer at 1.02 carries 0.02 over. After a hitch that brings it to 3, only 0.5 of the
  // remaining 2 is kept, so a long frame does not pay out again in the frames after it.
  m_traveled_distance_timer = std::min(m_traveled_distance_timer - 1, kMostDistanceTimeCarried);
  globals::s_traveled_distance += kDistancePerSecond;
  // Distance goes into the statistics through the same call as a kill, under a type of its own.
  Stats::StatsEnemyKilled(eEnemyType::DISTANCE);
}

void player_controller::OnLateFrame() {
  if (!camera_movement::s_instance) return;
  // The same test as in OnFrame, so enemies and mission time stand still whenever the flight does.
  if (!s_paused && Clock::Delta() != 0) {
    EnemyManager::GetInstance()->LateUpdateInternalAll();
    globals::UpdateMissionTime();
    DamageManager::UpdateDynamicHealth();
  }
  // Outside the pause test, so the plane stays on its animated transform in a pause as well.
  if (IsAnimated()) {
    GetObject().SetPosition(m_animated_trans->Position());
    GetObject().SetRotation(m_animated_trans->Rotation());
    ResetPlaneRotation();
    UpdateShadow();
  }
  // Adds 0 points; the call is there for the pending update, not for a gain.
  if (s_score_need_update) OnAddScore(0);
}

// Null ends the sequence and hands the plane back to steering.
void player_controller::SetAnimatedTransform(Object* animated) {
  m_animated_trans = animated;
  if (animated) {
    DeactivateTemporalShield();
  } else {
    // OnLateFrame has been copying the animation's rotation onto the object, and a tilt left over
    // would stay. The position is kept, so the plane flies on from where the sequence left it.
    GetObject().SetRotation(kNoRotation);
    ResetLastTouchTime();
  }
  GuiHud::UpdateGui();
}

Vec3 player_controller::GetPlayerOrTailGunnerPos() {
  // While the tail gunner is on, this gives the last position of his camera instead of the
  // plane's.
  return TailGunnerController::IsOn() ? TailGunnerController::s_last_cam_pos : s_player_pos;
}

}  // namespace vantora

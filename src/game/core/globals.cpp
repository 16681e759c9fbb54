/*
 * Sets up each scene's hub and runs the parts of the game that are not tied to one scene: the
 * mission clock, pausing and the choice of input device. `OnCreate` claims `s_instance`, brings in
 * the persistent player, copies the scene's tuning values into class-level variables and names the
 * scene for analytics. The other calls are static, so they can be made without holding a hub.
 */
#include "game/core/globals.h"

#include <fmt/format.h>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/platform/device.h"
#include "engine/render/texture.h"
#include "engine/world/asset.h"
#include "engine/world/type.h"
#include "game/core/global_player_data.h"
#include "game/core/gui_my.h"
#include "game/core/gui_settings.h"
#include "game/core/input_my.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/destruction/destroyable.h"
#include "game/online/global_ex.h"
#include "game/online/qyr_analytics.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

VANTORA_COMPONENT(globals);
// Its settings and the player's progress last from scene to scene; only the hub itself and the end of the mission go.
VANTORA_CLASS_STATE(globals,
                    ClassState::StartingValues(
                        globals::s_instance, globals::s_game_mode, globals::s_gameplay_type, globals::s_difficulty,
                        globals::s_tutorial, globals::s_plane_selection_ingame_allowed, globals::s_doodle_skin,
                        globals::s_chinese_version, globals::s_plane_fall_down_freq, globals::s_plane_fall_down_cnt,
                        globals::s_plane_fall_building_part_cnt, globals::s_house_bonus_freq,
                        globals::s_house_bonus_cnt, globals::s_player_score, globals::s_traveled_distance,
                        globals::s_score_arcade_sum, globals::s_load_check_point, globals::s_loading_static_player_data,
                        globals::s_game_time_scale, globals::s_game_time_scale_min, globals::s_game_time_scale_max,
                        globals::s_mission_time, globals::s_shop_visible, globals::s_destroying_scene,
                        globals::s_inside_loading_level, globals::s_game_finished_reason, globals::s_aplication_quit),
                    ClassState::Reset(Lasting::kScene, [] {
                      globals::s_instance = nullptr;
                      globals::s_destroying_scene = false;
                    }));

namespace {

// What the baker makes of a level lies below "levels/" in each kind's folder: its ground pictures, numbered in the
// order in which the flight reaches them, its models and its clips. They belong to the level's scene alone.
const bool kLevelsHaveTheirOwnAssets = (Resources::SetSceneFolder("levels/"), true);

// Icons of goals, rewards, planes and ranks, and the store's goods: some seventy pictures, which the menus show a few
// at a time and a flight hardly ever. Held decoded from the start, they took about 10 MB.
const bool kIconsAreReadWhenShown = (Texture::SetReadWhenDrawn({"icons/", "ranks/", "store/"}), true);

// Three cases: the persistent scene is not there yet and is loaded; it is there and the menu
// opens, which needs only the interface; or it is there and a mission starts, which also needs the
// player brought in. The interface is initialised in each of them, in the first by
// `GlobalPlayerData::OnCreate`.
void PreparePersistentObjects() {
  if (!GlobalPlayerData::s_instance) {
    GlobalPlayerData::LoadGlobalPlayerData();
  } else if (Missions::s_main_menu_loaded) {
    gui_settings::AwakeInit();
  } else {
    GlobalPlayerData::s_instance->InitAlreadyLoaded();
  }
}

void NameSceneForAnalytics() {
  if (Missions::s_main_menu_loaded) {
    QyrAnalytics::s_mission_name = "MainMenu";
    return;
  }
  const MissionPart part(Missions::s_mission_id, Missions::s_mission_part, globals::s_difficulty);
  const int index = Missions::GetMissionPartIx(part);
  // A part that is not in the list leaves the previous name standing.
  if (index == -1) return;
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  const std::string prefix = event ? "Event_" + event->GetIdentifier() + "_" : "";
  // Numbers start at 1: index 0 gives "1_" and the part's identifier, and during an event
  // "Event_", the event's identifier and "_" go in front.
  QyrAnalytics::SetMissionInfo(fmt::format("{}{}_{}", prefix, index + 1, part.GetIdentifier()));
}

}  // namespace

void globals::Describe(Type<globals>& type) {
  type.Field("plane_fall_down_freq", &globals::plane_fall_down_freq)
      .Field("plane_fall_building_part_cnt", &globals::plane_fall_building_part_cnt)
      .Field("house_bonus_freq", &globals::house_bonus_freq)
      .Field("store_page_url", &globals::store_page_url)
      .Watch("m_inside_mission_victory_cr", &globals::m_inside_mission_victory_cr)
      .Static("s_game_mode", &s_game_mode)
      .Static("s_gameplay_type", &s_gameplay_type)
      .Static("s_difficulty", &s_difficulty)
      .Static("s_tutorial", &s_tutorial)
      .Static("s_player_score", &s_player_score)
      .Static("s_traveled_distance", &s_traveled_distance)
      .Static("s_score_arcade_sum", &s_score_arcade_sum)
      .Static("s_load_check_point", &s_load_check_point)
      .Static("s_game_time_scale", &s_game_time_scale)
      .Static("s_mission_time", &s_mission_time)
      .Static("s_shop_visible", &s_shop_visible)
      .Static("s_game_finished_reason", &s_game_finished_reason)
      .Message("ShowLoading", &globals::ShowLoading)
      .Message("GameFinished", &globals::GameFinished)
      .Message("GameExitStatic", &globals::GameExitStatic)
      .Message("RateThisApp", &globals::RateThisApp);
}

void globals::OnCreate() {
  // Only this component is removed, not its object, so whatever else sits on the object remains.
  if (s_instance || GetObject().Parent()) return Destroy(this);
  // This must come before `PreparePersistentObjects`, since bringing the player to the hub reads
  // the position through `s_instance`.
  s_instance = this;
  s_inside_loading_level = false;
  PreparePersistentObjects();
  // Both counters start at their full frequency, so each scene begins its count afresh, whatever
  // the last one left.
  s_plane_fall_down_freq = s_plane_fall_down_cnt = plane_fall_down_freq;
  s_plane_fall_building_part_cnt = plane_fall_building_part_cnt;
  s_house_bonus_freq = s_house_bonus_cnt = house_bonus_freq;
  s_gameplay_type = eGameplayType::GT_AIRPLANE;
  NameSceneForAnalytics();
}

void globals::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().Parent()) problems.push_back("the hub must be a root of its scene, or it removes itself");
}

bool globals::IsLandscapePrefered() { return GlobalEx::s_android_tv; }

bool globals::HasHalfCoins() { return !Reward::HasPersistentReward(RewardType::RT_DOUBLE_COINS); }

// Moves the target speed in a straight line from the least to the greatest over 180 seconds. From
// 1 to 1.5 it is 1.25 after 90 seconds, and the clamp holds it at 1.5 after 180. The clamp also
// keeps it from falling below 1 when the ramp starts lower.
void globals::UpdateMissionTime() {
  constexpr float kRampTime = 180;
  constexpr float kLeastRampEnd = 1.01f;
  constexpr float kLeastStep = 0.1f;

  s_mission_time += Clock::Delta();
  // With a greatest speed of about 1 there is no ramp: the mission time still counts, but the
  // speed is left alone.
  if (s_game_time_scale_max <= kLeastRampEnd) return;
  const float ramp = LerpUnclamped(s_game_time_scale_min, s_game_time_scale_max, s_mission_time / kRampTime);
  s_game_time_scale = Clamp(ramp, 1, s_game_time_scale_max);
  // Below 1 the game is paused or in slow motion, which is not ours to end.
  if (Clock::Scale() >= 1 && s_game_time_scale - Clock::Scale() > kLeastStep) Clock::SetScale(s_game_time_scale);
}

// Pausing first drops held touches and keys, so that a press from before the pause does not carry
// over, then silences the player's sounds and stops the world. Resuming starts the world before
// the music.
void globals::WorldPause(bool pause) {
  if (pause) {
    PlatformUtils::TouchInternalReset();
    InputMy::ClearState();
    player_controller::PauseMusicAndSounds();
    player_controller::WorldPause(true);
    // The camera goes back to its previous recorded position for as long as the world stands
    // still.
    if (const Ref<Object> camera = camera_movement::s_camera_transform) {
      camera->SetPosition(camera_movement::s_prev_cam_pos);
    }
    return;
  }
  player_controller::WorldPause(false);
  const Ref<player_controller> player = player_controller::s_instance;
  // During the tutorial's bomb step the music stays off after a resume. With no player at all it
  // is started.
  if (!player || player->GetTutorialAction() != TutorialActionType::TA_DROP_BOMB) {
    player_controller::PlayMusicAndSounds(false);
  }
  GUIMy::HideCursor();
}

// One sign is enough to count as a television, even just the lack of a touch screen. The model is
// put in lower case first, so "Smart TV" matches "tv". A television is given its controller type
// as already confirmed, and joysticks are searched for only on other devices.
void globals::DetectDevices() {
  const std::string model = ToLower(Device::Model());
  const bool is_television =
      PlatformUtils::DetectAndroidTV() || Contains(model, "tv") || Contains(model, "box") || !Device::HasTouch();
  if (!is_television) return InputMy::DetectJoysticks();
  GlobalEx::s_android_tv = true;
  InputMy::s_controller_type = ControllerType::CT_ANDROID_TV;
  InputMy::s_keys_or_gamepad = true;
  InputMy::s_controller_confirmed = true;
}

void globals::RateThisApp() {
  // The address belongs to the instance while this call is static, so without a hub nothing opens.
  if (s_instance && !s_instance->store_page_url.empty()) Device::OpenAddress(s_instance->store_page_url);
}

}  // namespace vantora

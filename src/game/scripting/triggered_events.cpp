/*
 * Carries out a whole set of level changes on one occurrence: camera speed and pose, music,
 * splines, animations, messages and switching objects. The handlers filter by mode or flag and
 * lead to RunEvents, which acts once and starts routines for whatever takes time. Camera and
 * player changes go through static members of camera_movement and player_controller, so they
 * outlast this component and a later event can overwrite them.
 */
#include "game/scripting/triggered_events.h"

#include "engine/animation/animation.h"
#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/enemies/spline.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/scripting/flow_events.h"
#include "game/scripting/level_filter.h"

namespace vantora {
namespace {

constexpr float kPoseBlendTime = 4;
constexpr float kLandscapePitch = -8;
// A speed blend is measured in distance, so the camera has to keep moving until its end.
constexpr float kSlowestStart = 0.25f;
constexpr float kSlowestEnd = 1;

// Starts a blend of camera and player from where they are now to the given camera pose. The start
// values must be stored before StartPositionLerp. The end offset is put back to its starting value
// here, so a caller that wants another must set it afterwards. Without a player or a camera
// nothing is changed.
void ForcePose(Vec3 position, Quat rotation) {
  const Ref<player_controller> player = player_controller::s_instance;
  if (!player || !camera_movement::s_camera_transform) return;
  player_controller::s_lerp_len = player_controller::s_lerp_timer = kPoseBlendTime;
  player_controller::s_lerp_start_player_pos = player->GetPlayerPos();
  player_controller::s_lerp_start_player_rot = player->GetObject().Rotation();
  player_controller::s_lerp_start_cam_pos = camera_movement::s_camera_transform->Position();
  player_controller::s_lerp_start_cam_rot = camera_movement::s_camera_transform->Rotation();
  player_controller::s_lerp_start_player_cam_offset_y = player_controller::s_player_cam_offset_y;
  player_controller::s_lerp_end_player_cam_offset_y = player_controller::s_start_player_cam_offset_y;
  camera_movement::s_forced_cam_pos = position;
  camera_movement::s_forced_cam_rot = rotation;
  player->StartPositionLerp();
}

void ResyncMusic() {
  if (player_controller::s_instance) player_controller::s_instance->ResyncMusicWithFade(false);
}

}  // namespace

VANTORA_COMPONENT(triggered_events);
VANTORA_CLASS_STATE(triggered_events, ClassState::StartingValues(triggered_events::s_camera_speed_lerp_len));

void triggered_events::Describe(Type<triggered_events>& type) {
  type.Field("camera_speed", &triggered_events::camera_speed)
      .Field("camera_speed_event", &triggered_events::camera_speed_event)
      .Field("camera_restore_speed_event", &triggered_events::camera_restore_speed_event)
      .Field("camera_restore_position", &triggered_events::camera_restore_position)
      .Field("camera_position", &triggered_events::camera_position)
      .Field("camera_rotation", &triggered_events::camera_rotation)
      .Field("player_cam_offset_y", &triggered_events::player_cam_offset_y)
      .Field("resync_music", &triggered_events::resync_music)
      .Field("spline_contr_ex", &triggered_events::spline_contr_ex)
      .Field("spline_main_camera", &triggered_events::spline_main_camera)
      .Field("spline_parent", &triggered_events::spline_parent)
      .Field("spline_end_to_default", &triggered_events::spline_end_to_default)
      .Field("activate_objects", &triggered_events::activate_objects)
      .Field("activate_delays", &triggered_events::activate_delays)
      .Field("deactivate_objects", &triggered_events::deactivate_objects)
      .Field("deactivate_delays", &triggered_events::deactivate_delays)
      .Field("send_message_parent", &triggered_events::send_message_parent)
      .Field("send_message_root", &triggered_events::send_message_root)
      .Field("send_message_object", &triggered_events::send_message_object)
      .Field("send_message_string", &triggered_events::send_message_string)
      .Field("send_message_param", &triggered_events::send_message_param)
      .Field("send_message_objects", &triggered_events::send_message_objects)
      .Field("send_message_delays", &triggered_events::send_message_delays)
      .Field("animation_play", &triggered_events::animation_play)
      .Field("animation_stop", &triggered_events::animation_stop)
      .Field("on_path_destroy", &triggered_events::on_path_destroy)
      .Field("on_spawn", &triggered_events::on_spawn)
      .Field("arcade", &triggered_events::arcade)
      .Field("survival", &triggered_events::survival)
      .Watch("m_triggered", &triggered_events::m_triggered)
      .Message("RunEvents", &triggered_events::RunEvents)
      .Message("OnTriggerEnterMy", &triggered_events::OnTriggerEnterMy)
      .Message("OnDestroyMy", &triggered_events::OnDestroyMy)
      .Message("OnPathDestroy", &triggered_events::OnPathDestroy)
      .Message("OnSpawn", &triggered_events::OnSpawn)
      .Message("OnTriggerEnable", &triggered_events::OnTriggerEnable)
      .Message("OnTriggerDisable", &triggered_events::OnTriggerDisable);
}

// The game mode is checked for this message alone; path destruction and spawning go by their own
// flags.
void triggered_events::OnTriggerEnterMy() {
  if (AllowsGameMode(arcade, survival)) RunEvents();
}

void triggered_events::OnPathDestroy() {
  if (on_path_destroy) RunEvents();
}

void triggered_events::OnSpawn() {
  if (on_spawn) RunEvents();
}

void triggered_events::RunEvents() {
  // The flag is set before anything is sent, so a message that leads back here during the run
  // finds it set and returns.
  if (std::exchange(m_triggered, true)) return;
  if (camera_speed_event) StartRoutine(BlendSpeedCR(camera_speed));
  if (camera_restore_speed_event) StartRoutine(BlendSpeedCR(camera_movement::s_default_speed));
  // The order matters for entries without delays: objects are switched on before the messages go
  // out, and others are switched off after them, so one object can be sent a message and then be
  // deactivated in a single run.
  ForEach(activate_objects, activate_delays, [](Object& object) { object.SetActiveRecursively(true); });
  if (!send_message_string.empty()) SendMessages();
  ForEach(deactivate_objects, deactivate_delays, [](Object& object) { object.SetActiveRecursively(false); });
  if (spline_parent) StartSpline();
  if (animation_play) animation_play->Play();
  if (animation_stop) animation_stop->Stop();
  if (spline_end_to_default) camera_movement::s_spline_end_to_default = true;
  ChangeCameraPose();
  // When the speed is being restored, the music waits for the end of that blend, where
  // BlendSpeedCR resyncs it.
  if (resync_music && !camera_restore_speed_event) ResyncMusic();
}

// Delays count only if there is exactly one for each object. Three objects with two delays, or
// with none, are handled at once within this call.
void triggered_events::ForEach(const std::vector<Ref<Object>>& objects, const std::vector<float>& delays,
                               const Action& action) {
  if (!objects.empty() && delays.size() == objects.size()) {
    StartRoutine(StaggerCR(objects, delays, action));
    return;
  }
  for (Object* object : objects) {
    if (object) action(*object);
  }
}

// Takes its arguments by value because it runs on after ForEach has returned, when references to
// the caller's lists or action could dangle.
Routine triggered_events::StaggerCR(std::vector<Ref<Object>> objects, std::vector<float> delays, Action action) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Delays are measured from the run, so the wait is the difference from the one before: 1, 3
    // and 3.5 give waits of 1, 2 and 0.5. They should ascend. A missing object still takes its
    // wait, which keeps the later ones on time.
    const float wait = delays[i] - (i > 0 ? delays[i - 1] : 0);
    co_await Seconds(wait);
    if (objects[i]) action(*objects[i]);
  }
}

// Progress is the distance travelled along z since the start, divided by the blend length, so a
// slow camera takes longer to change speed. From 4 to a new speed of 0, the blend heads for 1 and
// is at 2.5 halfway.
Routine triggered_events::BlendSpeedCR(float new_speed) {
  const float start_speed = std::max(camera_movement::s_speed, kSlowestStart);
  const float start_z = camera_movement::s_camera_pos.z;
  const auto progress = [start_z] { return (camera_movement::s_camera_pos.z - start_z) / s_camera_speed_lerp_len; };
  while (progress() < 1) {
    camera_movement::s_speed = Lerp(start_speed, std::max(new_speed, kSlowestEnd), progress());
    co_await NextFrame();
  }
  // Sets the exact speed, which the floor on the blend may have held back; this is where a camera
  // meant to stop does so.
  camera_movement::s_speed = new_speed;
  if (resync_music) ResyncMusic();
}

void triggered_events::SendMessages() {
  const Action send = [this](Object& receiver) { receiver.Send(send_message_string, send_message_param); };
  // These receivers are given no delays and so get the message at once; the listed objects below
  // can be staggered.
  ForEach(Addressees(GetObject(), send_message_parent, send_message_root, send_message_object), {}, send);
  ForEach(send_message_objects, send_message_delays, send);
}

void triggered_events::StartSpline() {
  // The camera's controller takes the place of one set in the level. If there is no camera, the
  // one from the level stays in use.
  if (spline_main_camera && camera_movement::s_instance)
    spline_contr_ex = camera_movement::s_instance->Get<SplineControllerEx>();
  if (!spline_contr_ex) return;
  if (player_controller::s_instance) player_controller::s_instance->ResetPlaneRotation();
  spline_contr_ex->StartSplineEx(spline_parent, kZero, 0);
}

void triggered_events::ChangeCameraPose() {
  // Adapts authored heights to the height at which the camera starts. If that is 5 above the
  // reference, the pose is raised by 5 and the player's offset lowered by 5. With a spline there
  // is no correction.
  const float lift = spline_parent ? 0 : player_controller::cam_start_position.y - camera_movement::kReferenceHeight;
  // A height of 0 means that no pose is set, even if the other coordinates or the rotation are
  // filled in.
  if (camera_position.y != 0) {
    const float pitch = PlatformUtils::IsLandscape() ? kLandscapePitch : 0;
    ForcePose(camera_position + kUp * lift, FromEuler(camera_rotation + kRight * pitch));
  }
  // Has to follow the ForcePose above, which resets this end offset. The restore below resets it
  // again, so when both are set the restored pose and the starting offset win.
  if (player_cam_offset_y != 0) player_controller::s_lerp_end_player_cam_offset_y = player_cam_offset_y - lift;
  if (camera_restore_position) ForcePose(player_controller::cam_start_position, player_controller::cam_start_rotation);
}

}  // namespace vantora

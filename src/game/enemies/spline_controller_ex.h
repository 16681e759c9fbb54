#pragma once

#include "engine/world/component.h"
#include "game/destruction/enemy_type.h"
#include "game/enemies/anim_end_state.h"

namespace vantora {

class Animation;
class ClipState;
class EnemyInfo;
class FollowCamera;
class Spline;

/// The state name under which every path clip plays.
inline constexpr std::string_view kPathClip = "anim_1";

VANTORA_ENUM(eSplineState, RESET, ONCE, LOOP, STOPPED);

/// A slow stretch in the middle of a path. Times are in seconds.
struct PathPause {
  float time = 0;  ///< From the start until it has slowed down; 0 means no pause.
  float sustain = 0;
  float blend_time = 0;
  float speed = 0;  ///< Of the clip, meanwhile.
};

/// Manages all that goes with a path clip: delayed starts, pauses, riding along with the camera, the end of the path,
/// and an estimate of the object's speed. It sits beside the `Animation` of an enemy, or on the camera.
class SplineControllerEx : public Component {
 public:
  static void Describe(Type<SplineControllerEx>& type);

  bool AutoStart = false;
  bool DestroyAtEnd = true;      ///< Goes back to its pool at the end of the path; else it stays as a wreck.
  bool DestroyAtCamera = false;  ///< After the path it waits until it has left the bottom of the screen.
  Ref<Spline> SplineParent;
  Ref<FollowCamera> follow_camera;

  Ref<EnemyInfo> m_enemy_info;
  eSplineState m_state = eSplineState::RESET;
  float mCurrentTime = 0;
  int mCurrentIdx = 1;    ///< -1 when the last spline start failed.
  Vec3 m_speed_vector;    ///< World units a second, smoothed.
  Vec3 m_rotation_speed;  ///< Degrees a second about each Euler axis, smoothed.
  bool m_following_camera = false;

  /// Readies it for a path that a clip drives.
  void StartAnimation();
  void StartSplineEx(Spline* spline, Vec3 pos_offset, float time_offset);
  /// Tracks the speed; once a frame.
  void UpdateInternal();

  /// Sees the path clip through. `end_time` is a time on the clip when there is a pause, and otherwise a duration.
  void WaitForAnimEnd(float end_time, float start_delay, PathPause pause, bool pinned);
  void AnimFinished();
  void SplineFinished();

  /// Starts an attack that rides along with the camera, or restarts it from where the enemy is.
  void SetFollowCamera(FollowCamera* settings);
  void StopFollowCamera();
  /// Holds the idle clip of such an attack for `start_delay` seconds.
  void FollowingCameraWaitForAnimStart(float start_delay);
  /// In a dog fight the enemy steers itself, and the end of the path no longer removes it.
  void SetDogFight(bool dogfight);

  /// Protects it from a destroyed path for `seconds`. The caller runs it.
  Routine SetCheckDestroyedTimeCR(float seconds);
  void SetPathDestroyed();
  /// Ends the path for good, so that physics can take over.
  void DoDestructPhysical();

  /// None without a path clip.
  Ref<ClipState> PathState() const;
  float GetAnimationTime() const;
  Vec3 GetSpeedVector() const { return m_speed_vector; }
  void SetSpeedVector(Vec3 speed) { m_speed_vector = speed; }
  Vec3 GetRotationSpeed() const { return m_rotation_speed; }
  Vec3 GetPosOffset() const { return m_pos_offset; }
  Ref<EnemyInfo> GetEnemyInfo() const { return m_enemy_info; }
  eEnemyType GetEnemyType() const;
  bool IsFollowingCamera() const { return m_following_camera; }
  void SetSplineStopped() { m_state = eSplineState::STOPPED; }
  void SetAnimEndState(eAnimEndState state) { m_anim_end_state = state; }

  void OnSpawn();
  void OnStopAttack() { m_stop_attack = true; }
  void OnSetFollowCamera(Ref<Object> holder);
  void OnDestroyMy() { DoDestructPhysical(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  struct FollowFlight;

  Routine WaitForAnimEndCR(float end_time, float start_delay, PathPause pause, bool pinned);
  Routine DelayedFollowStartCR(float start_delay);
  Routine DoFollowCameraCR();
  void StartFollowing();
  void ResetPath(Vec3 previous_position);
  void ResumePath(float time, float speed, bool pinned);
  void SetPathSpeed(float speed);
  bool IsAnimating() const;
  bool HasLeftScreen() const;
  void CheckDestroyedPath();
  Object& EnemyRoot() const;

  Ref<Animation> m_animation;
  Vec3 m_pos_offset;
  float m_time_offset = 0;
  Vec3 m_prev_pos;
  Quat m_prev_rot;
  float m_check_destroyed_time = 0;  ///< Not 0 while it is protected.
  eAnimEndState m_anim_end_state = eAnimEndState::AES_DEFAULT;
  bool m_destroyed = false;
  bool m_path_destroyed = false;
  bool m_first_frame = false;
  bool m_dogfight = false;
  bool m_stop_attack = false;
};

}  // namespace vantora

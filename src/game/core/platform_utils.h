#pragma once

#include <optional>
#include <string>

#include "engine/math/geometry.h"
#include "engine/world/object.h"

namespace vantora {

/// Questions about the device and its screen, and the roles of the fingers on it. Positions are in pixels from the
/// bottom left.
class PlatformUtils {
 public:
  static constexpr int kNoFinger = -1;

  static inline Vec2 s_touch_began_pos;
  static inline int s_touch_began_finger_id = kNoFinger;  ///< The first that came down in this frame.
  static inline int s_locked_finger_id = kNoFinger;       ///< On a weapon button, so it does not steer.
  static inline int s_moving_finger_id = kNoFinger;       ///< The one that steers.
  static inline int s_touch_began_from_weapon_button_finger_id = kNoFinger;  ///< Slid off its button in this frame.
  static inline Vec2 s_moving_touch_pos{160, 20};
  static inline bool s_second_tap = false;  ///< A finger came down in this frame while another steers.
  static inline float s_weapon_button_size_sq = 2500;
  static inline bool s_has_spen = false;  ///< The device has a stylus.

  /// False everywhere: keys and mouse take over by themselves when they are used.
  static constexpr bool IsStandalone() { return false; }
  static constexpr bool IsPortraitLandscapeChangeAllowed() { return true; }
  static constexpr bool IsPerformanceOptionAvailable() { return true; }
  static constexpr bool IsOnlineScoreAvailable() { return true; }
  static constexpr bool CanUseSafeArea() { return true; }

  // The screen

  static int GetScreenWidth();
  static int GetScreenHeight();
  static int GetScreenDPI();
  static bool IsLandscape() { return GetScreenWidth() > GetScreenHeight(); }
  /// A large 4:3 screen. Remembered until `InitByResolutionAndOrientation`.
  static bool IsiPad();
  static void InitByResolutionAndOrientation() { s_is_ipad_resolved = false; }
  /// In pixels; no edge is more than a fifth of the screen in.
  static Rect GetScreenSafeArea();
  /// The same in fractions of the screen.
  static Rect GetScreenSafeAreaRelativeRect();
  /// Pulls the top and bottom of a viewport in on a tall or notched portrait screen. True if it did.
  static bool GetScreenSafeMainMenuCameraRect(Rect& viewport);
  static void EnableScreenSaver(bool enable);
  static void StartActivityIndicator();
  static void StopActivityIndicator();

  // The device

  /// False while the device has given no reading of its own: it has no motion sensor, or it has not spoken yet.
  static bool GetAccelerationInput(Vec3& acceleration);
  static void DetectSPen();
  static bool DetectAndroidTV();
  /// Made at random on first use, and kept on the device.
  static const std::string& GetDeviceID();

  // Look-ups, which include inactive objects

  template <class T>
  static Ref<T> GetComponentInParentMy(const Object* object) {
    return object ? object->GetAbove<T>() : nullptr;
  }
  /// Not the object itself.
  static Ref<Object> FindParentWithTag(Object* object, std::string_view tag);
  /// The object itself first.
  static Ref<Object> FindChildWithTag(Object* object, std::string_view tag);

  // Fingers

  static void InitTouch();
  static void TouchInternalReset();
  static void UpdateTouches();
  static void UpdateMovingTouch();
  /// Keeps the finger that is pressing a widget from steering.
  static void LockFingerId();
  static bool GetTouchBegan() { return s_touch_began_finger_id != kNoFinger; }
  static bool GetTouchBeganFromWeaponButton() { return s_touch_began_from_weapon_button_finger_id != kNoFinger; }
  static bool GetTouchLocked() { return GetTouchBegan() && s_touch_began_finger_id == s_locked_finger_id; }
  static bool GetTouchSecondTap() { return s_second_tap; }
  static int GetTouchFingerId() { return s_moving_finger_id; }
  static int GetLockedFingerId() { return s_locked_finger_id; }
  static Vec2 GetMovingTouchPos() { return s_moving_touch_pos; }
  static Vec2 GetBeganTouchPos() { return s_touch_began_pos; }

 private:
  static inline bool s_is_ipad = false;
  static inline bool s_is_ipad_resolved = false;
  static inline std::string s_device_id;
  static inline std::optional<Vec3> s_first_acceleration;  ///< As first asked for.
  static inline bool s_acceleration_read = false;          ///< It has changed since.
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora

#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace vantora {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCancelled };

struct Touch {
  bool IsOver() const { return phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled; }

  int id = 0;
  TouchPhase phase = TouchPhase::kBegan;
  Vec2 position;  ///< Pixels of `Screen`, from the bottom left.
  Vec2 delta;     ///< Since the last frame.
};

/// What a named axis can be bound to besides keys. Right and up are positive; triggers run from 0 to 1; the mouse
/// gives pixels moved, and the wheel notches turned, in this frame.
VANTORA_ENUM(Analog, None, LeftStickX, LeftStickY, RightStickX, RightStickY, DPadX, DPadY, LeftTrigger, RightTrigger,
             MouseX, MouseY, Wheel);

/// The state of keys, pads, mouse, fingers and tilt. It stands still during a frame.
class Input {
 public:
  static bool Held(Key key);
  /// Went down, or up, in this frame.
  static bool Pressed(Key key);
  static bool Released(Key key);
  /// Went down in this frame, or the keyboard repeated it: for editing text.
  static bool Repeated(Key key);
  /// Any key, mouse button or pad button.
  static bool AnyHeld();
  static bool AnyPressed();

  /// How long keys, buttons and fingers must all have been up before a press that counts as deliberate.
  static constexpr float kDeliberateRest = 1.5f;
  /// Whether the latest press of a key, button or finger was made on purpose for something that appeared at
  /// `shown_at` (`Clock::RealTime`): everything had been up for `rest` seconds of the time since, just before it came
  /// down. Space, pad A and a tap drop bombs as well as press buttons, so a player still bombing as a page opens makes
  /// no such press: not with a key or finger that was down already, nor with a stream that never pauses. Keys that
  /// work a named axis steer, and are left out. Presses and rests are timed by when they happened (`FedAt`), not by
  /// the frame that takes them: presses that waited out a stalled frame in the queue are as close together as they
  /// were made. No rest is counted while the window has lost the focus, for the keys cannot be seen then: it starts
  /// again when the focus comes back, or at a press that the window still sees, and a key that is down as the focus
  /// comes back was held from before.
  static bool IsDeliberate(float shown_at, float rest = kDeliberateRest);
  /// Whether a press made now would be deliberate for something that appeared at `shown_at`.
  static bool WouldBeDeliberate(float shown_at, float rest = kDeliberateRest);
  /// The window lost the focus and nothing has been pressed in it since: the player may be elsewhere, and no key that
  /// they hold can be seen.
  static bool IsUnseen();

  // Named in content/settings/input.json. An unknown name reads as 0, or as not pressed.

  /// -1..1 for keys and pads, without smoothing.
  static float Axis(std::string_view name);
  static bool ButtonHeld(std::string_view name);
  static bool ButtonPressed(std::string_view name);
  /// Swallows this frame's presses and releases, and makes the axes read 0 for the rest of it.
  static void ResetAxes();

  /// Pixels of `Screen`, from the bottom left. Fingers do not move it.
  static Vec2 MousePosition();
  /// Notches in this frame; positive is away from the user.
  static float Wheel();
  /// In the order in which they came down. A finger is listed once more as it ends.
  static std::span<const Touch> Touches();
  /// In units of gravity; x right, y up, z out of the screen. Lying face up it is (0, 0, -1).
  static Vec3 Acceleration();
  /// The pads that are plugged in.
  static const std::vector<std::string>& JoystickNames();

  /// The printable characters typed in this frame, as UTF-8.
  static const std::string& TypedText();
  /// A text field has the focus: brings up the on-screen keyboard where there is one, and keeps the keys that type
  /// characters from working named axes and buttons.
  static void SetTyping(bool typing);
  static bool IsTyping();

  static void SetCursorVisible(bool visible);
  static bool IsCursorVisible();
};

/// When a change that is fed happened, in `Clock::RealTime`: no earlier than `earliest` and no later than `latest`,
/// for a window may know no more than that. A press counts from the earliest and a release from the latest, so that a
/// rest is never taken for longer than it was. Left unset, the change happened at the frame that takes it.
struct FedAt {
  static FedAt Exactly(float time) { return {time, time}; }

  float earliest = std::numeric_limits<float>::quiet_NaN();
  float latest = std::numeric_limits<float>::quiet_NaN();
};

/// How the window, play scripts and tests give input. It shows in `Input` from the next frame. A key or finger that
/// goes down and up between two frames is still seen down for one.
class InputFeed {
 public:
  static void SetKey(Key key, bool down, FedAt at = {});
  static void RepeatKey(Key key);
  /// A stick, trigger or the D-pad; it stays there until set again.
  static void SetAnalog(Analog analog, float value);
  static void MoveMouse(Vec2 position);
  static void TurnWheel(float notches);
  /// Puts a finger down, or moves it.
  static void SetTouch(int id, Vec2 position, FedAt at = {});
  static void LiftTouch(int id, FedAt at = {});
  static void SetAcceleration(Vec3 acceleration);
  static void SetJoystickNames(std::vector<std::string> names);
  static void Type(std::string_view text);
  /// Lets go of every key and stick and cancels every finger.
  static void ReleaseAll(FedAt at = {});
  /// The window lost the focus: lets go of everything, and counts no rest until the player is seen again.
  static void LoseFocus(FedAt at = {});
  /// The window has the focus again: a rest starts now. The keys that are still down are to be fed after this, as
  /// held from before.
  static void RegainFocus(FedAt at = {});
};

}  // namespace vantora

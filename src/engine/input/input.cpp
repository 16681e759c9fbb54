#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>

#include "engine/base/class_state.h"
#include "engine/input/bindings.h"
#include "engine/world/clock.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

using KeySet = std::bitset<kKeyCodeCount>;

/// What only needs its latest value, or its sum, carried into a frame.
struct Levels {
  float& operator[](Analog analog) { return analogs[Ordinal(analog)]; }

  std::array<float, Ordinal(Analog::Wheel) + 1> analogs{};
  Vec2 mouse;
  Vec3 acceleration{0, 0, -1};
  KeySet repeated;
  std::string text;
  std::vector<std::string> joysticks;
};

/// Stands for the time of the frame that takes a change, until it does.
constexpr float kTakingFrame = std::numeric_limits<float>::quiet_NaN();
/// When the keys have been quiet since while the game cannot see them: no rest has begun.
constexpr float kUnseen = std::numeric_limits<float>::infinity();

/// When a change happened, in real time. A press or a finger that comes down carries the moment since which
/// everything had been up before it: its own moment if something else was down.
struct Moment {
  float time = kTakingFrame;
  float rested_from = kTakingFrame;
};

struct KeyChange {
  Key key;
  bool down;
  Moment moment;
};

struct TouchChange {
  int id;
  Vec2 position;
  TouchPhase phase;  ///< `kMoved` stands for putting down too.
  Moment moment;
};

/// What is down as fed, in the order fed, which runs ahead of what the frames have taken: a key changes once a frame,
/// and a stalled frame takes a whole queue of changes. Rests are timed by this.
struct Contacts {
  KeySet keys;
  std::vector<int> fingers;
  float quiet_since = 0;  ///< When the last of the keys that count and the fingers came up; `kUnseen`.
};

Levels s_fed;
std::vector<KeyChange> s_fed_keys;
std::vector<TouchChange> s_fed_touches;
Contacts s_contacts;

Levels s_levels;
KeySet s_held;
KeySet s_pressed;
KeySet s_released;
std::vector<Touch> s_touches;
bool s_axes_reset = false;
Moment s_latest_press{-1, 0};  ///< For `Input::IsDeliberate`.
bool s_pressed_this_frame = false;
bool s_typing = false;
bool s_cursor_visible = true;

void ForgetEverything() {
  s_fed = s_levels = {};
  s_fed_keys.clear();
  s_fed_touches.clear();
  s_held = s_pressed = s_released = {};
  s_touches.clear();
  s_axes_reset = s_typing = s_pressed_this_frame = false;
  s_contacts = {};
  s_latest_press = {-1, 0};
  s_cursor_visible = true;
}

bool IsKnown(Key key) { return Ordinal(key) > 0 && Ordinal(key) < kKeyCodeCount; }
bool Has(const KeySet& set, Key key) { return IsKnown(key) && set[Ordinal(key)]; }

bool HasBound(const KeySet& set, const std::vector<Key>& keys) {
  return std::ranges::any_of(keys, [&](Key key) {
    const bool is_typed = s_typing && key >= Key::Space && key <= Key::Z;
    return !is_typed && Has(set, key);
  });
}

bool HasButton(const KeySet& set, std::string_view name) {
  return std::ranges::any_of(InputBindings::Get().buttons,
                             [&](const auto& button) { return button.name == name && HasBound(set, button.keys); });
}

float ValueOf(const InputBindings::Axis& axis) {
  const int keys = HasBound(s_held, axis.positive) - HasBound(s_held, axis.negative);
  if (keys != 0) return static_cast<float>(keys);
  const float value = s_levels[axis.analog];
  if (std::abs(value) <= axis.dead_zone) return 0;
  return (value - Sign(value) * axis.dead_zone) / (1 - axis.dead_zone) * axis.scale;
}

void TakeLevels() {
  s_fed[Analog::MouseX] = s_fed.mouse.x - s_levels.mouse.x;
  s_fed[Analog::MouseY] = s_fed.mouse.y - s_levels.mouse.y;
  s_levels = s_fed;
  s_fed[Analog::Wheel] = 0;
  s_fed.repeated.reset();
  s_fed.text.clear();
}

/// Keys that work a named axis of the bindings in force steer, and make no press or rest.
KeySet CountedKeys() {
  KeySet steering;
  for (const auto& axis : InputBindings::Get().axes) {
    for (const auto* keys : {&axis.negative, &axis.positive}) {
      for (const Key key : *keys) {
        if (IsKnown(key)) steering[Ordinal(key)] = true;
      }
    }
  }
  return ~steering;
}

bool AnyCountedDown() { return (s_contacts.keys & CountedKeys()).any() || !s_contacts.fingers.empty(); }

/// A window's times may come in either order.
FedAt Ordered(FedAt at) {
  if (at.latest < at.earliest) std::swap(at.earliest, at.latest);
  return at;
}

Moment At(float time) { return {time, time}; }

/// The moment of a key or finger that comes down, as fed.
Moment PressedAt(const FedAt& at) { return {at.earliest, AnyCountedDown() ? at.earliest : s_contacts.quiet_since}; }

void CameUpAt(const FedAt& at) {
  if (!AnyCountedDown()) s_contacts.quiet_since = at.latest;
}

/// Of the presses that a frame takes, the one made last is the one asked about.
void TakePress(const Moment& moment) {
  if (s_pressed_this_frame && moment.time < s_latest_press.time) return;
  s_latest_press = moment;
  s_pressed_this_frame = true;
}

/// Gives what was fed since the last frame this frame's time, where nothing gave it one.
void TimeFed() {
  const float now = Clock::RealTime();
  const auto resolve = [now](float& time) {
    if (std::isnan(time)) time = now;
  };
  const auto resolve_moment = [&](Moment& moment) {
    resolve(moment.time);
    resolve(moment.rested_from);
  };
  for (KeyChange& change : s_fed_keys) resolve_moment(change.moment);
  for (TouchChange& change : s_fed_touches) resolve_moment(change.moment);
  resolve(s_contacts.quiet_since);
}

/// A key changes once a frame; its further changes wait, in order.
void TakeKeys() {
  s_pressed.reset();
  s_released.reset();
  KeySet waiting;
  std::erase_if(s_fed_keys, [&](const KeyChange& change) {
    const int code = Ordinal(change.key);
    if (!waiting[code] && s_held[code] == change.down) return true;
    if (s_pressed[code] || s_released[code]) {
      waiting[code] = true;
      return false;
    }
    s_held[code] = change.down;
    (change.down ? s_pressed : s_released)[code] = true;
    if (change.down && CountedKeys()[code]) TakePress(change.moment);
    return true;
  });
}

/// False if the change has to wait for another frame.
bool ApplyTouch(const TouchChange& change) {
  const auto touch = std::ranges::find(s_touches, change.id, &Touch::id);
  if (touch == s_touches.end()) {
    if (change.phase != TouchPhase::kMoved) return true;
    s_touches.push_back({change.id, TouchPhase::kBegan, change.position});
    TakePress(change.moment);
    return true;
  }
  if (touch->phase == TouchPhase::kBegan || touch->IsOver()) return false;
  if (change.phase != TouchPhase::kMoved) {
    touch->phase = change.phase;
  } else if (change.position != touch->position) {
    touch->phase = TouchPhase::kMoved;
    touch->delta += change.position - touch->position;
    touch->position = change.position;
  }
  return true;
}

void TakeTouches() {
  std::erase_if(s_touches, [](const Touch& touch) { return touch.IsOver(); });
  for (Touch& touch : s_touches) {
    touch.phase = TouchPhase::kStationary;
    touch.delta = {};
  }
  std::erase_if(s_fed_touches, ApplyTouch);
}

const bool kHooked = Frame::Hook(Phase::kInput, [] {
  s_axes_reset = false;
  s_pressed_this_frame = false;
  TimeFed();
  TakeLevels();
  TakeKeys();
  TakeTouches();
});

}  // namespace

VANTORA_CLASS_STATE(Input, ClassState::Reset(Lasting::kProcess, ForgetEverything));

bool Input::Held(Key key) { return Has(s_held, key); }
bool Input::Pressed(Key key) { return Has(s_pressed, key); }
bool Input::Released(Key key) { return Has(s_released, key); }
bool Input::Repeated(Key key) { return Pressed(key) || Has(s_levels.repeated, key); }
bool Input::AnyHeld() { return s_held.any(); }
bool Input::AnyPressed() { return s_pressed.any(); }

bool Input::IsDeliberate(float shown_at, float rest) {
  return s_latest_press.time >= shown_at &&
         s_latest_press.time - std::max(s_latest_press.rested_from, shown_at) >= rest;
}

bool Input::WouldBeDeliberate(float shown_at, float rest) {
  // What the frames show down counts too: a release that the feed has had may still wait for its frame.
  const bool down = (s_held & CountedKeys()).any() ||
                    std::ranges::any_of(s_touches, [](const Touch& touch) { return !touch.IsOver(); });
  return !down && !AnyCountedDown() && Clock::RealTime() - std::max(s_contacts.quiet_since, shown_at) >= rest;
}

bool Input::IsUnseen() { return s_contacts.quiet_since == kUnseen && !AnyCountedDown(); }

float Input::Axis(std::string_view name) {
  if (s_axes_reset) return 0;
  for (const auto& axis : InputBindings::Get().axes) {
    if (axis.name == name) return ValueOf(axis);
  }
  return 0;
}

bool Input::ButtonHeld(std::string_view name) { return !s_axes_reset && HasButton(s_held, name); }
bool Input::ButtonPressed(std::string_view name) { return HasButton(s_pressed, name); }

void Input::ResetAxes() {
  s_axes_reset = true;
  s_pressed.reset();
  s_released.reset();
}

Vec2 Input::MousePosition() { return s_levels.mouse; }
float Input::Wheel() { return s_levels[Analog::Wheel]; }
std::span<const Touch> Input::Touches() { return s_touches; }
Vec3 Input::Acceleration() { return s_levels.acceleration; }
const std::vector<std::string>& Input::JoystickNames() { return s_levels.joysticks; }
const std::string& Input::TypedText() { return s_levels.text; }
void Input::SetTyping(bool typing) { s_typing = typing; }
bool Input::IsTyping() { return s_typing; }
void Input::SetCursorVisible(bool visible) { s_cursor_visible = visible; }
bool Input::IsCursorVisible() { return s_cursor_visible; }

void InputFeed::SetKey(Key key, bool down, FedAt at) {
  if (!IsKnown(key)) return;
  at = Ordered(at);
  const int code = Ordinal(key);
  if (s_contacts.keys[code] == down) return s_fed_keys.push_back({key, down, At(at.latest)});
  if (down) {
    s_fed_keys.push_back({key, down, PressedAt(at)});
    s_contacts.keys[code] = true;
  } else {
    s_fed_keys.push_back({key, down, At(at.latest)});
    s_contacts.keys[code] = false;
    if (CountedKeys()[code]) CameUpAt(at);
  }
}

void InputFeed::RepeatKey(Key key) {
  if (IsKnown(key)) s_fed.repeated[Ordinal(key)] = true;
}

void InputFeed::SetAnalog(Analog analog, float value) {
  if (analog != Analog::None) s_fed[analog] = Clamp(value, -1, 1);
}

void InputFeed::MoveMouse(Vec2 position) { s_fed.mouse = position; }
void InputFeed::TurnWheel(float notches) { s_fed[Analog::Wheel] += notches; }
void InputFeed::SetTouch(int id, Vec2 position, FedAt at) {
  at = Ordered(at);
  const bool new_finger = std::ranges::find(s_contacts.fingers, id) == s_contacts.fingers.end();
  s_fed_touches.push_back({id, position, TouchPhase::kMoved, new_finger ? PressedAt(at) : Moment{}});
  if (new_finger) s_contacts.fingers.push_back(id);
}

void InputFeed::LiftTouch(int id, FedAt at) {
  at = Ordered(at);
  s_fed_touches.push_back({id, {}, TouchPhase::kEnded, At(at.latest)});
  if (std::erase(s_contacts.fingers, id) > 0) CameUpAt(at);
}
void InputFeed::SetAcceleration(Vec3 acceleration) { s_fed.acceleration = acceleration; }
void InputFeed::SetJoystickNames(std::vector<std::string> names) { s_fed.joysticks = std::move(names); }
void InputFeed::Type(std::string_view text) { s_fed.text += text; }

void InputFeed::ReleaseAll(FedAt at) {
  at = Ordered(at);
  s_fed.analogs.fill(0);
  // What the frames have not taken yet never happens; what they have is let go of now.
  const Moment now = At(at.latest);
  const bool was_down = AnyCountedDown() || (s_held & CountedKeys()).any() || !s_touches.empty();
  s_fed_keys.clear();
  for (int code = 0; code < kKeyCodeCount; ++code) {
    if (s_held[code]) s_fed_keys.push_back({static_cast<Key>(code), false, now});
  }
  s_fed_touches.clear();
  for (const Touch& touch : s_touches) s_fed_touches.push_back({touch.id, {}, TouchPhase::kCancelled, now});
  s_contacts.keys.reset();
  s_contacts.fingers.clear();
  if (was_down) s_contacts.quiet_since = now.time;
}

void InputFeed::LoseFocus(FedAt at) {
  ReleaseAll(at);
  // The keys that the player holds meanwhile go unseen, and so does the end of any rest that their hands would take.
  s_contacts.quiet_since = kUnseen;
}

void InputFeed::RegainFocus(FedAt at) { s_contacts.quiet_since = Ordered(at).latest; }

}  // namespace vantora

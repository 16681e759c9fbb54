#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>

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

struct KeyChange {
  Key key;
  bool down;
};

struct TouchChange {
  int id;
  Vec2 position;
  TouchPhase phase;  ///< `kMoved` stands for putting down too.
};

Levels s_fed;
std::vector<KeyChange> s_fed_keys;
std::vector<TouchChange> s_fed_touches;

Levels s_levels;
KeySet s_held;
KeySet s_pressed;
KeySet s_released;
std::vector<Touch> s_touches;
bool s_axes_reset = false;
/// In real time, for `Input::IsDeliberate`.
struct Rest {
  float quiet_since = 0;  ///< The last frame in which something was down.
  bool busy = false;      ///< Something was down in the last frame.
  float latest_press = -1;
  float rested_from = 0;  ///< `quiet_since` as that press came down, or its own time if something else was down.
};
Rest s_rest;
bool s_typing = false;
bool s_cursor_visible = true;

void ForgetEverything() {
  s_fed = s_levels = {};
  s_fed_keys.clear();
  s_fed_touches.clear();
  s_held = s_pressed = s_released = {};
  s_touches.clear();
  s_axes_reset = s_typing = false;
  s_rest = {};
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

/// A key changes once a frame; its further changes wait, in order.
void TakeKeys() {
  s_pressed.reset();
  s_released.reset();
  KeySet waiting;
  std::erase_if(s_fed_keys, [&](KeyChange change) {
    const int code = Ordinal(change.key);
    if (!waiting[code] && s_held[code] == change.down) return true;
    if (s_pressed[code] || s_released[code]) {
      waiting[code] = true;
      return false;
    }
    s_held[code] = change.down;
    (change.down ? s_pressed : s_released)[code] = true;
    return true;
  });
}

/// False if the change has to wait for another frame.
bool ApplyTouch(const TouchChange& change) {
  const auto touch = std::ranges::find(s_touches, change.id, &Touch::id);
  if (touch == s_touches.end()) {
    if (change.phase == TouchPhase::kMoved) s_touches.push_back({change.id, TouchPhase::kBegan, change.position});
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

KeySet SteeringKeys() {
  KeySet steering;
  for (const auto& axis : InputBindings::Get().axes) {
    for (const auto* keys : {&axis.negative, &axis.positive}) {
      for (const Key key : *keys) {
        if (IsKnown(key)) steering[Ordinal(key)] = true;
      }
    }
  }
  return steering;
}

void TakeRest() {
  const KeySet counted = ~SteeringKeys();
  const bool touched =
      std::ranges::any_of(s_touches, [](const Touch& touch) { return touch.phase == TouchPhase::kBegan; });
  const bool down = (s_held & counted).any() || (s_released & counted).any() || !s_touches.empty();
  const float now = Clock::RealTime();
  if ((s_pressed & counted).any() || touched) {
    s_rest.latest_press = now;
    s_rest.rested_from = s_rest.busy ? now : s_rest.quiet_since;
  }
  if (down) s_rest.quiet_since = now;
  s_rest.busy = down;
}

const bool kHooked = Frame::Hook(Phase::kInput, [] {
  s_axes_reset = false;
  TakeLevels();
  TakeKeys();
  TakeTouches();
  TakeRest();
});

}  // namespace

VANTORA_CLASS_STATE(Input, Lasting::kProcess, ForgetEverything);

bool Input::Held(Key key) { return Has(s_held, key); }
bool Input::Pressed(Key key) { return Has(s_pressed, key); }
bool Input::Released(Key key) { return Has(s_released, key); }
bool Input::Repeated(Key key) { return Pressed(key) || Has(s_levels.repeated, key); }
bool Input::AnyHeld() { return s_held.any(); }
bool Input::AnyPressed() { return s_pressed.any(); }

bool Input::IsDeliberate(float shown_at) {
  return s_rest.latest_press >= shown_at &&
         s_rest.latest_press - std::max(s_rest.rested_from, shown_at) >= kDeliberateRest;
}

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

void InputFeed::SetKey(Key key, bool down) {
  if (IsKnown(key)) s_fed_keys.push_back({key, down});
}

void InputFeed::RepeatKey(Key key) {
  if (IsKnown(key)) s_fed.repeated[Ordinal(key)] = true;
}

void InputFeed::SetAnalog(Analog analog, float value) {
  if (analog != Analog::None) s_fed[analog] = Clamp(value, -1, 1);
}

void InputFeed::MoveMouse(Vec2 position) { s_fed.mouse = position; }
void InputFeed::TurnWheel(float notches) { s_fed[Analog::Wheel] += notches; }
void InputFeed::SetTouch(int id, Vec2 position) { s_fed_touches.push_back({id, position, TouchPhase::kMoved}); }
void InputFeed::LiftTouch(int id) { s_fed_touches.push_back({id, {}, TouchPhase::kEnded}); }
void InputFeed::SetAcceleration(Vec3 acceleration) { s_fed.acceleration = acceleration; }
void InputFeed::SetJoystickNames(std::vector<std::string> names) { s_fed.joysticks = std::move(names); }
void InputFeed::Type(std::string_view text) { s_fed.text += text; }

void InputFeed::ReleaseAll() {
  s_fed.analogs.fill(0);
  s_fed_keys.clear();
  for (int code = 0; code < kKeyCodeCount; ++code) {
    if (s_held[code]) SetKey(static_cast<Key>(code), false);
  }
  s_fed_touches.clear();
  for (const Touch& touch : s_touches) s_fed_touches.push_back({touch.id, {}, TouchPhase::kCancelled});
}

}  // namespace vantora

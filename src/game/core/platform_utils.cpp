/*
 * Wraps the device and screen queries, caches the few answers that should not be worked out twice,
 * and gives each finger on the screen a role. The finger state is static and shared: UpdateTouches
 * clears the marks that last one frame and reads the new touches, LockFingerId claims a finger for
 * a widget, and UpdateMovingTouch picks and follows the steering finger. A lock has to be set
 * before UpdateMovingTouch sees the finger, or that finger can start to steer.
 */
#include "game/core/platform_utils.h"

#include <fmt/format.h>

#include <random>

#include "engine/base/class_state.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/stores.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_input_camera.h"

namespace vantora {

// Names each changeable static of the class, private ones included. A static added to the class is
// covered only if it is added here too.
VANTORA_CLASS_STATE(PlatformUtils,
                    ClassState::StartingValues(PlatformUtils::s_touch_began_pos, PlatformUtils::s_touch_began_finger_id,
                                               PlatformUtils::s_locked_finger_id, PlatformUtils::s_moving_finger_id,
                                               PlatformUtils::s_touch_began_from_weapon_button_finger_id,
                                               PlatformUtils::s_moving_touch_pos, PlatformUtils::s_second_tap,
                                               PlatformUtils::s_weapon_button_size_sq, PlatformUtils::s_has_spen,
                                               PlatformUtils::s_is_ipad, PlatformUtils::s_is_ipad_resolved,
                                               PlatformUtils::s_device_id, PlatformUtils::s_first_acceleration,
                                               PlatformUtils::s_acceleration_read));

namespace {

// Changing this key would orphan the stored id, and the device would get a new one.
constexpr char kDeviceIdKey[] = "qyr_device_id";

// Rect holds a corner and a size, so edges 10, 20, 110, 220 become a width of 100 and a height of
// 200.
Rect FromEdges(float left, float bottom, float right, float top) { return {left, bottom, right - left, top - bottom}; }

std::string MakeDeviceId() {
  // Not the game's random source: that is seeded, and two devices must differ.
  std::random_device source;
  std::uniform_int_distribution byte(0, 254);
  std::string id;
  // Two hex digits for each of 16 numbers, padded so that 10 gives 0A: the id is always 32
  // characters long.
  for (int i = 0; i < 16; ++i) id += fmt::format("{:02X}", byte(source));
  return id;
}

// Frees the finger on a weapon button once it lifts or slides too far. Distances are compared
// squared: with a limit of 2500, a slide of 30 across and 45 up gives 2925 and counts as off the
// button.
void UpdateLockedFinger(const Touch& touch, bool is_only_touch) {
  using Utils = PlatformUtils;
  const bool slid_off = touch.phase == TouchPhase::kMoved &&
                        LengthSq(touch.position - Utils::s_touch_began_pos) > Utils::s_weapon_button_size_sq;
  // Only a lone finger with nobody steering is reported as a new touch. Its start moves to where
  // it is now, so that a drag is measured from here and not from the button.
  if (slid_off && is_only_touch && Utils::s_moving_finger_id == Utils::kNoFinger) {
    Utils::s_touch_began_from_weapon_button_finger_id = touch.id;
    Utils::s_touch_began_pos = touch.position;
  }
  if (slid_off || touch.IsOver()) Utils::s_locked_finger_id = Utils::kNoFinger;
}

}  // namespace

int PlatformUtils::GetScreenWidth() { return Screen::Width(); }

int PlatformUtils::GetScreenHeight() { return Screen::Height(); }

int PlatformUtils::GetScreenDPI() { return ToInt(Device::Dpi()); }

bool PlatformUtils::IsiPad() {
  // The exchange returns the old flag and sets it, so the shape is measured once until the flag is
  // reset. 1536 by 2048 gives 0.75 and passes; 1200 by 1920 gives 0.625 and does not.
  if (!std::exchange(s_is_ipad_resolved, true)) {
    const float shorter = std::min(GetScreenWidth(), GetScreenHeight());
    const float longer = std::max(GetScreenWidth(), GetScreenHeight());
    s_is_ipad = shorter > 600 && std::abs(shorter / longer - 0.75f) < 0.01f;
  }
  return s_is_ipad;
}

Rect PlatformUtils::GetScreenSafeArea() {
  constexpr float kMostCut = 0.2f;
  const Rect area = Screen::SafeArea();
  const Vec2 size = Screen::Size();
  // Each edge is limited by itself, so at least 60% of the screen remains both ways. On a width of
  // 1000, a left edge of 300 becomes 200 and a right edge of 750 becomes 800.
  return FromEdges(Clamp(area.x, 0, kMostCut * size.x), Clamp(area.y, 0, kMostCut * size.y),
                   Clamp(area.x + area.width, (1 - kMostCut) * size.x, size.x),
                   Clamp(area.y + area.height, (1 - kMostCut) * size.y, size.y));
}

Rect PlatformUtils::GetScreenSafeAreaRelativeRect() {
  // An edge within a pixel of the screen's is the screen's.
  const auto low = [](float edge, float size) { return edge > 1 ? Clamp01(edge / size) : 0; };
  // For a size of 1000, an edge at 999 gives exactly 1, and one at 998 gives 0.998.
  const auto high = [](float edge, float size) { return edge < size - 1 ? Clamp01(edge / size) : 1; };
  const Rect area = GetScreenSafeArea();
  const Vec2 size = Screen::Size();
  return FromEdges(low(area.x, size.x), low(area.y, size.y), high(area.x + area.width, size.x),
                   high(area.y + area.height, size.y));
}

bool PlatformUtils::GetScreenSafeMainMenuCameraRect(Rect& viewport) {
  constexpr float kTallestShape = 2.1f;
  constexpr float kMostCut = 0.3f;
  if (IsLandscape()) return false;

  const Rect area = GetScreenSafeArea();
  const Vec2 size = Screen::Size();
  const float shape = area.height / size.x;
  // Trims the safe area equally at both ends until it is 2.1 times as high as the screen is wide.
  // At 1000 by 2400 the shape is 2.4, so 150 pixels go at each end and 2100 remain. The two cuts
  // together take at most 30% of the height.
  const float cut = shape > kTallestShape ? area.height * 0.5f * std::min(1 - kTallestShape / shape, kMostCut) : 0;
  const float bottom = area.y + cut;
  const float top = area.y + area.height - cut;
  const bool moves_bottom = bottom > 1;
  const bool moves_top = top < size.y - 1;
  if (!moves_bottom && !moves_top) return false;

  // An end that does not move keeps the caller's value, and the sides stay as they were. On a
  // false return the viewport is untouched.
  viewport = FromEdges(viewport.x, moves_bottom ? bottom / size.y : viewport.y, viewport.x + viewport.width,
                       moves_top ? top / size.y : viewport.y + viewport.height);
  return true;
}

// The sense is inverted: allowing the screen saver means no longer keeping the screen on.
void PlatformUtils::EnableScreenSaver(bool enable) { Device::KeepScreenOn(!enable); }

void PlatformUtils::StartActivityIndicator() { Device::ShowBusy(true); }

void PlatformUtils::StopActivityIndicator() { Device::ShowBusy(false); }

bool PlatformUtils::GetAccelerationInput(Vec3& acceleration) {
  // The caller gets the raw reading even when the result is false.
  acceleration = Input::Acceleration();
  // Without a sensor, the input keeps the value that it starts with for ever. A real one is never that still: the
  // least shake or noise changes its last digits.
  if (!s_first_acceleration) s_first_acceleration = acceleration;
  // Once set, this stays set, even if a later reading equals the first one again.
  s_acceleration_read = s_acceleration_read || acceleration != *s_first_acceleration;
  return s_acceleration_read;
}

void PlatformUtils::DetectSPen() { s_has_spen = Device::HasFeature("com.sec.feature.spen_usp"); }

bool PlatformUtils::DetectAndroidTV() { return Device::IsTelevision(); }

const std::string& PlatformUtils::GetDeviceID() {
  // Later calls are answered from memory. A new id is stored first and then read back, so both
  // paths return what the store holds.
  if (s_device_id.empty()) {
    if (!Stores::Plain().Has(kDeviceIdKey)) Stores::Plain().SetString(kDeviceIdKey, MakeDeviceId());
    s_device_id = Stores::Plain().GetString(kDeviceIdKey);
  }
  return s_device_id;
}

Ref<Object> PlatformUtils::FindParentWithTag(Object* object, std::string_view tag) {
  // The search ends with null at the root if no parent has the tag, and at once for a null object.
  Ref<Object> parent = object ? object->Parent() : nullptr;
  while (parent && parent->Tag() != tag) parent = parent->Parent();
  return parent;
}

Ref<Object> PlatformUtils::FindChildWithTag(Object* object, std::string_view tag) {
  if (!object || object->Tag() == tag) return object;
  // Depth first: a match deep below the first child wins over a direct second child.
  for (Object* child : object->Children()) {
    if (const Ref<Object> found = FindChildWithTag(child, tag)) return found;
  }
  return nullptr;
}

void PlatformUtils::InitTouch() {
  TouchInternalReset();
  const Vec2 size = Screen::Size();
  s_moving_touch_pos = size * Vec2(0.5f, 0.2f);
  // The button size grows with the shorter side but is at least 50 pixels: 1080 gives 101.25,
  // while 480 would give 45 and is raised to 50. It is kept squared for the comparison in
  // UpdateLockedFinger.
  s_weapon_button_size_sq = Square(std::max(50.f, std::min(size.x, size.y) * 30 / 320));
}

// Leaves the last steering position and the button size alone.
void PlatformUtils::TouchInternalReset() {
  s_touch_began_pos = {};
  s_touch_began_finger_id = s_touch_began_from_weapon_button_finger_id = kNoFinger;
  s_locked_finger_id = s_moving_finger_id = kNoFinger;
  s_second_tap = false;
}

void PlatformUtils::UpdateTouches() {
  s_touch_began_finger_id = s_touch_began_from_weapon_button_finger_id = kNoFinger;
  s_second_tap = false;
  const std::span<const Touch> touches = Input::Touches();
  // With no touches left, both roles are freed even if the end of a touch was never seen.
  if (touches.empty()) s_locked_finger_id = s_moving_finger_id = kNoFinger;

  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::kBegan) {
      const bool has_role = touch.id == s_moving_finger_id || touch.id == s_locked_finger_id;
      if (s_moving_finger_id != kNoFinger && !has_role) s_second_tap = true;
      // Only the first finger to come down in a frame is recorded; later ones can still count as a
      // second tap.
      if (!GetTouchBegan()) {
        s_touch_began_finger_id = touch.id;
        s_touch_began_pos = touch.position;
      }
    }
    // A finger freed here can be taken for steering by an UpdateMovingTouch that follows in the
    // same frame.
    if (touch.id == s_locked_finger_id) UpdateLockedFinger(touch, touches.size() == 1);
  }
}

void PlatformUtils::UpdateMovingTouch() {
  for (const Touch& touch : Input::Touches()) {
    // The first finger that is down and not locked takes the free role, and keeps it until it
    // lifts or no touches are left.
    if (s_moving_finger_id == kNoFinger && !touch.IsOver() && touch.id != s_locked_finger_id) {
      s_moving_finger_id = touch.id;
    }
    if (touch.id != s_moving_finger_id) continue;
    if (touch.IsOver()) {
      s_moving_finger_id = kNoFinger;
    } else {
      // Not cleared when the finger lifts, so the last position stays readable.
      s_moving_touch_pos = touch.position;
    }
    return;
  }
}

void PlatformUtils::LockFingerId() {
  // The mouse and the keys press widgets too, under negative ids.
  s_locked_finger_id = std::max(UIInputCamera::CurrentTouchId(), kNoFinger);
  // UpdateTouches may have counted this same press as a second tap; pressing a widget is not one.
  s_second_tap = false;
}

}  // namespace vantora

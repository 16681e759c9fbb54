/*
 * Feeds random keys, sticks, mouse, touches, text and pauses into the game's input, one batch per
 * call. Each kind has its own odds and is drawn separately, so a call may feed several kinds or
 * none. The draws all come from one seeded generator, so adding, removing or reordering one
 * changes the whole run that a seed gives.
 */
#include "drive/monkey.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

constexpr Key kKeys[] = {
    Key::Up,   Key::Down, Key::Left,     Key::Right,           Key::Return,           Key::Return,    Key::Space,
    Key::X,    Key::C,    Key::V,        Key::Escape,          Key::Backspace,        Key::PadA,      Key::PadB,
    Key::PadX, Key::PadY, Key::PadStart, Key::PadLeftShoulder, Key::PadRightShoulder, Key::MouseRight};
constexpr Analog kAnalogs[] = {Analog::LeftStickX, Analog::LeftStickY, Analog::RightStickX, Analog::DPadX,
                               Analog::DPadY};
constexpr const char* kTexts[] = {"a", "Z", " ", "[", "\"", "щ", "空", "😀"};
constexpr int kFingers = 3;

template <class List>
auto Pick(const List& list, RandomSource& random) {
  // Relies on `Int` leaving out its upper bound: for the five analogs it must give 0 to 4.
  return list[random.Int(0, static_cast<int>(std::size(list)))];
}

}  // namespace

Vec2 Monkey::PickPoint() {
  const std::vector<Ref<UIControl>> controls = FindAllInScene<UIControl>();
  if (!controls.empty() && Chance(0.7f)) {
    if (const auto point = UIInputCamera::ScreenPositionOf(Pick(controls, m_random)->GetObject())) return *point;
  }
  // Reaches 5% past each edge, so that points off the screen are tried too.
  return Vec2{m_random.Real(-0.05f, 1.05f), m_random.Real(-0.05f, 1.05f)} * Screen::Size();
}

void Monkey::Act() {
  if (Chance(0.06f)) InputFeed::SetKey(Pick(kKeys, m_random), true);
  if (Chance(0.04f)) {
    const Analog analog = Pick(kAnalogs, m_random);
    // Gives -1, 0 or 1: fully one way, centred, or fully the other.
    InputFeed::SetAnalog(analog, static_cast<float>(m_random.Int(-1, 2)));
  }
  if (Chance(0.04f)) {
    InputFeed::MoveMouse(PickPoint());
    InputFeed::SetKey(Key::MouseLeft, true);
    // One press in five stays down, so that later mouse moves may come with the button held.
    if (Chance(0.8f)) InputFeed::SetKey(Key::MouseLeft, false);
  }
  if (Chance(0.03f)) {
    const int finger = m_random.Int(0, kFingers);
    InputFeed::SetTouch(finger, PickPoint());
    if (Chance(0.6f)) InputFeed::LiftTouch(finger);
  }
  if (Chance(0.08f)) InputFeed::ReleaseAll();
  if (Chance(0.01f)) InputFeed::TurnWheel(m_random.Real(-3, 3));
  if (Chance(0.01f)) InputFeed::SetAcceleration(m_random.OnUnitSphere());
  if (Chance(0.01f)) InputFeed::Type(Pick(kTexts, m_random));
  if (Chance(0.0005f)) InputFeed::SetJoystickNames(std::vector<std::string>(m_random.Int(0, 2), "Gamepad"));
  if (Chance(0.0005f)) {
    Frame::SetAppPaused(true);
    Frame::SetAppPaused(false);
  }
}

}  // namespace vantora

/*
 * Turns SDL events and polled pad state into calls on `InputFeed`. `StartEvents` reads the game's
 * clock and SDL's ticks together, and `Handle` uses that pair to date each event, so it has to run
 * before them. `Update` runs after them, and the ticks it reads become the earliest time for the
 * events of the next frame. Buttons, fingers and keys arrive as events, while sticks, triggers and
 * the D-pad are read once a frame.
 */
#include "engine/input/system_input.h"

#include <algorithm>

#include <SDL.h>

#include "engine/platform/device.h"
#include "engine/render/screen.h"

namespace vantora {
namespace {

constexpr int kMouseFinger = 0;
// Marks a free place in `m_fingers`. A place's index is the touch id, so places are freed and
// never erased while other fingers are down.
constexpr std::int64_t kNoFinger = -1;

// SDL gives these keys codes far above the characters', so `KeyOf` has to look them up.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {{SDLK_KP_ENTER, Key::KeypadEnter},
                                                      {SDLK_UP, Key::Up},
                                                      {SDLK_DOWN, Key::Down},
                                                      {SDLK_LEFT, Key::Left},
                                                      {SDLK_RIGHT, Key::Right},
                                                      {SDLK_INSERT, Key::Insert},
                                                      {SDLK_HOME, Key::Home},
                                                      {SDLK_END, Key::End},
                                                      {SDLK_PAGEUP, Key::PageUp},
                                                      {SDLK_PAGEDOWN, Key::PageDown},
                                                      {SDLK_LSHIFT, Key::LeftShift},
                                                      {SDLK_RSHIFT, Key::RightShift},
                                                      {SDLK_LCTRL, Key::LeftControl},
                                                      {SDLK_RCTRL, Key::RightControl},
                                                      {SDLK_LALT, Key::LeftAlt},
                                                      {SDLK_RALT, Key::RightAlt},
                                                      {SDLK_PAUSE, Key::Pause},
                                                      {SDLK_MENU, Key::Menu},
                                                      {SDLK_AC_BACK, Key::Escape},
                                                      {SDLK_SELECT, Key::Return}};

// `Handle` looks buttons up here and `ReopenPads` lets go of all of them. The D-pad is left out
// because `ReadAnalog` reads it as two axes.
constexpr std::pair<SDL_GameControllerButton, Key> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::PadA},
    {SDL_CONTROLLER_BUTTON_B, Key::PadB},
    {SDL_CONTROLLER_BUTTON_X, Key::PadX},
    {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightShoulder},
    {SDL_CONTROLLER_BUTTON_BACK, Key::PadBack},
    {SDL_CONTROLLER_BUTTON_GUIDE, Key::PadGuide},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, Key::PadLeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Key::PadRightStick},
    {SDL_CONTROLLER_BUTTON_START, Key::PadStart}};

// Relies on `Key` listing the letters and the function keys without gaps: `A` and 2 steps give
// `C`.
Key Offset(Key first, int steps) { return static_cast<Key>(Ordinal(first) + steps); }

Key KeyOf(const SDL_Keysym& symbol) {
  // Letters go by their place, so that the steering keys lie together in every layout.
  if (symbol.scancode >= SDL_SCANCODE_A && symbol.scancode <= SDL_SCANCODE_Z) {
    // On a French layout the key labelled Z lies where a US keyboard has W, so it gives `Key::W`.
    return Offset(Key::A, symbol.scancode - SDL_SCANCODE_A);
  }
  // A letter that lies outside the 26 letter places gives nothing, or it would pass for the key at
  // that letter's own place. The French M, beside L, is one.
  if (symbol.sym >= SDLK_a && symbol.sym <= SDLK_z) return Key::None;
  // Up to 127 both enums use the character's code, so the number carries over even where `Key` has
  // no name for it, as with 59 for a semicolon.
  if (symbol.sym <= SDLK_DELETE) return static_cast<Key>(symbol.sym);
  if (symbol.sym >= SDLK_F1 && symbol.sym <= SDLK_F12) return Offset(Key::F1, symbol.sym - SDLK_F1);
  for (const auto& [code, key] : kNamedKeys) {
    if (code == symbol.sym) return key;
  }
  return Key::None;
}

/// From shares of the window, counted from its top left.
Vec2 ToScreen(Vec2 share) { return Vec2(share.x, 1 - share.y) * Screen::Size(); }

float ReadAnalog(SDL_GameController* pad, Analog analog) {
  // The raw range is -32768 to 32767, so a stick pushed fully left reads a hair below -1.
  const auto axis = [pad](SDL_GameControllerAxis which) {
    return SDL_GameControllerGetAxis(pad, which) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX);
  };
  const auto button = [pad](SDL_GameControllerButton which) -> float {
    return SDL_GameControllerGetButton(pad, which);
  };
  switch (analog) {
    case Analog::LeftStickX: return axis(SDL_CONTROLLER_AXIS_LEFTX);
    // SDL counts stick heights downwards, while `Analog` has up as positive.
    case Analog::LeftStickY: return -axis(SDL_CONTROLLER_AXIS_LEFTY);
    case Analog::RightStickX: return axis(SDL_CONTROLLER_AXIS_RIGHTX);
    case Analog::RightStickY: return -axis(SDL_CONTROLLER_AXIS_RIGHTY);
    // Each button reads 0 or 1, so opposite directions held together cancel out.
    case Analog::DPadX: return button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    case Analog::DPadY: return button(SDL_CONTROLLER_BUTTON_DPAD_UP) - button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    case Analog::LeftTrigger: return axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    case Analog::RightTrigger: return axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    default: return 0;
  }
}

/// Pads announce themselves by name to the game, which picks its button icons by the maker's.
std::string NameOfPad(SDL_GameController* pad) {
  const char* name = SDL_GameControllerName(pad);
  const SDL_GameControllerType type = SDL_GameControllerGetType(pad);
  const bool has_shapes =
      type == SDL_CONTROLLER_TYPE_PS3 || type == SDL_CONTROLLER_TYPE_PS4 || type == SDL_CONTROLLER_TYPE_PS5;
  return std::string(has_shapes ? "PlayStation " : "") + (name ? name : "Gamepad");
}

}  // namespace

SystemInput::SystemInput() {
  // With a touch screen, SDL must not also turn fingers into mouse events, or one tap would arrive
  // twice. Without one, `HandleFinger` drops fingers and the mouse events do the work.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, Device::HasTouch() ? "0" : "1");
  // The game plays on without either.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_InitSubSystem(SDL_INIT_SENSOR);
  // An open sensor reports through `SDL_SENSORUPDATE`, so no handle is kept. Only accelerometers
  // are opened, which lets `Handle` take each such event as a force.
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) SDL_SensorOpen(i);
  }
}

SystemInput::~SystemInput() {
  // The pads are looked up by id through the subsystem, so they are closed before it shuts down.
  ClosePads();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool SystemInput::IsPress(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: return !event.key.repeat;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_FINGERDOWN: return true;
    default: return false;
  }
}

void SystemInput::StartEvents(float frame_time) {
  m_frame_time = frame_time;
  m_frame_ticks = SDL_GetTicks();
}

FedAt SystemInput::TimeOf(const SDL_Event& event) const {
  // Signed, so that an event stamped after the frame began reads as later, and the ticks' wrap does no harm.
  const auto real_time = [this](std::uint32_t ticks) {
    // With the frame at tick 1000, an event at 988 lies 0.012 s before it. One at 1005 gives -5
    // once signed, and so lies 0.005 s after it.
    return m_frame_time - static_cast<float>(static_cast<std::int32_t>(m_frame_ticks - ticks)) / 1000;
  };
  // SDL stamps an event as it reads it from the system, so the events that queued while the game stood still all
  // bear the moment that it went on; they happened some time after the last frame's events had been read.
  const float stamped = real_time(event.common.timestamp);
  // After a stall from tick 5000 to 8000, an event stamped 8000 may have happened anywhere in
  // those 3 seconds. The minimum keeps the earliest from passing the latest when the stamp is
  // older than the last poll.
  return {std::min(real_time(m_polled_ticks), stamped), stamped};
}

void SystemInput::Handle(const SDL_Event& event, Vec2 window_size) {
  const FedAt at = TimeOf(event);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return InputFeed::RepeatKey(KeyOf(event.key.keysym));
      return InputFeed::SetKey(KeyOf(event.key.keysym), event.type == SDL_KEYDOWN, at);
    case SDL_TEXTINPUT: return InputFeed::Type(event.text.text);
    case SDL_MOUSEMOTION:
      // At (200, 150) in a window of 800 by 600 the share is (0.25, 0.25), which is a quarter
      // across and three quarters up the screen.
      m_mouse = ToScreen(Vec2(event.motion.x, event.motion.y) / window_size);
      InputFeed::MoveMouse(m_mouse);
      if (m_mouse_is_touching) InputFeed::SetTouch(kMouseFinger, m_mouse, at);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The position comes first, because `HandleMouseButton` puts the finger down at `m_mouse`.
      m_mouse = ToScreen(Vec2(event.button.x, event.button.y) / window_size);
      InputFeed::MoveMouse(m_mouse);
      return HandleMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, at);
    case SDL_MOUSEWHEEL: return InputFeed::TurnWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event, at);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      for (const auto& [button, key] : kPadButtons) {
        if (button == event.cbutton.button) InputFeed::SetKey(key, event.type == SDL_CONTROLLERBUTTONDOWN, at);
      }
      return;
    case SDL_CONTROLLERDEVICEADDED:
    // SDL also announces the pads that were plugged in before the start, so the constructor opens
    // none.
    case SDL_CONTROLLERDEVICEREMOVED: return ReopenPads();
    case SDL_SENSORUPDATE: {
      // The system reports the force that holds the device up, which is the opposite of gravity.
      const float* force = event.sensor.data;
      // Lying face up, the sensor reads about +9.8 on z, which becomes -1.
      return InputFeed::SetAcceleration(Vec3(force[0], force[1], force[2]) / -SDL_STANDARD_GRAVITY);
    }
    case SDL_WINDOWEVENT: return HandleWindow(event, at);
  }
}

void SystemInput::HandleWindow(const SDL_Event& event, FedAt at) {
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // Fingers are forgotten along with the feed's own touches, so a late move or lift of one finds
    // no place in `HandleFinger` and is dropped.
    m_mouse_is_touching = false;
    m_fingers.clear();
    InputFeed::LoseFocus(at);
  } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    // This has to come before the keys below, or they would not count as held from before.
    InputFeed::RegainFocus(at);
    // SDL forgot the keys as the focus went and has read them again from the system by now. The one still held would
    // come with its next repeat as if it were pressed anew; it is fed here, as held from before.
    int count = 0;
    // SDL owns this array, which is indexed by scancode.
    const Uint8* down = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
      if (!down[code]) continue;
      const auto scancode = static_cast<SDL_Scancode>(code);
      SDL_Keysym symbol{};
      symbol.scancode = scancode;
      // `KeyOf` needs both the place and the code, and the array gives only the place.
      symbol.sym = SDL_GetKeyFromScancode(scancode);
      InputFeed::SetKey(KeyOf(symbol), true, at);
    }
  }
}

void SystemInput::HandleMouseButton(int button, bool down, FedAt at) {
  // On a touch device the left button plays a finger, and the flag makes `Handle` drag it along
  // until the button comes up.
  if (button == SDL_BUTTON_LEFT && Device::HasTouch()) {
    m_mouse_is_touching = down;
    if (down) {
      InputFeed::SetTouch(kMouseFinger, m_mouse, at);
    } else {
      InputFeed::LiftTouch(kMouseFinger, at);
    }
  } else if (button == SDL_BUTTON_LEFT) {
    InputFeed::SetKey(Key::MouseLeft, down, at);
  } else if (button == SDL_BUTTON_RIGHT) {
    InputFeed::SetKey(Key::MouseRight, down, at);
  } else if (button == SDL_BUTTON_MIDDLE) {
    InputFeed::SetKey(Key::MouseMiddle, down, at);
  }
}

void SystemInput::HandleFinger(const SDL_Event& event, FedAt at) {
  // Trackpads report fingers too, but not as a direct device, and are left to the mouse events.
  if (!Device::HasTouch() || SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  auto slot = std::ranges::find(m_fingers, event.tfinger.fingerId);
  if (slot == m_fingers.end()) {
    if (event.type != SDL_FINGERDOWN) return;
    // The first free place is used again: when finger 0 of two lifts, the next one down becomes 0
    // and the other stays 1.
    slot = std::ranges::find(m_fingers, kNoFinger);
    if (slot == m_fingers.end()) slot = m_fingers.insert(slot, kNoFinger);
  }
  const int id = static_cast<int>(slot - m_fingers.begin());
  *slot = event.type == SDL_FINGERUP ? kNoFinger : event.tfinger.fingerId;
  // SDL gives fingers as shares of the window already. A lifted finger is moved first, so that it
  // ends where it left the glass.
  InputFeed::SetTouch(id, ToScreen(Vec2(event.tfinger.x, event.tfinger.y)), at);
  if (event.type == SDL_FINGERUP) InputFeed::LiftTouch(id, at);
}

void SystemInput::ClosePads() {
  // The list is emptied as it is read, so no id of a closed pad stays behind.
  for (const int id : std::exchange(m_pads, {})) SDL_GameControllerClose(SDL_GameControllerFromInstanceID(id));
}

void SystemInput::ReopenPads() {
  ClosePads();
  // A pad that was pulled out sends no releases, so its held buttons would stay down.
  for (const auto& [button, key] : kPadButtons) InputFeed::SetKey(key, false);
  std::vector<std::string> names;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    SDL_GameController* pad = SDL_IsGameController(i) ? SDL_GameControllerOpen(i) : nullptr;
    if (!pad) continue;
    // The index `i` shifts as pads come and go, while the instance id stays with the pad.
    m_pads.push_back(SDL_JoystickGetDeviceInstanceID(i));
    names.push_back(NameOfPad(pad));
  }
  InputFeed::SetJoystickNames(std::move(names));
}

/// Of several pads, the one that is pushed furthest counts.
void SystemInput::ReadSticks() const {
  // Relies on `Analog` listing sticks, D-pad and triggers in one run.
  for (int i = Ordinal(Analog::LeftStickX); i <= Ordinal(Analog::RightTrigger); ++i) {
    // Without pads 0 is fed, since a stick would otherwise stay where the lost pad left it.
    float furthest = 0;
    for (const int id : m_pads) {
      const float value = ReadAnalog(SDL_GameControllerFromInstanceID(id), static_cast<Analog>(i));
      // Of 0.2 and -0.7 the second wins, with its sign.
      if (std::abs(value) > std::abs(furthest)) furthest = value;
    }
    InputFeed::SetAnalog(static_cast<Analog>(i), furthest);
  }
}

void SystemInput::Update() {
  m_polled_ticks = SDL_GetTicks();
  ReadSticks();
  // A mouse that stands in for a finger must stay in sight.
  SDL_ShowCursor(Input::IsCursorVisible() || Device::HasTouch() ? SDL_ENABLE : SDL_DISABLE);
  // SDL is told only when the wish and its state differ, not in every frame.
  if (Input::IsTyping() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (Input::IsTyping()) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}

}  // namespace vantora

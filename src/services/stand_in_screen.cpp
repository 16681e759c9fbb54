/*
 * Shows one page of choices at a time and reports which was taken. `Show` builds the page and
 * stores the callback; a click or a key leads to `Choose`, which closes the page and then calls
 * back with the index. `TakeKeys` runs in the input phase, lets the page read the keys and then
 * clears them, so that the game sees none.
 */
#include "services/stand_in_screen.h"

#include "engine/base/class_state.h"
#include "engine/input/input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_push_button.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

constexpr float kStickThreshold = 0.5f;

bool s_taking = false;  ///< Keys are taken from the game until the one that closed the screen is up again.

bool AnyPressed(std::initializer_list<Key> keys) { return std::ranges::any_of(keys, Input::Pressed); }

/// The buttons stand in a row or, in portrait, in a column.
int HeldDirection() {
  // Right and down count as 1, left and up as -1. Opposite keys held together cancel out to 0.
  const float onward =
      Input::Axis("Horizontal") - Input::Axis("Vertical") + Input::Axis("Axis5") + Input::Axis("Axis6");
  return (onward > kStickThreshold || Input::Held(Key::Right) || Input::Held(Key::Down)) -
         (onward < -kStickThreshold || Input::Held(Key::Left) || Input::Held(Key::Up));
}

}  // namespace

VANTORA_COMPONENT(StandInScreen);
VANTORA_CLASS_STATE(StandInScreen,
                    ClassState::StartingValues(StandInScreen::s_instance, StandInScreen::s_title, s_taking));

void StandInScreen::Describe(Type<StandInScreen>& type) {
  type.Field("title", &StandInScreen::title)
      .Field("body", &StandInScreen::body)
      .Field("buttons", &StandInScreen::buttons)
      .Static("s_title", &s_title);
}

void StandInScreen::Show(const StandInPage& page, std::function<void(int)> chosen) {
  // Must come before `s_instance` changes, as `Choose` ignores a screen that is not the current
  // one.
  if (s_instance) s_instance->Choose(s_instance->m_choices - 1);
  const Ref<Object> look = Resources::LoadTemplate("stand_ins/screen");
  const Ref<Object> object = look ? look->Copy() : Object::Create("StandInScreen");
  object->KeepAcrossScenes();
  s_instance = object->GetOrAdd<StandInScreen>();
  s_instance->m_chosen = std::move(chosen);
  s_instance->Fill(page);
  s_title = page.title;
}

void StandInScreen::Fill(const StandInPage& page) {
  m_choices = static_cast<int>(page.choices.size());
  m_spends = page.spends;
  m_shown_at = Clock::RealTime();
  SetText(title, page.title);
  SetText(body, page.body);
  for (int i = 0; i < std::ssize(buttons); ++i) {
    SetShown(buttons[i], i < m_choices);
    if (i >= m_choices) continue;
    SetText(buttons[i]->GetObject().GetInTree<UILabel>(), page.choices[i]);
    buttons[i]->deliberate = Spends(i);
    buttons[i]->on_click.Listen(this, [this, i] { Choose(i); });
  }
  // A page that spends opens on its last choice, so a stray press there spends nothing.
  Select(page.spends ? m_choices - 1 : 0);
}

void StandInScreen::Choose(int choice) {
  if (s_instance != this) return;
  // Cleared before the callback runs, so a second choice on this screen is ignored and the
  // callback may show the next page.
  s_instance = nullptr;
  s_title.clear();
  GetObject().SetActive(false);
  Destroy(&GetObject());
  if (m_chosen) m_chosen(choice);
}

void StandInScreen::Select(int choice) {
  m_selected = Clamp(choice, 0, m_choices - 1);
  for (int i = 0; i < std::ssize(buttons); ++i) buttons[i]->ShowSelected(i == m_selected);
}

void StandInScreen::ReadKeys() {
  const int direction = HeldDirection();
  // Steps only when the direction changes, so a held key moves by one button. Letting go changes
  // it to 0, which moves nothing.
  if (std::exchange(m_direction, direction) != direction) Select(m_selected + direction);
  if (AnyPressed({Key::Return, Key::KeypadEnter, Key::Space, Key::PadA})) {
    // A press that does not pass as deliberate leaves a spending choice untaken and the screen
    // open; the button merely shows the refusal.
    if (!Spends(m_selected) || Input::IsDeliberate(m_shown_at)) return Choose(m_selected);
    if (m_selected < std::ssize(buttons) && buttons[m_selected]) buttons[m_selected]->Refuse();
  } else if (AnyPressed({Key::Escape, Key::X, Key::PadB})) {
    Choose(m_choices - 1);
  }
}

void StandInScreen::TakeKeysFirst() {
  // A local static is initialised once, so a further `Start` adds no second hook.
  [[maybe_unused]] static const bool kHooked = Frame::Hook(Phase::kInput, TakeKeys);
}

void StandInScreen::TakeKeys() {
  if (s_instance) {
    // Set before the keys are read, so the very press that closes the screen is hidden from the
    // game too.
    s_taking = true;
    s_instance->ReadKeys();
  }
  if (!s_taking) return;
  // Clicks are left to the toolkit, which the backdrop keeps from the game's buttons.
  if (!Input::Pressed(Key::MouseLeft) && !Input::Released(Key::MouseLeft)) Input::ResetAxes();
  s_taking = s_instance || Input::AnyHeld();
}

}  // namespace vantora

/*
 * Shows the state of a button as shade, tint, sprite and scale, and passes clicks and presses on
 * as events. The handlers for press, hover and selection set a flag and call ShowState, which
 * derives the look from the flags and the enabled state. What the target looked like is kept in
 * m_normal, which has to be captured before the button first changes it.
 */
#include "engine/ui/ui_push_button.h"

#include "engine/audio/sound.h"
#include "engine/input/input.h"
#include "engine/ui/ui_sound_player.h"
#include "engine/ui/ui_sprite.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIPushButton);

// The message names have to match those that UIPointers sends.
void UIPushButton::Describe(Type<UIPushButton>& type) {
  type.Field("on_click", &UIPushButton::on_click)
      .Field("on_press", &UIPushButton::on_press)
      .Field("target", &UIPushButton::target)
      .Field("hover_shade", &UIPushButton::hover_shade)
      .Field("pressed_shade", &UIPushButton::pressed_shade)
      .Field("disabled_shade", &UIPushButton::disabled_shade)
      .Field("pressed_scale", &UIPushButton::pressed_scale)
      .Field("disabled_tint", &UIPushButton::disabled_tint)
      .Field("hover_sprite", &UIPushButton::hover_sprite)
      .Field("pressed_sprite", &UIPushButton::pressed_sprite)
      .Field("disabled_sprite", &UIPushButton::disabled_sprite)
      .Field("selected_sprite", &UIPushButton::selected_sprite)
      .Field("selection_mark", &UIPushButton::selection_mark)
      .Field("sound", &UIPushButton::sound)
      .Field("deliberate", &UIPushButton::deliberate)
      .Field("rest", &UIPushButton::rest)
      .Field("not_ready_mark", &UIPushButton::not_ready_mark)
      .Watch("m_clicks_held", &UIPushButton::m_clicks_held)
      .Message("OnClick", &UIPushButton::OnClick)
      .Message("OnPress", &UIPushButton::OnPress);
}

namespace {

constexpr char kNotReady[] = "NotReady";

}  // namespace

bool UIPushButton::TakesClick() const {
  return !m_clicks_held && (!deliberate || Input::IsDeliberate(m_shown_at, rest));
}

bool UIPushButton::IsReady() const {
  return !m_clicks_held && (!deliberate || Input::WouldBeDeliberate(m_shown_at, rest));
}

void UIPushButton::Refuse() {
  if (!not_ready_mark || !IsRunning()) return;
  // Stops the earlier wait, so repeated refusals leave one routine and not several.
  StopRoutines(kNotReady);
  // Off and on again, so that its look plays from the start.
  not_ready_mark->SetActive(false);
  not_ready_mark->SetActive(true);
  StartRoutine(ShowNotReadyCR(), kNotReady);
}

Routine UIPushButton::ShowNotReadyCR() {
  // Waits at least one frame, so the mark is shown even if the button has become ready already.
  do {
    co_await NextFrame();
  } while (!IsReady());
  SetShown(not_ready_mark, false);
}

void UIPushButton::OnEnable() {
  MarkShown();
  ShowState();
}

// Checks the enabled state alone; holds and deliberate presses are the business of TakesClick,
// which is not asked here.
void UIPushButton::OnClick() {
  if (!IsEnabled()) return;
  UISoundPlayer::PlaySound(sound);
  on_click.Raise();
}

void UIPushButton::OnPress(bool pressed) {
  m_pressed = pressed && IsEnabled();
  ShowState();
  // Raised last, because a handler may disable or destroy the button.
  if (m_pressed) on_press.Raise();
}

void UIPushButton::OnHover(bool over) {
  m_hovered = over;
  ShowState();
}

void UIPushButton::ShowSelected(bool selected) {
  if (Change(m_selected, selected)) ShowState();
}

Ref<UIWidget> UIPushButton::TargetWidget() const { return (target ? *target : GetObject()).Get<UIWidget>(); }

Ref<UISprite> UIPushButton::GetSpriteQyr() {
  // Records the original colour before the caller can change it, and fills m_normal, which
  // ShowSprite relies on.
  NormalLook();
  return TargetWidget().As<UISprite>();
}

UIPushButton::Look& UIPushButton::NormalLook() {
  if (!m_normal) m_normal = Look{TargetWidget() ? TargetWidget()->GetColor() : kWhite};
  return *m_normal;
}

Color UIPushButton::RestingColor() { return NormalLook().color * (IsEnabled() ? kWhite : disabled_tint); }

void UIPushButton::ShowState() {
  NormalLook();
  const bool enabled = IsEnabled();
  const auto tinted = TargetWidget();
  // Otherwise the colour is left alone, because the game may have tinted or faded the target itself.
  if (Change(m_shown_disabled, !enabled) && tinted) tinted->SetRgb(RestingColor());
  // The shade goes on the button's own widget, the tint on the target's. Disabled outranks
  // pressed, which outranks hover.
  if (const auto widget = Get<UIWidget>()) {
    widget->SetShade(!enabled ? disabled_shade : m_pressed ? pressed_shade : m_hovered ? hover_shade : 1);
  }
  SetShown(selection_mark, m_selected);
  ShowSprite();

  Object& object = GetObject();
  // A stored scale means that the object is already shrunk. Without this test a second call during
  // a press would shrink it to 0.96 * 0.96, about 0.92.
  if (m_pressed && !m_unpressed_scale) {
    m_unpressed_scale = object.LocalScale();
    object.SetLocalScale(*m_unpressed_scale * pressed_scale);
  } else if (!m_pressed && m_unpressed_scale) {
    object.SetLocalScale(*std::exchange(m_unpressed_scale, std::nullopt));
  }
}

void UIPushButton::ShowSprite() {
  const Ref<UISprite> sprite = GetSpriteQyr();
  if (!sprite) return;
  // While no state sprite is up, the current one counts as normal, so one that the game has set
  // meanwhile is kept.
  if (!m_sprite_swapped) m_normal->sprite = sprite->SpriteName();

  std::string_view shown = m_normal->sprite;
  const std::pair<bool, std::string_view> by_rising_rank[] = {{m_selected, selected_sprite},
                                                              {m_hovered, hover_sprite},
                                                              {m_pressed, pressed_sprite},
                                                              {!IsEnabled(), disabled_sprite}};
  // The last match wins and empty names are passed over: a button hovered and pressed without a
  // pressed_sprite shows its hover_sprite.
  for (const auto& [applies, name] : by_rising_rank) {
    if (applies && !name.empty()) shown = name;
  }
  m_sprite_swapped = shown != m_normal->sprite;
  sprite->SetSpriteName(shown);
}

void UIPushButton::OnDisable() {
  SetShown(not_ready_mark, false);
  // Cleared before ShowState, so that a button disabled in mid-press gets its scale back.
  m_hovered = m_pressed = m_selected = false;
  ShowState();
}

void UIPushButton::OnCopied(const Component& source) {
  const auto& button = static_cast<const UIPushButton&>(source);
  // The copy's target may already be tinted or show a state sprite; capturing it afresh would take
  // that for the normal look.
  m_normal = button.m_normal;
  m_shown_disabled = button.m_shown_disabled;
  m_sprite_swapped = button.m_sprite_swapped;
}

}  // namespace vantora

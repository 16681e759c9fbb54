#pragma once

#include <optional>

#include "engine/input/input.h"
#include "engine/math/color.h"
#include "engine/ui/ui_control.h"
#include "engine/world/event.h"

namespace vantora {

class Sound;
class UISprite;
class UIWidget;

/// A button. A click sends "OnClick" to its whole object. Disabled (`SetEnabled`), it looks dull, is not hit and
/// ignores that message. A `deliberate` button hears from the pointer and the keys only a press made on purpose
/// after it appeared, after `rest` seconds in which everything was up (`Input::IsDeliberate`): for what spends, or
/// leaves a page that must be seen. A press that it
/// refuses shows its `not_ready_mark` until a press would be taken, so that the game does not look frozen.
class UIPushButton : public UIControl {
 public:
  static void Describe(Type<UIPushButton>& type);

  Event on_click;
  Event on_press;      ///< As the pointer comes down, for what must not wait for it to lift.
  Ref<Object> target;  ///< Whose widget is tinted and changes sprite; its own object if none.
  float hover_shade = 1.18f;
  float pressed_shade = 0.8f;
  float disabled_shade = 0.7f;
  float pressed_scale = 0.96f;
  Color disabled_tint = Color::Grey(0.7f);  ///< Multiplies the target's colour.
  // Sprites of the target's atlas; empty keeps the one that it has.
  std::string hover_sprite;
  std::string pressed_sprite;
  std::string disabled_sprite;
  std::string selected_sprite;
  Ref<Object> selection_mark;  ///< Shown while it blinks as the key selection.
  Ref<Sound> sound;
  bool deliberate = false;
  /// For a `deliberate` one. Longer where a page comes up amid a rhythm of presses that a shorter rest would let in.
  float rest = Input::kDeliberateRest;
  Ref<Object> not_ready_mark;  ///< Says to wait; shown again from the start by each refused press. May be none.

  /// Whether a click of the pointer or of a key binding reaches the object now.
  bool TakesClick() const;
  /// Whether a click made now would: it has been held by nothing, and everything has rested long enough.
  bool IsReady() const;
  /// Answers a click that it did not take.
  void Refuse();
  /// Refuses such clicks meanwhile, as while a page is still being filled.
  void HoldClicks(bool held) { m_clicks_held = held; }
  /// Counts the wait for a deliberate press from now, as when it appears: for a page that was covered.
  void MarkShown() { m_shown_at = Clock::RealTime(); }

  void OnClick();
  void OnPress(bool pressed);

  Ref<UIWidget> TargetWidget() const;
  Ref<UISprite> GetSpriteQyr();
  /// The target's colour at rest: the one it was given, or the disabled one.
  Color RestingColor();
  void ShowSelected(bool selected);
  /// Its widget calls this on appearing, because a button that was disabled while hidden has heard nothing of it.
  void ShowState();

  void OnHover(bool over) override;
  void OnCreate() override { ShowState(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnCopied(const Component& source) override;

 private:
  /// How the target was before the button changed it.
  struct Look {
    Color color;
    std::string sprite;
  };

  Look& NormalLook();
  void ShowSprite();
  Routine ShowNotReadyCR();

  std::optional<Look> m_normal;
  std::optional<Vec3> m_unpressed_scale;
  bool m_shown_disabled = false;
  bool m_sprite_swapped = false;
  bool m_hovered = false;
  bool m_pressed = false;
  bool m_selected = false;
  bool m_clicks_held = false;
  float m_shown_at = 0;  ///< Real time.
};

/// Switches the button of an object; either may be missing.
inline void SetButtonEnabled(Object* object, bool enabled) {
  if (const Ref<UIPushButton> button = object ? object->Get<UIPushButton>() : nullptr) button->SetEnabled(enabled);
}

}  // namespace vantora

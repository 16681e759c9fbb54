#pragma once

#include <optional>

#include "engine/world/component.h"
#include "engine/world/event.h"

namespace vantora {

class Camera;
class UIGamepadBinding;

enum class UIControlScheme { kMouse, kTouch, kController };

/// Sits beside the camera that draws the interface. It turns the mouse and touches into presses, drags and clicks,
/// and keeps the key selection: the button that arrow keys steer and that blinks.
class UIInputCamera : public Component {
 public:
  static void Describe(Type<UIInputCamera>& type);

  static constexpr int kLayer = 11;
  // Values of `CurrentTouchId` that are no finger's.
  static constexpr int kMouseId = -1;
  static constexpr int kNoTouchId = -100;

  static inline Ref<Object> mCurrentSelectionQyr;
  static inline Ref<Object> mNextSelectionQyr;
  static inline int s_skip_frames_cnt = 5;
  static inline UIControlScheme s_scheme = UIControlScheme::kMouse;
  static inline Ref<Object> s_generic_handler;  ///< Also gets all that `Notify` sends.
  static inline Signal<> s_screen_resized;

  std::vector<Ref<UIGamepadBinding>> key_bindings;  ///< Those whose controller icons follow the key selection.

  // Cameras

  /// The running one that draws last among those that see the layer.
  static Ref<UIInputCamera> ForLayer(int layer);
  /// The camera of the running one that draws last.
  static Ref<Camera> CurrentCamera();
  Ref<Camera> GetCamera() const;

  // The pointer

  /// The object of the topmost widget that stops the pointer at a point of the screen.
  static Ref<Object> Raycast(Vec2 screen_point);
  /// The middle of an object's widget, in pixels; nothing if no interface camera sees its layer.
  static std::optional<Vec2> ScreenPositionOf(const Object& object);
  /// The finger whose press or click is being delivered.
  static int CurrentTouchId();
  /// Ignores the pointer for five frames and forgets what it was doing.
  static void ClearInput();
  static void Notify(Object* object, MessageName message, const Argument& argument = {});

  // The key selection

  static Ref<Object> selectedObjectQyr() { return mCurrentSelectionQyr; }
  /// Takes effect at the end of the frame.
  static void SetSelectionQyr(Object* object);
  static void BlinkSelectedButton();
  static void UnBlinkSelectedButton();
  static void ClearSelection();
  /// Appends the bindings at and below `object`, active or not.
  void AddKeyBindings(Object* object);

  /// The toolkit's own selection, which is apart from the key selection: it gives a text input the keyboard.
  static void Select(Object* object);

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  static void ClearInputInternal();
  Routine ChangeSelectionQyr();
  void ApplySelection();
  void ShowControllerIcon(const Object& selection);

  static inline Ref<Object> s_selected;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  bool m_change_pending = false;
};

}  // namespace vantora

#pragma once

#include "engine/world/component.h"

namespace vantora {

/// The directions in which a missing neighbour is looked for; `None` restricts nothing.
VANTORA_ENUM(UINavConstraint, None, Vertical, Horizontal, Explicit);

/// Makes a button reachable by the arrow keys. Neighbours that are not named are found by their place on screen.
class UIKeyNavEntry : public Component {
 public:
  static void Describe(Type<UIKeyNavEntry>& type);

  // Key codes for `NavigationKeyDown`.
  static constexpr int kTab = 9;
  static constexpr int kUpArrow = 273;
  static constexpr int kDownArrow = 274;
  static constexpr int kRightArrow = 275;
  static constexpr int kLeftArrow = 276;

  static inline int s_active_group = 0;

  Ref<Object> onUp;
  Ref<Object> onDown;
  Ref<Object> onLeft;
  Ref<Object> onRight;
  Ref<Object> onClick;  ///< Takes the key selection when this is clicked.
  UINavConstraint constraint = UINavConstraint::None;
  bool startsSelected = false;        ///< Takes the selection when enabled, unless something visible has it.
  bool startsSelectedForced = false;  ///< Takes it in any case.
  bool send_on_click = false;         ///< Moving to a neighbour that has this too clicks that neighbour.
  bool has_toggle = false;            ///< Navigates while its toggle is on, and never moves the selection.
  int group = 0;

  static void NavigationKeyDown(int key);
  bool NavigationKeyDownInternal(int key);
  void OnSelectQyr();
  /// Hands the selection to the first named neighbour that is active.
  void SelectOtherButtonQyr();

  Ref<Object> GetLeft() const;
  Ref<Object> GetRight() const;
  Ref<Object> GetUp() const;
  Ref<Object> GetDown() const;

  void OnEnable() override;
  void OnDisable() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void OnClick();
  Ref<Object> TargetFor(int key) const;
  Ref<Object> Neighbour(Ref<Object> UIKeyNavEntry::*link, Vec3 direction) const;
  Ref<Object> Search(Vec3 direction) const;
};

}  // namespace vantora

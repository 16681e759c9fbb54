#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Something that answers the pointer. The widget on its object is its hit box.
class UIControl : public Component {
 public:
  /// False lets the pointer through to what lies beneath.
  virtual bool TakesPointer() const { return IsEnabled(); }
  /// True keeps a drag that began on it from a scroll view above it.
  virtual bool TakesDrags() const { return false; }

  virtual void OnHover(bool over) {}
  // Points are in the world.
  virtual void OnPointerDown(Vec3 point) {}
  virtual void OnPointerDrag(Vec3 point) {}
  virtual void OnPointerUp() {}

  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora

#pragma once

#include "support/world_test.h"

namespace vantora {

/// A world with fonts, a small atlas and a screen of 1024 by 1024 pixels, on which a unit is a pixel. The atlas has
/// "white", and "frame": a red border of 4 around a blue middle.
class WidgetTest : public WorldTest {
 protected:
  WidgetTest();

  /// Spawns these objects (JSON, separated by commas) beside an interface camera, and waits until input is taken.
  Ref<Object> Show(const std::string& children, const std::string& root_components = "");
  /// The one object of that name below what was shown, active or not.
  Ref<Object> Named(std::string_view name) const;
  template <class T>
  Ref<T> The(std::string_view name) const {
    return Named(name)->Get<T>();
  }

  // Points are in units from the middle of the screen.
  void ClickAt(Vec2 point);
  void Click(std::string_view name);
  void Drag(Vec2 from, Vec2 to, int frames);

  Ref<Object> m_root;
};

}  // namespace vantora

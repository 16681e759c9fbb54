#pragma once

#include "engine/world/component.h"

namespace vantora {

class Camera;
class UIWidget;

/// The styles without "Container" in their name, but for `None`, all go by the aspect ratio alone.
VANTORA_ENUM(UIScaleStyle, None, None2, Container_Only, Container_If_Aspect_Ratio, Container_And_Aspect_Ratio,
             Aspect_Ratio, None7);
VANTORA_ENUM(UseForOrientation, All, Portrait, Landscape);

/// Shrinks its object on screens that are narrower than it was laid out for, or with the height of a container.
class UIScale : public Component {
 public:
  static void Describe(Type<UIScale>& type);
  using Style = UIScaleStyle;

  Vec2 max_aspect_ratio{9, 16};  ///< The narrowest screen that needs no shrinking; 1 : 1 at most.
  Ref<Camera> uiCamera;          ///< Not used.
  Ref<UIWidget> container;       ///< At a height of 1024 it needs no shrinking.
  Style style = Style::None;
  UseForOrientation use_for_orientation = UseForOrientation::All;
  bool runOnlyOnce = true;  ///< And again when the screen is resized.
  Vec2 initialSize{1, 1};
  float scale_factor = 1;  ///< Applied whenever it shrinks at all.
  bool inverted = false;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override { Run(); }

 private:
  void Run();
  void Apply();
  bool AppliesToOrientation() const;
  float Factor() const;

  bool mStarted = false;
};

}  // namespace vantora

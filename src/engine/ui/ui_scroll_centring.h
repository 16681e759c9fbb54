#pragma once

#include <optional>

#include "engine/world/component.h"
#include "engine/world/event.h"

namespace vantora {

class UIScrollView;

/// Centres the scroll view at or above its object on something in it. After a drag it settles on one of its own
/// children.
class UIScrollCentring : public Component {
 public:
  static void Describe(Type<UIScrollCentring>& type);

  float springStrength = 8;
  bool snap = true;            ///< False for a map, which stays where it is dragged to.
  bool within_bounds = false;  ///< Never scrolls past the content's edge to centre something.
  Event onFinished;

  /// Known from the moment that the move begins.
  Ref<Object> CenteredObject() const { return mCenteredObject; }
  void CenterOn(Object* child);
  void CenterOnJumpTo(Object* child);
  /// On the nearest active child, or on the next one after a flick.
  void Recenter();

  void OnStart() override;

 private:
  Ref<UIScrollView> ScrollView() const;
  /// Makes the child the centred one, and says where the panel has to go.
  std::optional<Vec3> Aim(Object* child);
  Ref<Object> NearestChild(Vec3 point, Vec3 side) const;
  std::function<void()> FinishedCallback();

  Ref<Object> mCenteredObject;
};

}  // namespace vantora

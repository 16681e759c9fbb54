#pragma once

#include "engine/world/component.h"

namespace vantora {

VANTORA_ENUM(eWrapMode, ONCE, LOOP);
VANTORA_ENUM(eOrientationMode, NODE, TANGENT);
VANTORA_ENUM(eEndPointsMode, AUTO, AUTOCLOSED, EXPLICIT);

struct SplineNode {
  Vec3 Point;
  Quat Rot;
  float Time = 0;
  Vec2 EaseIO{0, 1};
};

/// A path through the active objects below it, in the order of their names. Nothing moves along it, since clips do all
/// the moving: it only tells whether a start time lies within the path.
class Spline : public Component {
 public:
  static void Describe(Type<Spline>& type);

  float Duration = 10;  ///< Seconds, shared evenly between the markers.
  eWrapMode WrapMode = eWrapMode::ONCE;
  eOrientationMode OrientationMode = eOrientationMode::TANGENT;
  bool AutoClose = false;  ///< Leads from the last marker back to the first.
  bool AutoRolling = false;

  eEndPointsMode mEndPointsMode = eEndPointsMode::AUTO;
  std::vector<SplineNode> mNodes;  ///< With one extra node at each end.
  bool mRotations = false;

  /// The segment that `time` lies in, searching from `first`; -1 beyond the end or with fewer than two markers.
  int CalcStartIndex(float time, int first) const;

  void OnCreate() override;

 private:
  Quat MarkerRotation(const std::vector<const Object*>& markers, std::size_t index) const;
  void Close(float end_time);
  void AlignRotations();
};

}  // namespace vantora

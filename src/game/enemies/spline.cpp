/*
 * Builds the nodes of a path from the active marker objects below this one. OnCreate sorts the
 * markers by name, spreads Duration evenly over the segments and puts an extra node at each end,
 * either a repeat or, for a ring, one placed by Close. CalcStartIndex relies on that layout and on
 * times that do not fall from node to node.
 */
#include "game/enemies/spline.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

void CollectMarkers(const Object& parent, std::vector<const Object*>& markers) {
  for (const Object* child : parent.Children()) {
    // An inactive marker takes all the markers below it out of the path as well.
    if (!child->IsActiveSelf()) continue;
    markers.push_back(child);
    CollectMarkers(*child, markers);
  }
}

}  // namespace

VANTORA_COMPONENT(Spline);

void Spline::Describe(Type<Spline>& type) {
  type.Field("Duration", &Spline::Duration)
      .Field("WrapMode", &Spline::WrapMode)
      .Field("OrientationMode", &Spline::OrientationMode)
      .Field("AutoClose", &Spline::AutoClose)
      .Field("AutoRolling", &Spline::AutoRolling);
}

void Spline::OnCreate() {
  std::vector<const Object*> markers;
  CollectMarkers(GetObject(), markers);
  std::ranges::stable_sort(markers, NameLess, &Object::Name);

  // A ring has one more segment, back to the start: five markers over 10 seconds give four of 2.5
  // when open and five of 2 when closed.
  const int segments = static_cast<int>(markers.size()) - (AutoClose ? 0 : 1);
  const float step = segments > 0 ? Duration / segments : 0;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    mNodes.push_back({markers[i]->Position(), MarkerRotation(markers, i), step * i});
  }
  mEndPointsMode = AutoClose ? eEndPointsMode::AUTOCLOSED : eEndPointsMode::AUTO;
  if (AutoClose && !markers.empty()) Close(step * segments);
  mRotations = true;
  if (mNodes.size() < 2) return;

  AlignRotations();
  if (mEndPointsMode == eEndPointsMode::AUTO) {
    // An open path repeats its end nodes, so that each real segment has a neighbour on both sides.
    mNodes.insert(mNodes.begin(), SplineNode(mNodes.front()));
    mNodes.push_back(SplineNode(mNodes.back()));
  }
}

Quat Spline::MarkerRotation(const std::vector<const Object*>& markers, std::size_t index) const {
  const Object& marker = *markers[index];
  const bool has_next = AutoClose || index + 1 < markers.size();
  // The last marker of an open path has nothing to look at and keeps its own rotation.
  if (OrientationMode == eOrientationMode::NODE || !has_next) return marker.Rotation();
  return LookRotation(markers[(index + 1) % markers.size()]->Position() - marker.Position(), marker.Up());
}

// The two outer nodes carry on the way that the ring comes in and goes out, so that it has no corner at the join.
void Spline::Close(float end_time) {
  SplineNode before = mNodes.front();
  SplineNode after = before;
  after.Time = end_time;
  mNodes.push_back(after);

  // The distances are swapped on purpose: with the next marker 4 away and the previous one 6, the
  // node before lies 4 towards the previous marker and the node after lies 6 towards the next.
  const Vec3 to_next = mNodes[1].Point - before.Point;
  const Vec3 to_previous = mNodes[mNodes.size() - 2].Point - before.Point;
  before.Point += Normalized(to_previous) * Length(to_next);
  after.Point += Normalized(to_next) * Length(to_previous);
  mNodes.insert(mNodes.begin(), before);
  mNodes.push_back(after);
}

void Spline::AlignRotations() {
  for (std::size_t i = 1; i < mNodes.size(); ++i) {
    // A quaternion and its negative are the same rotation. Flipping the sign keeps neighbours
    // close, so that blending between them turns the short way.
    if (glm::dot(mNodes[i].Rot, mNodes[i - 1].Rot) < 0) mNodes[i].Rot = -mNodes[i].Rot;
  }
}

// Returns the node that starts the segment holding this time. An open path of three markers over
// 10 seconds has the times 0, 0, 5, 10, 10, so time 2 searched from 1 gives 1, and time 10 gives
// -1.
int Spline::CalcStartIndex(float time, int first) const {
  for (int index = first; index + 2 < std::ssize(mNodes); ++index) {
    if (time < mNodes[index + 1].Time) return index;
  }
  return -1;
}

}  // namespace vantora

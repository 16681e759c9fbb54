/*
 * Builds chains of bodies joined by swing-twist joints and gives a renderer the points to draw
 * along them. RopeLine makes its own links in a straight row between its object and a target, then
 * copies their positions into the tube's point list each late frame. RopeLineStatic instead uses
 * the children its object already has, keeps them inactive and itself disabled, and wakes both in
 * OnDestroyMy. Both kinds pass every link through AddBody and Tie, so drag, mass and joint limits
 * come from the same Rope fields.
 */
#include "game/rendering/ropes.h"

#include "engine/base/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_material.h"
#include "engine/render/line_renderer.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

constexpr float kJointRadius = 5;
// Must be the axis that LookAt turns towards the neighbour, because AddCapsule also shifts the
// capsule's center along kForward.
constexpr int kForwardAxis = 2;

}  // namespace

VANTORA_COMPONENT(RopeLine);
VANTORA_COMPONENT(RopeLineStatic);

void Rope::Describe(Type<Rope>& type) {
  type.Field("ropeWidth", &Rope::ropeWidth)
      .Field("resolution", &Rope::resolution)
      .Field("ropeDrag", &Rope::ropeDrag)
      .Field("ropeMass", &Rope::ropeMass)
      .Field("startRestrained", &Rope::startRestrained)
      .Field("endRestrained", &Rope::endRestrained)
      .Field("useMeshCollision", &Rope::useMeshCollision)
      .Field("swingAxis", &Rope::swingAxis)
      .Field("lowTwistLimit", &Rope::lowTwistLimit)
      .Field("highTwistLimit", &Rope::highTwistLimit)
      .Field("swing1Limit", &Rope::swing1Limit);
}

Ref<Body> Rope::AddBody(Object& link) const {
  const Ref<Body> body = link.GetOrAdd<Body>();
  body->interpolate = true;
  body->kinematic = false;
  body->drag = ropeDrag;
  body->mass = ropeMass;
  return body;
}

void Rope::Tie(Object& link, Ref<Body> to, Vec3 along) const {
  // It twists about the rope's own direction, made square to the axis that it swings about.
  const Vec3 local = Normalized(link.DirectionToLocal(along));
  // Removes the part of the direction that lies along swingAxis. With swingAxis (0, 1, 0), a local
  // direction of (0.6, 0.8, 0) leaves (0.6, 0, 0), which becomes (1, 0, 0). A rope that runs along
  // swingAxis leaves nothing, and the choice below then falls back to the plain direction.
  const Vec3 square = Normalized(local - Project(local, swingAxis));
  const Ref<SwingTwistJoint> joint = link.Add<SwingTwistJoint>();
  joint->connected_body = to;
  joint->axis = square != kZero ? square : local != kZero ? local : kRight;
  joint->low_twist_limit = lowTwistLimit;
  joint->high_twist_limit = highTwistLimit;
  joint->swing_limit = swing1Limit;
}

void RopeLine::Describe(Type<RopeLine>& type) {
  type.Base<Rope>()
      .Field("target", &RopeLine::target)
      .Field("material", &RopeLine::material)
      .Field("radialSegments", &RopeLine::radialSegments);
}

void RopeLine::CheckContent(std::vector<std::string>& problems) const {
  if (!target) problems.emplace_back("a RopeLine needs a target");
}

void RopeLine::OnCreate() {
  if (!target) return LogError("The rope {} has no target", GetObject().Path());
  // A distance of 30 at resolution 0.5 gives 15 links. Two is the least, because CreateJoints
  // divides by segments - 1.
  const int segments = std::max(2, ToInt(Distance(GetObject().Position(), target->Position()) * resolution));
  CreateTube(segments);
  CreateJoints(segments);
}

void RopeLine::CreateTube(int segments) {
  // The tube is an object of its own, created without this one as parent, so OnDestroy has to
  // remove it explicitly.
  m_tube = Object::Create(Name())->Add<TubeRenderer>();
  m_tube->use_mesh_collision = useMeshCollision;
  m_tube->cross_segments = radialSegments;
  if (!material) return;
  m_tube->SetSharedMaterial(material);
  const Vec2 repeats(1, segments + 2);
  material->SetMainTextureScale(repeats);
  if (material->GetTexture("_BumpMap")) material->SetTextureScale("_BumpMap", repeats);
}

void RopeLine::CreateJoints(int segments) {
  const Vec3 start = GetObject().Position();
  const Vec3 span = target->Position() - start;
  Ref<Body> previous = GetObject().GetOrAdd<Body>();
  if (startRestrained) previous->kinematic = true;
  for (int i = 0; i < segments; ++i) {
    Object& link = *joints.emplace_back(Object::Create("Joint_" + std::to_string(i), &GetObject()));
    link.SetLayer(GetObject().Layer());
    // Both ends are included: 5 links sit at 0, 0.25, 0.5, 0.75 and 1 of the span. The same index
    // in segmentPos and joints means the same link, which OnLateFrame relies on.
    link.SetPosition(
        segmentPos.emplace_back(start + span * (static_cast<float>(i) / static_cast<float>(segments - 1))));
    const Ref<Body> body = AddBody(link);
    if (!useMeshCollision) {
      const Ref<SphereCollider> ball = link.Add<SphereCollider>();
      ball->radius = kJointRadius;
      ball->OnFieldsChanged();
    }
    // The exchange hands over the body before this one and stores the new one, so link 0 hangs on
    // the rope's own object, link 1 on link 0, and after the loop the target is tied to the last
    // link.
    Tie(link, std::exchange(previous, body), span);
  }
  const Ref<Body> end = target->GetOrAdd<Body>();
  if (endRestrained) end->kinematic = true;
  Tie(*target, previous, span);
}

void RopeLine::OnLateFrame() {
  if (!m_tube || !target) return;
  m_tube->SetPoints(segmentPos, ropeWidth, kWhite);
  m_tube->SetEnabled(true);
  segmentPos[0] = GetObject().Position();
  for (std::size_t i = 1; i < joints.size(); ++i) {
    // A link that is gone keeps its last point, so the tube still gets the same number of points.
    if (joints[i]) segmentPos[i] = joints[i]->Position();
  }
}

void RopeLine::OnDestroy() {
  if (m_tube) Destroy(&m_tube->GetObject());
}

void RopeLineStatic::Describe(Type<RopeLineStatic>& type) {
  type.Base<Rope>()
      .Field("physical_on_start", &RopeLineStatic::physical_on_start)
      .Field("physic_material", &RopeLineStatic::physic_material)
      .Message("OnDestroyMy", &RopeLineStatic::OnDestroyMy)
      .Message("OnForcedDestroy", &RopeLineStatic::OnDestroyMy);
}

void RopeLineStatic::OnCreate() {
  joints = GetObject().ChildrenSnapshot();
  if (joints.empty()) return;
  m_line_renderer = Get<LineRenderer>();
  // Done before any body or collider is added, so the chain stays at rest until OnDestroyMy
  // activates it.
  for (const Ref<Object>& link : joints) link->SetActive(false);

  Ref<Body> previous = AddBody(*joints[0]);
  for (std::size_t i = 1; i < joints.size(); ++i) {
    Object& link = *joints[i];
    const Vec3 back = joints[i - 1]->Position() - link.Position();
    // The first two links face each other and take half the gap each; later ones cover 0.8 of
    // theirs. With children 10 apart that is 5, 5, then 8.
    const float length = Length(back) * (i == 1 ? 0.5f : 0.8f);
    // Comes before Tie, which turns the rope's direction into the link's local space and so needs
    // its final rotation.
    AddCapsule(link, *joints[i - 1], length);
    if (i == 1) AddCapsule(*joints[0], link, length);
    Tie(link, std::exchange(previous, AddBody(link)), back);
  }
  if (endRestrained) previous->kinematic = true;
  if (startRestrained) joints[0]->Get<Body>()->kinematic = true;

  // Fills the line once. After that the component sleeps, and OnDestroyMy must come last because
  // it enables it again.
  OnLateFrame();
  SetEnabled(false);
  if (physical_on_start) OnDestroyMy();
}

void RopeLineStatic::AddCapsule(Object& link, const Object& towards, float length) const {
  link.LookAt(towards.Position());
  const Ref<CapsuleCollider> capsule = link.Add<CapsuleCollider>();
  capsule->axis = kForwardAxis;
  capsule->radius = ropeWidth;
  capsule->height = length;
  capsule->center = kForward * (length / 2);
  if (physic_material) capsule->material = physic_material;
}

void RopeLineStatic::OnDestroyMy() {
  if (joints.empty()) return;
  SetEnabled(true);
  for (const Ref<Object>& link : joints) link->SetActive(true);
  // Frees the far end even if endRestrained held it; a start held by startRestrained stays fixed,
  // so the wire hangs from there.
  joints.back()->Get<Body>()->kinematic = false;
}

void RopeLineStatic::OnLateFrame() {
  if (!m_line_renderer) return;
  m_line_renderer->points.clear();
  for (const Ref<Object>& link : joints) m_line_renderer->points.push_back(link->Position());
}

}  // namespace vantora

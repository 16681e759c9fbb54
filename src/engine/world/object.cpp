/*
 * Keeps the object tree: activity, parents, poses, messages and searches from the scene's roots.
 * Local pose setters mark the tree stale and notify components, and the world pose is worked out
 * when next read; world setters convert to the parent's space and use the local ones. Changes of
 * activity or parent write flags or links first, then `Lifecycle::Activate` makes the callbacks.
 * Messages fix their receivers in a `Snapshot` before the first handler runs.
 */
#include "engine/world/object.h"

#include "engine/base/log.h"
#include "engine/world/lifecycle.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

// An axis of zero scale has no inverse and gives 0 instead of infinity: {6, 5, 4} by {2, 0, 4} is
// {3, 0, 1}.
Vec3 DivideOrZero(Vec3 a, Vec3 b) { return {b.x ? a.x / b.x : 0, b.y ? a.y / b.y : 0, b.z ? a.z / b.z : 0}; }

bool Deliver(Component& component, MessageName name, const Argument& argument) {
  // Activity is checked again for each receiver, since an earlier handler may have switched its
  // object off.
  return component.GetObject().IsActive() && component.Call(name, argument);
}

bool DeliverToAll(const Snapshot& receivers, MessageName name, const Argument& argument) {
  bool handled = false;
  receivers.ForEach([&](Component& component) { handled |= Deliver(component, name, argument); });
  return handled;
}

bool NoteReceiver(bool handled, const Object& object, MessageName name, Receiver receiver) {
  if (!handled && receiver == Receiver::kRequired) LogWarning("{}: nothing handles {}", object.Path(), name.Text());
  return handled;
}

/// Visits active objects in hierarchy order until `visit` returns true.
template <class Visit>
Object* FindActive(const std::vector<Object*>& objects, const Visit& visit) {
  for (Object* object : objects) {
    if (!object->IsActive()) continue;
    if (visit(*object)) return object;
    if (Object* found = FindActive(object->Children(), visit)) return found;
  }
  return nullptr;
}

}  // namespace

Ref<Object> Object::Create(std::string name, Object* parent) {
  Object& object = Lifecycle::NewObject(std::move(name), parent, parent && parent->m_template);
  Lifecycle::Activate(object);
  return object;
}

Object::~Object() {
  for (const Object* child : m_children) delete child;
  for (const Component* component : m_components) delete component;
}

std::string Object::Path() const { return m_parent ? m_parent->Path() + "/" + m_name : m_name; }

void Object::SetLayer(int layer) {
  m_layer = Clamp(layer, 0, 31);
  NotifyMoved();
}

void Object::SetActive(bool active) {
  if (std::exchange(m_active_self, active) != active) Lifecycle::Activate(*this);
}

void Object::SetActiveRecursively(bool active) {
  const auto write = [active](const auto& self, Object& object) -> void {
    object.m_active_self = active;
    for (Object* child : object.m_children) self(self, *child);
  };
  // All flags are written before the first callback runs, so no callback sees a half-switched tree
  // or changes the lists during this walk.
  write(write, *this);
  Lifecycle::Activate(*this, true);
}

Object& Object::Root() { return m_parent ? m_parent->Root() : *this; }

bool Object::Relink(Object* parent) {
  if (parent == m_parent || m_dying || (parent && !parent->IsAlive())) return false;
  // `IsWithin` is true for the object itself, so it can become neither its own parent nor a child
  // of its descendant; such a loop would make `Root` recurse forever.
  if (m_template || (parent && (parent->m_template || parent->IsWithin(*this)))) {
    LogWarning("{}: cannot be moved under {}", Path(), parent ? parent->Path() : "the scene");
    return false;
  }
  Lifecycle::Unlink(*this);
  Lifecycle::Link(*this, parent);
  MarkMoved();
  return true;
}

void Object::SetParent(Object* parent) {
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = WorldScale();
  if (!Relink(parent)) return;
  SetPosition(position);
  SetRotation(rotation);
  // At scale one, `WorldScale` gives what the ancestors contribute along the object's axes, so the
  // rotation has to be set first. A world scale of 6 under a parent of 2 becomes 6 / 2 = 3.
  SetLocalScale(kOne);
  // Rounding must not build up in an object that changes parents often.
  const Vec3 local_scale = DivideOrZero(scale, WorldScale());
  SetLocalScale(DistanceSq(local_scale, kOne) < 1e-10f ? kOne : local_scale);
  Lifecycle::Activate(*this);
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

Ref<Object> Object::Child(int index) const { return index >= 0 && index < ChildCount() ? m_children[index] : nullptr; }

Ref<Object> Object::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (Object* child : m_children) {
    if (child->m_name != path.substr(0, slash)) continue;
    if (slash == path.npos) return child;
    // Siblings may share a name: when the first "Wing" has no "Gun" below it, the next "Wing" is
    // tried.
    if (const Ref<Object> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Object::SetLocalPosition(Vec3 position) {
  m_local_position = position;
  MarkMoved();
}

void Object::SetLocalRotation(Quat rotation) {
  m_local_rotation = glm::normalize(rotation);
  MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
  m_local_scale = scale;
  MarkMoved();
}

Quat Object::Rotation() const {
  if (m_pose_stale) RefreshPose();
  return m_world_rotation;
}

Vec3 Object::WorldScale() const {
  // This call also refreshes `m_world_rotation`, which is read directly below.
  const Mat4& matrix = WorldMatrix();
  if (!m_parent) return m_local_scale;
  const glm::mat3 axes = glm::mat3_cast(m_world_rotation);
  // Projecting each column on its axis, not taking its length, keeps the sign: a mirrored scale of
  // -2 stays -2.
  return {Dot(axes[0], Vec3(matrix[0])), Dot(axes[1], Vec3(matrix[1])), Dot(axes[2], Vec3(matrix[2]))};
}

void Object::SetPosition(Vec3 position) { SetLocalPosition(m_parent ? m_parent->PointToLocal(position) : position); }

void Object::SetRotation(Quat rotation) {
  SetLocalRotation(m_parent ? Inverse(m_parent->Rotation()) * rotation : rotation);
}

// Undoes the transforms from the root down, so a zero scale needs no matrix inverse. With an
// unrotated parent at x = 10 of scale 2, x = 16 becomes (16 - 10) / 2 = 3.
Vec3 Object::PointToLocal(Vec3 world) const {
  const Vec3 in_parent = m_parent ? m_parent->PointToLocal(world) : world;
  return DivideOrZero(Inverse(m_local_rotation) * (in_parent - m_local_position), m_local_scale);
}

void Object::LookAt(Vec3 target, Vec3 up) {
  const Vec3 direction = Normalized(target - Position());
  if (direction != kZero) SetRotation(LookRotation(direction, up));
}

void Object::NotifyMoved() {
  if (!m_pose_watched) return;
  for (Component* component : m_components) {
    if (component->m_running) component->OnMoved();
  }
}

// Further moves make no `OnMoved` until the pose has been read again, since `MarkMoved` stops at a
// stale object.
void Object::SpreadMove() {
  // Set before the notification, so that an `OnMoved` reading the pose gets the new one.
  m_pose_stale = true;
  NotifyMoved();
  for (Object* child : m_children) child->MarkMoved();
}

void Object::RefreshPose() const {
  m_world_matrix = PoseMatrix(m_local_position, m_local_rotation, m_local_scale);
  m_world_rotation = m_local_rotation;
  if (m_parent) {
    // `WorldMatrix` brings the parent up to date first; only then is its `m_world_rotation` valid
    // to read on the next line.
    m_world_matrix = m_parent->WorldMatrix() * m_world_matrix;
    m_world_rotation = m_parent->m_world_rotation * m_local_rotation;
  }
  m_pose_stale = false;
}

Component* Object::Add(const std::type_info& type) {
  Component& component = Lifecycle::NewComponent(*this, TypeInfo::Of(type));
  Lifecycle::Reconcile(component);
  return &component;
}

bool Object::Send(MessageName name, const Argument& argument, Receiver receiver) {
  const Snapshot receivers;
  if (m_active) {
    for (Component* component : m_components) {
      if (component->m_type->FindMethod(name)) Snapshot::Add(*component);
    }
  }
  return NoteReceiver(DeliverToAll(receivers, name, argument), *this, name, receiver);
}

bool Object::Broadcast(MessageName name, const Argument& argument, Receiver receiver) {
  const Snapshot receivers;
  Snapshot::AddTree(*this, Inactive::kSkip);
  return NoteReceiver(DeliverToAll(receivers, name, argument), *this, name, receiver);
}

void Destroy(Referable* target, float delay) {
  if (target) Lifecycle::DestroyLater(*target, delay);
}

void DestroyNow(Referable* target) {
  if (target) Lifecycle::DestroyNow(*target);
}

Ref<Object> FindObject(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  const std::size_t slash = name.find('/');
  Ref<Object> found;
  FindActive(RootObjects(), [&](Object& object) {
    if (object.Name() != name.substr(0, slash)) return false;
    found = slash == name.npos ? Ref(&object) : object.Find(name.substr(slash + 1));
    // `Find` also returns inactive objects. Dropping one lets the search go on to another object
    // of the first name.
    if (found && !found->IsActive()) found = nullptr;
    return found != nullptr;
  });
  return found;
}

Ref<Object> FindWithTag(std::string_view tag) {
  return FindActive(RootObjects(), [tag](const Object& object) { return object.Tag() == tag; });
}

std::vector<Ref<Object>> FindAllWithTag(std::string_view tag) {
  std::vector<Ref<Object>> found = ActiveObjects();
  std::erase_if(found, [tag](const Object* object) { return object->Tag() != tag; });
  return found;
}

std::vector<Ref<Object>> ActiveObjects() {
  std::vector<Ref<Object>> found;
  FindActive(RootObjects(), [&](Object& object) {
    found.push_back(&object);
    return false;
  });
  return found;
}

}  // namespace vantora

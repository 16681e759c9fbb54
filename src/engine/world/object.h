#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/rotation.h"
#include "engine/world/layer_mask.h"
#include "engine/world/message.h"

namespace vantora {

class Component;
class CopyPool;
class TypeInfo;

/// Whether a look-up goes into objects that are switched off.
enum class Inactive { kSkip, kInclude };

/// A named node of the scene or of a template: a pose, ordered children, and components.
class Object final : public Referable {
 public:
  /// A new, active object of the scene, at its parent's origin.
  static Ref<Object> Create(std::string name, Object* parent = nullptr);
  ~Object() override;

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  /// "Root/Child/This", for messages to people.
  std::string Path() const;
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  int Layer() const { return m_layer; }
  void SetLayer(int layer);

  // Activity

  /// Its own flag, and those of all its ancestors, are set. Never true in a template.
  bool IsActive() const { return m_active; }
  bool IsActiveSelf() const { return m_active_self; }
  void SetActive(bool active);
  /// Writes the flag of every descendant too.
  void SetActiveRecursively(bool active);
  /// Part of a template rather than of the scene.
  bool IsTemplate() const { return m_template; }
  /// Lets this tree survive scene loads. Only a root's mark counts.
  void KeepAcrossScenes() { m_kept = true; }
  bool IsKept() const { return m_kept; }

  // Hierarchy

  Ref<Object> Parent() const { return m_parent; }
  Object& Root();
  /// Keeps the world pose. None makes it a root.
  void SetParent(Object* parent);
  /// True for the object itself too.
  bool IsWithin(const Object& ancestor) const;
  int ChildCount() const { return static_cast<int>(m_children.size()); }
  /// None when out of range.
  Ref<Object> Child(int index) const;
  /// The live list: use `ChildrenSnapshot` for a loop that may re-parent or add children.
  const std::vector<Object*>& Children() const { return m_children; }
  std::vector<Ref<Object>> ChildrenSnapshot() const { return {m_children.begin(), m_children.end()}; }
  /// By a path of child names, "Wing/Gun", active or not.
  Ref<Object> Find(std::string_view path) const;

  // Pose

  Vec3 LocalPosition() const { return m_local_position; }
  Quat LocalRotation() const { return m_local_rotation; }
  Vec3 LocalEuler() const { return ToEuler(m_local_rotation); }
  Vec3 LocalScale() const { return m_local_scale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return m_parent || m_pose_watched ? Vec3(WorldMatrix()[3]) : m_local_position; }
  Quat Rotation() const;
  Vec3 Euler() const { return ToEuler(Rotation()); }
  /// Exact unless a rotated child is stretched by its parent.
  Vec3 WorldScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  const Mat4& WorldMatrix() const {
    if (m_pose_stale) RefreshPose();
    return m_world_matrix;
  }

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 PointToWorld(Vec3 local) const { return TransformPoint(WorldMatrix(), local); }
  Vec3 PointToLocal(Vec3 world) const;
  Vec3 DirectionToWorld(Vec3 local) const { return Rotation() * local; }
  Vec3 DirectionToLocal(Vec3 world) const { return Inverse(Rotation()) * world; }

  /// Along the world's axes; `MoveLocal` and `RotateLocal` go by its own.
  void Move(Vec3 offset) { SetPosition(Position() + offset); }
  void MoveLocal(Vec3 offset) { Move(DirectionToWorld(offset)); }
  void Rotate(Quat turn) { SetRotation(turn * Rotation()); }
  void RotateLocal(Quat turn) { SetLocalRotation(m_local_rotation * turn); }
  /// Does nothing when the target is where the object is.
  void LookAt(Vec3 target, Vec3 up = kUp);

  // Components. Look-ups match subclasses and go in hierarchy order, this object first.

  /// On an active object its `OnCreate` and `OnEnable` run before this returns.
  template <class T>
  Ref<T> Add() {
    return static_cast<T*>(Add(typeid(T)));
  }
  Component* Add(const std::type_info& type);
  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> existing = Get<T>();
    return existing ? existing : Add<T>();
  }
  /// Works on an inactive object too.
  template <class T>
  Ref<T> Get() const {
    for (Component* component : m_components) {
      if (auto* match = dynamic_cast<T*>(component)) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
  }
  /// In this object or below it. In a template, an object counts as active when its own flag is set.
  template <class T>
  Ref<T> GetInTree(Inactive inactive = Inactive::kSkip) const {
    if (IsSkipped(inactive)) return nullptr;
    Ref<T> found = Get<T>();
    for (std::size_t i = 0; !found && i < m_children.size(); ++i) found = m_children[i]->GetInTree<T>(inactive);
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetAllInTree(Inactive inactive = Inactive::kSkip) const {
    std::vector<Ref<T>> found;
    CollectInTree(found, inactive);
    return found;
  }
  /// Appends, so that a caller can reuse its list.
  template <class T>
  void CollectInTree(std::vector<Ref<T>>& found, Inactive inactive = Inactive::kSkip) const {
    if (IsSkipped(inactive)) return;
    Collect(found);
    for (const Object* child : m_children) child->CollectInTree(found, inactive);
  }
  /// In this object or the nearest ancestor that has one, active or not.
  template <class T>
  Ref<T> GetAbove() const {
    const Ref<T> found = Get<T>();
    return found || !m_parent ? found : m_parent->GetAbove<T>();
  }
  const std::vector<Component*>& Components() const { return m_components; }

  // Messages. They are synchronous and reach disabled components, but never an inactive object.

  /// True if anything handled it.
  bool Send(MessageName name, const Argument& argument = {}, Receiver receiver = Receiver::kOptional);
  /// To this object and all that is active below it when the call begins.
  bool Broadcast(MessageName name, const Argument& argument = {}, Receiver receiver = Receiver::kOptional);

  // Copies. A copy has the same name and is a root of the scene; if its own flag is set, it is created before the call
  // returns.

  /// With the same local pose.
  Ref<Object> Copy() const;
  Ref<Object> Copy(Vec3 position, Quat rotation) const;
  /// With the same local pose, already under `parent` when it is created.
  Ref<Object> CopyUnder(Object& parent) const;

 private:
  friend class Component;
  friend class CopyPool;
  friend class Lifecycle;

  Object() = default;

  template <class T>
  void Collect(std::vector<Ref<T>>& found) const {
    for (Component* component : m_components) {
      if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
  }
  bool IsSkipped(Inactive inactive) const {
    return inactive == Inactive::kSkip && !m_active && !(m_template && (m_active_self || !m_parent));
  }
  bool Relink(Object* parent);
  void NotifyMoved();
  void MarkMoved() {
    if (!m_pose_stale) SpreadMove();
  }
  void SpreadMove();
  void RefreshPose() const;

  Object* m_parent = nullptr;
  Vec3 m_local_position;
  Quat m_local_rotation;
  Vec3 m_local_scale = kOne;
  mutable bool m_pose_stale = true;  ///< If set, it is set in every descendant too.
  bool m_pose_watched = false;
  bool m_active_self = true;
  bool m_active = false;
  bool m_template = false;
  bool m_kept = false;
  bool m_doomed = false;  ///< To be destroyed at the end of this frame.
  bool m_dying = false;   ///< Being destroyed.
  int m_layer = 0;
  Ref<CopyPool> m_pool;                  ///< Of a root that it copied: where the tree goes back when destroyed.
  std::vector<Component*> m_components;  ///< Owned, as the children are.
  std::vector<Object*> m_children;
  mutable Quat m_world_rotation;
  mutable Mat4 m_world_matrix;
  std::string m_name;
  std::string m_tag;
};

/// Switches an optional object; none is ignored.
inline void SetShown(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

/// At the end of the frame, or of the first frame after `delay` scaled seconds. None is ignored. Takes an object (with
/// all below it), a component, or an asset made at run time.
void Destroy(Referable* target, float delay = 0);
/// At once: every `Ref` to it is none when this returns.
void DestroyNow(Referable* target);

/// Switches each of them that is not none.
inline void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
  for (Object* object : objects) {
    if (object) object->SetActive(active);
  }
}

/// The scene's objects that have no parent, active or not, kept ones included.
const std::vector<Object*>& RootObjects();
/// The first active object of that name; "Name/Child" goes on below it.
Ref<Object> FindObject(std::string_view name);
/// Active objects only.
Ref<Object> FindWithTag(std::string_view tag);
std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);
/// Every object of the scene that is active, in hierarchy order.
std::vector<Ref<Object>> ActiveObjects();

}  // namespace vantora

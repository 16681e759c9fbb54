#include <algorithm>

#include "engine/world/copy_pool.h"
#include "engine/world/lifecycle.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

using Pair = std::pair<const Referable*, Referable*>;

/// What a copier builds up. Copies are made in flight, so one set is kept and reused; a copy made inside another's
/// `OnCopied` takes a set of its own.
struct CopierLists {
  std::vector<Pair> counterparts;
  std::vector<std::pair<Component*, Component*>> components;
  bool in_use = false;
};

CopierLists s_lists;

/// Copies a live tree, into new objects or into a destroyed copy of the same shape. References that point inside it
/// are made to point into the copy.
class TreeCopier {
 public:
  TreeCopier() : m_lists(s_lists.in_use ? m_own : s_lists) {
    m_lists.in_use = true;
    m_lists.counterparts.clear();
    m_lists.components.clear();
  }
  ~TreeCopier() { m_lists.in_use = false; }
  TreeCopier(const TreeCopier&) = delete;
  TreeCopier& operator=(const TreeCopier&) = delete;

  /// The copy is not created yet.
  Object& Copy(const Object& source, Object* parent) { return Finish(CopyStructure(source, parent)); }

  /// Into `tree`, which has the shape of `source` (`SameShape`) and is `Lifecycle::IsRecyclable`.
  Object& Renew(const Object& source, Object& tree, Object* parent) {
    Lifecycle::Renew(tree, source);
    Lifecycle::Link(tree, parent);
    RenewStructure(source, tree);
    return Finish(tree);
  }

 private:
  Object& Finish(Object& root) {
    std::ranges::sort(m_lists.counterparts);
    for (const auto& [from, to] : m_lists.components) CopyFields(from->GetType(), from, to);
    for (const auto& [from, to] : m_lists.components) to->OnCopied(*from);
    return root;
  }

  Object& CopyStructure(const Object& source, Object* parent) {
    // Counted first, because the copy may be going under its own source.
    const int child_count = source.ChildCount();
    Object& copy = Lifecycle::NewObject(source.Name(), parent, false);
    if (!m_root) m_root = &copy;
    CopyPose(source, copy);
    for (Component* component : source.Components()) {
      Component& counterpart = Lifecycle::NewComponent(copy, component->GetType());
      Lifecycle::PresetEnabled(counterpart, component->IsEnabled());
      AddCounterparts(component, &counterpart);
    }
    for (int i = 0; i < child_count; ++i) {
      if (source.Children()[i] != m_root) CopyStructure(*source.Children()[i], &copy);
    }
    return copy;
  }

  /// The object itself is renewed already.
  void RenewStructure(const Object& source, Object& copy) {
    CopyPose(source, copy);
    for (std::size_t i = 0; i < source.Components().size(); ++i) {
      Component* component = source.Components()[i];
      Lifecycle::Renew(*copy.Components()[i], component->IsEnabled());
      AddCounterparts(component, copy.Components()[i]);
    }
    for (int i = 0; i < source.ChildCount(); ++i) {
      Lifecycle::Renew(*copy.Children()[i], *source.Children()[i]);
      RenewStructure(*source.Children()[i], *copy.Children()[i]);
    }
  }

  void CopyPose(const Object& source, Object& copy) {
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    copy.SetLocalPosition(source.LocalPosition());
    copy.SetLocalRotation(source.LocalRotation());
    copy.SetLocalScale(source.LocalScale());
    Lifecycle::PresetActive(copy, source.IsActiveSelf());
    m_lists.counterparts.emplace_back(&source, &copy);
  }

  void AddCounterparts(Component* component, Component* counterpart) {
    m_lists.counterparts.emplace_back(component, counterpart);
    m_lists.components.emplace_back(component, counterpart);
  }

  Referable* Counterpart(Referable* target) const {
    const auto found = std::ranges::lower_bound(m_lists.counterparts, target, {}, &Pair::first);
    return found != m_lists.counterparts.end() && found->first == target ? found->second : target;
  }

  void Redirect(Binding& binding) const {
    binding.target = static_cast<Component*>(Counterpart(binding.target));
    if (auto* target = std::get_if<Ref<Referable>>(&binding.argument)) *target = Counterpart(*target);
  }

  void CopyFields(const TypeInfo& type, void* from, void* to) const {
    for (const FieldInfo& field : type.Fields()) {
      if (field.use <= FieldInfo::Use::kCopied) CopyValue(*field.type, field.Address(from), field.Address(to));
    }
  }

  void CopyValue(const ValueType& type, void* from, void* to) const {
    switch (type.kind) {
      using enum ValueType::Kind;
      case kReference:
      case kAsset: type.set_target(to, Counterpart(type.get_target(from))); return;
      case kRecord: return CopyFields(type.record(), from, to);
      case kList:
        type.resize(to, type.size(from));
        for (std::size_t i = 0; i < type.size(from); ++i) CopyValue(*type.element, type.at(from, i), type.at(to, i));
        return;
      case kBinding: type.assign(to, from); return Redirect(*static_cast<Binding*>(to));
      case kEvent:
        // Listeners stay behind: they have captured the source's components.
        static_cast<Event*>(to)->bindings = static_cast<Event*>(from)->bindings;
        for (Binding& binding : static_cast<Event*>(to)->bindings) Redirect(binding);
        return;
      default: return type.assign(to, from);
    }
  }

  CopierLists m_own;
  CopierLists& m_lists;
  const Object* m_root = nullptr;
};

Ref<Object> Created(Object& copy) {
  Lifecycle::Activate(copy);
  return copy;
}

Object& Placed(Object& copy, Vec3 position, Quat rotation) {
  copy.SetLocalPosition(position);
  copy.SetLocalRotation(rotation);
  return copy;
}

/// The same classes of component in the same order, and the same children, all the way down.
bool SameShape(const Object& source, const Object& tree) {
  const auto same_type = [](const Component* one, const Component* other) {
    return &one->GetType() == &other->GetType();
  };
  return std::ranges::equal(source.Components(), tree.Components(), same_type) &&
         std::ranges::equal(source.Children(), tree.Children(),
                            [](const Object* one, const Object* other) { return SameShape(*one, *other); });
}

}  // namespace

Ref<Object> Object::Copy() const { return Created(TreeCopier().Copy(*this, nullptr)); }

Ref<Object> Object::Copy(Vec3 position, Quat rotation) const {
  return Created(Placed(TreeCopier().Copy(*this, nullptr), position, rotation));
}

Ref<Object> Object::CopyUnder(Object& parent) const { return Created(TreeCopier().Copy(*this, &parent)); }

CopyPool::~CopyPool() {
  for (Object* tree : m_kept) Lifecycle::Bury(*tree);
}

Ref<Object> CopyPool::Copy(const Object& source, Vec3 position, Quat rotation) {
  Object* copy = nullptr;
  while (!copy && !m_kept.empty()) {
    Object* tree = m_kept.back();
    m_kept.pop_back();
    // The source may have changed since.
    if (SameShape(source, *tree)) {
      copy = &TreeCopier().Renew(source, *tree, nullptr);
    } else {
      Lifecycle::Bury(*tree);
    }
  }
  if (!copy) {
    copy = &TreeCopier().Copy(source, nullptr);
    // Room for every copy to come back, so that keeping one never allocates.
    if (m_kept.capacity() < ++m_made) m_kept.reserve(2 * m_made);
  }
  // Before it is created, which may destroy it at once.
  copy->m_pool = this;
  return Created(Placed(*copy, position, rotation));
}

bool CopyPool::Keep(Object& root) {
  if (!Lifecycle::IsRecyclable(root)) return false;
  m_kept.push_back(&root);
  return true;
}

}  // namespace vantora

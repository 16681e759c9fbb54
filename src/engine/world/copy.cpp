#include <algorithm>

#include "engine/world/lifecycle.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

/// Copies a live tree. References that point inside it are made to point into the copy.
class TreeCopier {
 public:
  /// The copy is not created yet.
  Object& Copy(const Object& source, Object* parent) {
    Object& root = CopyStructure(source, parent);
    std::ranges::sort(m_counterparts);
    for (const auto& [from, to] : m_components) CopyFields(from->GetType(), from, to);
    for (const auto& [from, to] : m_components) to->OnCopied(*from);
    return root;
  }

 private:
  Object& CopyStructure(const Object& source, Object* parent) {
    // Counted first, because the copy may be going under its own source.
    const int child_count = source.ChildCount();
    Object& copy = Lifecycle::NewObject(source.Name(), parent, false);
    if (!m_root) m_root = &copy;
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    copy.SetLocalPosition(source.LocalPosition());
    copy.SetLocalRotation(source.LocalRotation());
    copy.SetLocalScale(source.LocalScale());
    Lifecycle::PresetActive(copy, source.IsActiveSelf());
    m_counterparts.emplace_back(&source, &copy);
    for (Component* component : source.Components()) {
      Component& counterpart = Lifecycle::NewComponent(copy, component->GetType());
      Lifecycle::PresetEnabled(counterpart, component->IsEnabled());
      m_counterparts.emplace_back(component, &counterpart);
      m_components.emplace_back(component, &counterpart);
    }
    for (int i = 0; i < child_count; ++i) {
      if (source.Children()[i] != m_root) CopyStructure(*source.Children()[i], &copy);
    }
    return copy;
  }

  Referable* Counterpart(Referable* target) const {
    const auto found = std::ranges::lower_bound(m_counterparts, target, {}, &Pair::first);
    return found != m_counterparts.end() && found->first == target ? found->second : target;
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

  using Pair = std::pair<const Referable*, Referable*>;

  const Object* m_root = nullptr;
  std::vector<Pair> m_counterparts;
  std::vector<std::pair<Component*, Component*>> m_components;
};

Ref<Object> Created(Object& copy) {
  Lifecycle::Activate(copy);
  return copy;
}

}  // namespace

Ref<Object> Object::Copy() const { return Created(TreeCopier().Copy(*this, nullptr)); }

Ref<Object> Object::Copy(Vec3 position, Quat rotation) const {
  Object& copy = TreeCopier().Copy(*this, nullptr);
  copy.SetLocalPosition(position);
  copy.SetLocalRotation(rotation);
  return Created(copy);
}

Ref<Object> Object::CopyUnder(Object& parent) const { return Created(TreeCopier().Copy(*this, &parent)); }

}  // namespace vantora

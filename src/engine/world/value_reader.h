#pragma once

#include "engine/world/template_expansion.h"
#include "engine/world/type.h"

// Private to the engine.

namespace vantora {

/// A value that content got wrong. On its way out it gathers the place: "weapons.cannons[2]".
struct BadValue {
  std::string reason;
  std::string place = "";
};

/// Sets described values from JSON. Throws `BadValue`.
class ValueReader {
 public:
  /// Without an object, references can only name templates.
  ValueReader() = default;
  /// References are looked for from `object` outwards, as far as `roots`.
  ValueReader(Object& object, const std::vector<Ref<Object>>& roots) : m_object(&object), m_roots(&roots) {}

  void Read(const ContentJson& json, const ValueType& type, void* value) const;
  void ReadField(const std::string& name, const ContentJson& json, const TypeInfo& type, void* owner) const;

  template <class T>
  T As(const ContentJson& json) const {
    T value{};
    Read(json, ValueTypeOf<T>(), &value);
    return value;
  }

 private:
  Object& Nearest(std::string_view name) const;
  Object& ResolveObject(std::string_view path) const;
  /// What the reference could mean, best first.
  std::vector<Referable*> Resolve(std::string_view reference) const;
  void ReadReference(const ContentJson& json, const ValueType& type, void* value) const;
  void ReadList(const ContentJson& json, const ValueType& type, void* value) const;
  Binding ReadBinding(const ContentJson& json) const;

  Object* m_object = nullptr;
  const std::vector<Ref<Object>>* m_roots = nullptr;
};

}  // namespace vantora

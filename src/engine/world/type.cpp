/*
 * Keeps the registered class descriptions and answers lookups by name and by C++ type.
 * `AddToRegistry` enters each class in both maps, which borrow the descriptions and do not own
 * them. A description gathers its fields and methods through `AddField` and `AddMethod`, which
 * `Inherit` also uses to copy a base's.
 */
#include "engine/world/type.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace vantora {
namespace {

struct Registry {
  std::map<std::string_view, const TypeInfo*> by_name;
  std::unordered_map<std::type_index, const TypeInfo*> by_type;
};

Registry& Types() {
  // Classes register from static initialisers in their own source files, whose order is not fixed.
  // A local static exists from the first call on, whichever comes first.
  static Registry registry;
  return registry;
}

}  // namespace

template const ValueType& ValueTypeOf<bool>();
template const ValueType& ValueTypeOf<int>();
template const ValueType& ValueTypeOf<float>();
template const ValueType& ValueTypeOf<std::string>();
template const ValueType& ValueTypeOf<Vec3>();
template const ValueType& ValueTypeOf<Color>();
template const ValueType& ValueTypeOf<Ref<Object>>();
template const ValueType& ValueTypeOf<std::vector<Ref<Object>>>();

void detail::AddToRegistry(const std::type_info& type, const TypeInfo& info) {
  Types().by_name[info.name] = &info;
  Types().by_type[type] = &info;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
  const auto found = Types().by_name.find(name);
  return found == Types().by_name.end() ? nullptr : found->second;
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
  const auto found = Types().by_type.find(type);
  if (found == Types().by_type.end()) throw std::logic_error(std::string(type.name()) + " lacks VANTORA_COMPONENT");
  return *found->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
  std::vector<const TypeInfo*> all;
  // The map is sorted, so the classes come out in order of name.
  for (const auto& [name, info] : Types().by_name) all.push_back(info);
  return all;
}

const FieldInfo* TypeInfo::FindField(std::string_view field_name) const {
  const auto found = std::ranges::find(m_fields, field_name, &FieldInfo::name);
  return found == m_fields.end() ? nullptr : &*found;
}

bool TypeInfo::IsA(std::string_view class_name) const {
  return name == class_name || (m_base && m_base->IsA(class_name));
}

bool TypeInfo::Extends(const TypeInfo& base) const {
  for (const TypeInfo* type = this; type; type = type->m_base) {
    if (type == &base) return true;
  }
  return false;
}

void TypeInfo::AddField(const FieldInfo& field) {
  // The replacement goes to the end: after inheriting a and b, describing a again gives b, a.
  std::erase_if(m_fields, [&](const FieldInfo& earlier) { return earlier.name == field.name; });
  m_fields.push_back(field);
}

void TypeInfo::AddMethod(const MethodInfo& method) {
  std::erase_if(m_methods, [&](const MethodInfo& earlier) { return earlier.name.Id() == method.name.Id(); });
  m_methods.push_back(method);
  // Ids 6 and 70 share bit 6, so a set bit only means that `FindMethod` must search, while a clear
  // one rules the method out.
  m_method_filter |= std::uint64_t{1} << (method.name.Id() & 63);
}

void TypeInfo::Inherit(const TypeInfo& base_type) {
  m_base = &base_type;
  // Copies what the base holds at this moment; fields added to it later do not reach this class.
  for (const FieldInfo& field : base_type.m_fields) AddField(field);
  for (const MethodInfo& method : base_type.m_methods) AddMethod(method);
}

}  // namespace vantora

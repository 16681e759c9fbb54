/*
 * Describes C++ types at run time, so that code holding only a void pointer can read and write a
 * value. ValueTypeOf builds one ValueType for each type on first use: KindOf picks the kind at
 * compile time, and MakeValueType fills in the function pointers that go with it. Lists point to
 * the description of their element and records to a function that returns their TypeInfo, so
 * nested types are reached by following these links. The pointers that do not belong to a kind
 * stay null.
 */
#pragma once

#include <array>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/geometry.h"
#include "engine/world/asset.h"
#include "engine/world/event.h"

namespace vantora {

/// How to read and write a field of some C++ type without knowing that type. Loading, copying, clips and the driver
/// all work through it.
struct ValueType {
  // A new kind needs a line in KindOf and a case in ValueReader::Read, whose switch has no
  // default.
  enum class Kind {
    kBool,
    kInteger,
    kFloat,
    kDouble,
    kText,
    kEnum,
    kMask,
    kVec2,
    kVec3,
    kVec4,
    kRotation,
    kColor,
    kRect,
    kBounds,
    kCurve,
    kGradient,
    kReference,
    kAsset,
    kBinding,
    kEvent,
    kList,
    kRecord
  };

  // Tells which of the pointers below may be called, and which C++ type the void pointers must
  // point to.
  Kind kind;
  /// All but references, lists and records.
  void (*assign)(void* to, const void* from) = nullptr;

  // Integers and enumerations
  std::int64_t (*get_integer)(const void*) = nullptr;
  // Also set for bool. The number is cast to the field's type without a range check, so 300
  // written to an 8-bit unsigned field arrives as 44.
  void (*set_integer)(void*, std::int64_t) = nullptr;
  const EnumTable* names = nullptr;

  // References and assets
  Referable* (*get_target)(const void*) = nullptr;
  bool (*set_target)(void*, Referable*) = nullptr;  ///< False, and no change, if it is of the wrong class.
  Referable* (*load_asset)(std::string_view path) = nullptr;

  // Lists
  const ValueType* element = nullptr;
  std::size_t (*size)(const void*) = nullptr;
  bool (*resize)(void*, std::size_t) = nullptr;  ///< False if a fixed array is too short.
  // Unchecked, so the index must be below size. For a vector, the address holds only until the
  // next resize.
  void* (*at)(void*, std::size_t) = nullptr;

  // Records. A function, because a record may hold a list of its own kind.
  const TypeInfo& (*record)() = nullptr;
};

template <class T>
const TypeInfo& TypeOf();

template <class T>
const ValueType& ValueTypeOf();

namespace detail {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
  // std::vector<bool> packs its flags into bits, so there is no bool whose address the at function
  // could return.
  static_assert(!std::is_same_v<T, bool>, "a described list of flags must be a std::array or hold std::uint8_t");
};
template <class T, std::size_t N>
struct IsList<std::array<T, N>> : std::true_type {};

// The order of the tests matters where types overlap: bool is also an integral type and has to be
// caught first. Whatever no line claims is taken for a record, and so needs a TypeOf of its own.
template <class T>
constexpr ValueType::Kind KindOf() {
  using enum ValueType::Kind;
  if constexpr (std::is_same_v<T, bool>) return kBool;
  if constexpr (std::is_integral_v<T>) return kInteger;
  if constexpr (std::is_enum_v<T>) return kEnum;
  if constexpr (std::is_same_v<T, float>) return kFloat;
  if constexpr (std::is_same_v<T, double>) return kDouble;
  if constexpr (std::is_same_v<T, std::string>) return kText;
  if constexpr (std::is_same_v<T, LayerMask>) return kMask;
  if constexpr (std::is_same_v<T, Vec2>) return kVec2;
  if constexpr (std::is_same_v<T, Vec3>) return kVec3;
  if constexpr (std::is_same_v<T, Vec4>) return kVec4;
  if constexpr (std::is_same_v<T, Quat>) return kRotation;
  if constexpr (std::is_same_v<T, Color>) return kColor;
  if constexpr (std::is_same_v<T, Rect>) return kRect;
  if constexpr (std::is_same_v<T, Bounds>) return kBounds;
  if constexpr (std::is_same_v<T, Curve>) return kCurve;
  if constexpr (std::is_same_v<T, Gradient>) return kGradient;
  if constexpr (std::is_same_v<T, Binding>) return kBinding;
  if constexpr (std::is_same_v<T, Event>) return kEvent;
  // What derives from Asset is named by a path and loaded; other targets are looked up among
  // objects and components. Target has to be a complete type here for its base to be known.
  if constexpr (IsRef<T>::value) return std::is_base_of_v<Asset, typename IsRef<T>::Target> ? kAsset : kReference;
  return IsList<T>::value ? kList : kRecord;
}

template <class Target>
void DescribeReference(ValueType& type) {
  type.get_target = [](const void* value) -> Referable* { return static_cast<const Ref<Target>*>(value)->Get(); };
  type.set_target = [](void* value, Referable* target) {
    auto* match = dynamic_cast<Target*>(target);
    // A null target passes the test and clears the reference. Only an object of another class is
    // refused, before anything is written.
    if (target && !match) return false;
    *static_cast<Ref<Target>*>(value) = match;
    return true;
  };
  // Only classes that declare a kFolder can be loaded by path. For the others load_asset stays
  // null, which ReadAsset reports as an asset that content cannot name.
  if constexpr (requires { Target::kFolder; }) {
    type.load_asset = [](std::string_view path) -> Referable* { return Resources::Load<Target>(path).Get(); };
  }
}

template <class List>
void DescribeList(ValueType& type) {
  // Makes the element's description first if need be, so a list of lists is described from the
  // inside out.
  type.element = &ValueTypeOf<typename List::value_type>();
  type.size = [](const void* list) { return static_cast<const List*>(list)->size(); };
  type.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<List*>(list))[index]; };
  type.resize = [](void* value, std::size_t size) {
    List& list = *static_cast<List*>(value);
    if constexpr (requires { list.resize(size); }) list.resize(size);
    // After a vector's resize this holds with equality. A std::array has no resize, so it only
    // answers whether the items fit: in an array of 4, a size of 3 gives true and 5 gives false.
    return size <= list.size();
  };
}

template <class T>
ValueType MakeValueType() {
  ValueType type{KindOf<T>()};
  if constexpr (IsRef<T>::value) {
    DescribeReference<typename IsRef<T>::Target>(type);
  } else if constexpr (IsList<T>::value) {
    DescribeList<T>(type);
  } else if constexpr (KindOf<T>() == ValueType::Kind::kRecord) {
    // Only the address is taken. Calling TypeOf here would describe the record's fields at once,
    // and a record that holds a list of its own kind would come back to this point before it is
    // finished.
    type.record = &TypeOf<T>;
  } else {
    type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
  }
  // Separate from the chain above, because these types get assign as well as the integer access.
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    type.get_integer = [](const void* value) { return static_cast<std::int64_t>(*static_cast<const T*>(value)); };
    type.set_integer = [](void* value, std::int64_t number) { *static_cast<T*>(value) = static_cast<T>(number); };
  }
  if constexpr (std::is_enum_v<T>) type.names = &EnumTableOf(T{});
  return type;
}

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
  // One static for each type, made once even if several threads ask at the same time. Its address
  // stays the same, which the element pointers of lists depend on.
  static const ValueType type = detail::MakeValueType<T>();
  return type;
}

// The common ones are compiled once, in type.cpp.
extern template const ValueType& ValueTypeOf<bool>();
extern template const ValueType& ValueTypeOf<int>();
extern template const ValueType& ValueTypeOf<float>();
extern template const ValueType& ValueTypeOf<std::string>();
extern template const ValueType& ValueTypeOf<Vec3>();
extern template const ValueType& ValueTypeOf<Color>();
extern template const ValueType& ValueTypeOf<Ref<Object>>();
extern template const ValueType& ValueTypeOf<std::vector<Ref<Object>>>();

}  // namespace vantora

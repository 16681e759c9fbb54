#pragma once

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/world/component.h"
#include "engine/world/value_type.h"

/// Registers a class under its own name, in its source file, so that content, `Object::Add` and play scripts find it.
/// `VANTORA_STATICS` is for a class that is no component but has class-level values worth watching.
#define VANTORA_COMPONENT(Class) static const bool kRegistered##Class = ::vantora::RegisterType<Class>(#Class)
#define VANTORA_STATICS(Class) VANTORA_COMPONENT(Class)

namespace vantora {

/// A pointer to a member or method of any class, kept as bytes.
class MemberPointer {
 public:
  template <class Pointer>
  explicit MemberPointer(Pointer pointer) {
    static_assert(sizeof(pointer) <= sizeof(m_bytes));
    std::memcpy(m_bytes, &pointer, sizeof(pointer));
  }
  template <class Pointer>
  Pointer As() const {
    Pointer pointer;
    std::memcpy(&pointer, m_bytes, sizeof(pointer));
    return pointer;
  }

 private:
  char m_bytes[2 * sizeof(void*)] = {};
};

struct FieldInfo {
  /// Each use includes those after it: set by content, carried by a copy, seen by play scripts.
  enum class Use { kContent, kCopied, kWatched, kStatic };

  /// `owner` is the `Component` base of a component, or the record itself. A static field takes none.
  void* Address(void* owner) const { return locate(owner, member); }

  std::string_view name;
  Use use;
  const ValueType* type;
  void* (*locate)(void* owner, const MemberPointer& member);
  MemberPointer member;
};

struct MethodInfo {
  MessageName name;
  void (*call)(Component& target, const MethodInfo& method, const Argument& argument);
  MemberPointer member;
};

/// The one description of a class: what content may set and call, and how to make one.
class TypeInfo {
 public:
  /// The registered class of that name, or null.
  static const TypeInfo* Find(std::string_view name);
  /// Throws if the class was never registered.
  static const TypeInfo& Of(const std::type_info& type);
  static std::vector<const TypeInfo*> All();

  const FieldInfo* FindField(std::string_view field_name) const;
  const MethodInfo* FindMethod(MessageName method_name) const {
    if (!(m_method_filter >> (method_name.Id() & 63) & 1)) return nullptr;
    for (const MethodInfo& method : m_methods) {
      if (method.name.Id() == method_name.Id()) return &method;
    }
    return nullptr;
  }
  const std::vector<FieldInfo>& Fields() const { return m_fields; }
  /// This class or one described as its base has that name.
  bool IsA(std::string_view class_name) const;
  /// This class or one described as its base is `base`: what a cast would say, at the cost of a few pointer steps,
  /// for the classes that name their bases.
  bool Extends(const TypeInfo& base) const;

  // A later field or method replaces an earlier one of the same name, such as a base's.
  void AddField(const FieldInfo& field);
  void AddMethod(const MethodInfo& method);
  void Inherit(const TypeInfo& base_type);

  std::string_view name;
  Component* (*create)() = nullptr;  ///< Null for records and abstract classes.
  bool has_frame = false;
  bool has_late_frame = false;
  bool has_physics_step = false;
  bool has_start = false;
  int late_rank = 0;
  /// Makes a destroyed one as a new one would be, keeping the room of its buffers; set by `Type::Recyclable`, and not
  /// passed on to subclasses, which may hold more.
  void (*recycle)(Component& component) = nullptr;

 private:
  const TypeInfo* m_base = nullptr;
  std::vector<FieldInfo> m_fields;
  std::vector<MethodInfo> m_methods;
  std::uint64_t m_method_filter = 0;  ///< One bit for each method's id: most classes turn a message down by this alone.
};

/// What a class's `static void Describe(Type<Class>&)` fills in. A plain record has one too if it is a field's type.
/// A `Ref` field's target class must be complete where it is described.
template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : m_info(info) {}

  /// Takes over the fields and messages of a described base class. Call it first.
  template <class Parent>
  Type& Base() {
    static_assert(std::is_base_of_v<Parent, T>);
    m_info.Inherit(TypeOf<Parent>());
    return *this;
  }
  /// Set by content, carried by copies, and open to clips.
  template <class Value, class Owner>
  Type& Field(std::string_view name, Value Owner::*member) {
    return Add<Value>(name, FieldInfo::Use::kContent, member);
  }
  /// Run-time state that a copy carries, but content cannot set.
  template <class Value, class Owner>
  Type& Copied(std::string_view name, Value Owner::*member) {
    return Add<Value>(name, FieldInfo::Use::kCopied, member);
  }
  /// Run-time state for play scripts to look at.
  template <class Value, class Owner>
  Type& Watch(std::string_view name, Value Owner::*member) {
    return Add<Value>(name, FieldInfo::Use::kWatched, member);
  }
  /// Class-level state for play scripts to look at.
  template <class Value>
  Type& Static(std::string_view name, Value* variable) {
    const auto locate = [](void*, const MemberPointer& member) { return member.As<void*>(); };
    m_info.AddField({name, FieldInfo::Use::kStatic, &ValueTypeOf<Value>(), locate, MemberPointer(variable)});
    return *this;
  }

  /// Lets a `CopyPool` make a destroyed copy of this class into a new one in place, so that effects copied in flight
  /// reuse their memory. Assigning a new instance over a destroyed one must leave it as new, and whatever it keeps
  /// through that (buffers' room, say) must stay its own and right. A subclass says so again for itself.
  Type& Recyclable() {
    static_assert(std::is_copy_assignable_v<T> && !std::is_abstract_v<T>);
    m_info.recycle = [](Component& component) {
      static const T fresh;
      static_cast<T&>(component) = fresh;
    };
    return *this;
  }

  /// A method that messages, bindings and clip events can name. It has at most one parameter, and may be static.
  /// One that returns a `Routine` is started; any other result is dropped.
  template <class Result, class Owner, class... Parameter>
  Type& Message(MessageName name, Result (Owner::*method)(Parameter...)) {
    return AddMethod<Parameter...>(name, method);
  }
  template <class Result, class Owner, class... Parameter>
  Type& Message(MessageName name, Result (Owner::*method)(Parameter...) const) {
    return AddMethod<Parameter...>(name, method);
  }
  template <class Result, class... Parameter>
  Type& Message(MessageName name, Result (*function)(Parameter...)) {
    return AddMethod<Parameter...>(name, function);
  }

 private:
  template <class Value>
  static void* Locate(void* owner, const MemberPointer& member) {
    using Handed = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
    return &(static_cast<T*>(static_cast<Handed*>(owner))->*member.As<Value T::*>());
  }

  template <class Value>
  Type& Add(std::string_view name, FieldInfo::Use use, Value T::*member) {
    m_info.AddField({name, use, &ValueTypeOf<Value>(), &Locate<Value>, MemberPointer(member)});
    return *this;
  }

  template <class Method, class... Parameter>
  static void Invoke(Component& target, const MethodInfo& info, const Argument& argument) {
    const auto call = [&] {
      if constexpr (std::is_member_pointer_v<Method>) {
        return (static_cast<T&>(target).*info.member.As<Method>())(argument.As<Parameter>()...);
      } else {
        return info.member.As<Method>()(argument.As<Parameter>()...);
      }
    };
    if constexpr (std::is_same_v<decltype(call()), Routine>) {
      target.StartRoutine(call(), info.name);
    } else {
      call();
    }
  }

  template <class... Parameter, class Method>
  Type& AddMethod(MessageName name, Method method) {
    static_assert(sizeof...(Parameter) <= 1, "a message carries at most one argument");
    m_info.AddMethod({name, &Invoke<Method, Parameter...>, MemberPointer(method)});
    return *this;
  }

  TypeInfo& m_info;
};

namespace detail {

template <class T>
TypeInfo& MutableTypeOf() {
  static TypeInfo& info = []() -> TypeInfo& {
    static TypeInfo described;
    // A class that only inherits `Describe` fails here: it needs its own, if only to name its base.
    if constexpr (!std::is_base_of_v<Component, T> || requires { &T::Describe; }) {
      Type<T> type(described);
      T::Describe(type);
    }
    return described;
  }();
  return info;
}

void AddToRegistry(const std::type_info& type, const TypeInfo& info);

}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  return detail::MutableTypeOf<T>();
}

template <class T>
bool RegisterType(std::string_view name) {
  TypeInfo& info = detail::MutableTypeOf<T>();
  info.name = name;
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (!std::is_abstract_v<T>) info.create = []() -> Component* { return new T; };
    // A callback that nobody overrides still has the base's own type, and is then never called.
    using Unused = void (Component::*)();
    info.has_start = !requires { requires std::is_same_v<decltype(&T::OnStart), Unused>; };
    info.has_frame = !requires { requires std::is_same_v<decltype(&T::OnFrame), Unused>; };
    info.has_late_frame = !requires { requires std::is_same_v<decltype(&T::OnLateFrame), Unused>; };
    info.has_physics_step = !requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Unused>; };
    info.late_rank = T::kLateRank;
  }
  detail::AddToRegistry(typeid(T), info);
  return true;
}

}  // namespace vantora

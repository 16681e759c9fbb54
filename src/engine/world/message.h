#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/enum.h"
#include "engine/base/ref.h"
#include "engine/math/scalar.h"

namespace vantora {

/// The name of a described method, reduced to a number: at compile time for a literal. It only borrows the text.
class MessageName {
 public:
  template <std::size_t N>
  consteval MessageName(const char (&literal)[N]) : MessageName(std::string_view(literal, N - 1)) {}
  MessageName(const std::string& text) : MessageName(std::string_view(text)) {}
  constexpr explicit MessageName(std::string_view text) : m_text(text) {
    for (const char c : text) m_id = (m_id ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  }

  std::uint64_t Id() const { return m_id; }
  std::string_view Text() const { return m_text; }

 private:
  std::uint64_t m_id = 0xcbf29ce484222325;
  std::string_view m_text;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

/// What a message carries, borrowed for the length of the call: nothing, a number (booleans and enumerations too), a
/// text, an object, component or asset, or a record of any other type, by reference.
class Argument {
 public:
  Argument() = default;

  template <class T>
  requires(!std::is_same_v<T, Argument>) Argument(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      m_kind = Kind::kNumber;
      m_number = static_cast<double>(value);
    } else if constexpr (std::is_null_pointer_v<T>) {
      m_kind = Kind::kHandle;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      m_kind = Kind::kText;
      m_text = value;
    } else if constexpr (std::is_base_of_v<Referable, T>) {
      *this = Argument(&value);
    } else if constexpr (std::is_pointer_v<T> || IsRef<T>::value) {
      m_kind = Kind::kHandle;
      m_pointer = static_cast<const Referable*>(value);
    } else {
      m_kind = Kind::kRecord;
      m_pointer = &value;
      m_record_type = &typeid(T);
    }
  }

  /// The value as a handler's parameter of type P. Throws if it is of another kind.
  template <class P>
  decltype(auto) As() const {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<T, bool>) {
      return Number() != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(Number());
    } else if constexpr (std::is_integral_v<T>) {
      return ToInt<T>(Number());
    } else if constexpr (NamedEnum<T>) {
      return static_cast<T>(EnumValue(EnumTableOf(T{})));
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
      Require(Kind::kText);
      return T(m_text);
    } else if constexpr (IsRef<T>::value) {
      return T(dynamic_cast<typename IsRef<T>::Target*>(Handle()));
    } else if constexpr (std::is_pointer_v<T>) {
      return dynamic_cast<T>(Handle());
    } else if constexpr (std::is_base_of_v<Referable, T>) {
      return *Ref<T>(dynamic_cast<T*>(Handle()));
    } else {
      if (m_kind != Kind::kRecord || *m_record_type != typeid(T)) ThrowMismatch();
      return *static_cast<T*>(const_cast<void*>(m_pointer));
    }
  }

 private:
  enum class Kind { kNone, kNumber, kText, kHandle, kRecord };

  [[noreturn]] static void ThrowMismatch();
  void Require(Kind kind) const {
    if (m_kind != kind) ThrowMismatch();
  }
  double Number() const {
    Require(Kind::kNumber);
    return m_number;
  }
  Referable* Handle() const {
    Require(Kind::kHandle);
    return static_cast<Referable*>(const_cast<void*>(m_pointer));
  }
  std::int64_t EnumValue(const EnumTable& table) const;

  Kind m_kind = Kind::kNone;
  double m_number = 0;
  std::string_view m_text;
  const void* m_pointer = nullptr;
  const std::type_info* m_record_type = nullptr;
};

/// Whether a message that nobody handles is worth a warning.
enum class Receiver { kOptional, kRequired };

}  // namespace vantora

#pragma once

#include <functional>
#include <string_view>

/// Registers, in a class's own source file, how its class-level state is put back: `reset` is a plain function or a
/// lambda without captures. Once for each holder.
#define VANTORA_CLASS_STATE(Holder, lasting, reset) \
  static const bool kClassStateOf##Holder = ::vantora::ClassState::Register(#Holder, lasting, reset)
/// Registers class-level variables that last as long as the program, to be put back to the values that they start
/// with. It must come after their definitions, as it does in a source file that includes the class's header. A shared
/// pointer's starting value is the same object, changed since: such a variable needs a reset that makes a new one.
#define VANTORA_STARTING_VALUES(Holder, ...) \
  static const bool kStartingValuesOf##Holder = ::vantora::ClassState::KeepStartingValues(#Holder, __VA_ARGS__)

namespace vantora {

/// How long a holder's class-level state is meant to last.
enum class Lasting {
  kScene,   ///< Belongs to the scene that set it, and is forgotten when the next one replaces it between two others.
  kProcess  ///< Lasts as long as the program: only a test, which starts the program afresh in spirit, puts it back.
};

/// The one list of what the classes keep between their objects, so that nothing has to name them all. A scene change
/// forgets the scene's part of it, and the tests put all of it back after each case, so that a case finds the program
/// as it starts.
class ClassState {
 public:
  /// For `VANTORA_CLASS_STATE`. Returns true so that it can initialise a constant.
  static bool Register(std::string_view holder, Lasting lasting, std::function<void()> reset);
  /// For `VANTORA_STARTING_VALUES`, or for a class's own constant where its variables are private.
  template <class... Value>
  static bool KeepStartingValues(std::string_view holder, Value&... variables) {
    (KeepStartingValue(holder, variables), ...);
    return true;
  }

  /// What the scene being left kept at class level, in the order of registration.
  static void ForgetScene();
  /// All of it, as the program has it at start: the scene's part first.
  static void ResetAll();

 private:
  template <class Value>
  static void KeepStartingValue(std::string_view holder, Value& variable) {
    Register(holder, Lasting::kProcess, [&variable, starting = variable] { variable = starting; });
  }
};

}  // namespace vantora

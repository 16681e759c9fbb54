#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

/// Registers, once for each holder and in its own source file (in the engine's namespace, outside any unnamed one), how
/// its class-level state is put back: one or more parts, each a `ClassState::Reset(lasting, reset)` or a
/// `ClassState::StartingValues(variables...)`. `Holder` is the class, and names it in the registry; its parts are put
/// back in the order given. A class whose variables are private befriends `ClassStateOf`
/// (`template <class> friend struct ClassStateOf;`). A second registration of the same class does not build, and two
/// holders of one name (classes of files' own) stop the program as it starts.
#define VANTORA_CLASS_STATE(Holder, ...) \
  template <>                            \
  const bool ::vantora::ClassStateOf<Holder>::registered = ::vantora::ClassState::Register(#Holder, {__VA_ARGS__})

namespace vantora {

/// How long a part of a holder's class-level state is meant to last.
enum class Lasting {
  kScene,   ///< Belongs to the scene that set it, and is forgotten when the next one replaces it between two others.
  kProcess  ///< Lasts as long as the program: only a test, which starts the program afresh in spirit, puts it back.
};

/// Where `VANTORA_CLASS_STATE` keeps a holder's registration.
template <class Holder>
struct ClassStateOf {
  static const bool registered;
};

/// One part of a holder's class-level state.
struct ClassStatePart {
  Lasting lasting;
  std::function<void()> keep;  ///< Takes what `reset` puts back, as the program starts; may be empty.
  std::function<void()> reset;
};

/// The one list of what the classes keep between their objects, so that nothing has to name them all. A scene change
/// forgets the scene's part of it, and the tests put all of it back after each case, so that a case finds the program
/// as it starts.
///
/// The holders are put back in the order of their names, which is the same in every build and on every machine, and
/// the parts of one holder in the order of its registration.
class ClassState {
 public:
  /// For `VANTORA_CLASS_STATE`. Returns true so that it can initialise a constant.
  static bool Register(std::string_view holder, std::initializer_list<ClassStatePart> parts);

  /// A part that `reset` puts back: a plain function or a lambda without captures.
  static ClassStatePart Reset(Lasting lasting, void (*reset)());
  /// A part that lasts as long as the program: variables that go back to the values that they have as `Start` is
  /// called, whatever the order in which the program's constants were initialised. A shared pointer's starting value
  /// is the object that it shares, changed since: such a variable needs a reset that makes a new one.
  template <class... Value>
  static ClassStatePart StartingValues(Value&... variables) {
    auto kept = std::make_shared<std::optional<std::tuple<Value...>>>();
    return {Lasting::kProcess, [kept, &variables...] { kept->emplace(variables...); },
            [kept, &variables...] { std::tie(variables...) = kept->value(); }};
  }

  /// Takes the starting values, once the program's constants are all initialised. Before `ResetAll`.
  static void Start();
  /// What the scene being left kept at class level.
  static void ForgetScene();
  /// All of it, as the program has it at start: every holder's scene part first.
  static void ResetAll();
};

}  // namespace vantora

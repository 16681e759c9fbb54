#include "engine/base/class_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vantora {
namespace {

struct Holder {
  std::string_view name;
  std::vector<ClassStatePart> parts;
};

struct Registry {
  std::vector<Holder> holders;  ///< In the order of their names.
  bool started = false;
};

// Filled while the program's constants are initialised, in any order of files, so it is made on first use; and never
// freed, as the starting values that it keeps may need other parts of the engine that are gone at exit.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

[[noreturn]] void Fail(const std::string& reason) {
  std::fprintf(stderr, "Class-level state: %s\n", reason.c_str());
  std::abort();
}

void ResetAllOf(Lasting lasting) {
  for (const Holder& holder : TheRegistry().holders) {
    for (const ClassStatePart& part : holder.parts) {
      if (part.lasting == lasting) part.reset();
    }
  }
}

}  // namespace

bool ClassState::Register(std::string_view holder, std::initializer_list<ClassStatePart> parts) {
  Registry& registry = TheRegistry();
  const auto place = std::ranges::lower_bound(registry.holders, holder, {}, &Holder::name);
  // Two classes of one name, each in a file of its own, would be put back in an order that depends on the build.
  if (place != registry.holders.end() && place->name == holder) Fail(std::string(holder) + " is registered twice");
  const Holder& added = *registry.holders.insert(place, {holder, parts});
  if (registry.started) {
    for (const ClassStatePart& part : added.parts) {
      if (part.keep) part.keep();
    }
  }
  return true;
}

ClassStatePart ClassState::Reset(Lasting lasting, void (*reset)()) { return {lasting, {}, reset}; }

void ClassState::Start() {
  Registry& registry = TheRegistry();
  for (const Holder& holder : registry.holders) {
    for (const ClassStatePart& part : holder.parts) {
      if (part.keep) part.keep();
    }
  }
  registry.started = true;
}

void ClassState::ForgetScene() { ResetAllOf(Lasting::kScene); }

void ClassState::ResetAll() {
  if (!TheRegistry().started) Fail("the starting values were never taken (ClassState::Start)");
  ResetAllOf(Lasting::kScene);
  ResetAllOf(Lasting::kProcess);
}

}  // namespace vantora

#include "engine/base/class_state.h"

#include <vector>

namespace vantora {
namespace {

struct Holder {
  std::string_view name;
  Lasting lasting;
  std::function<void()> reset;
};

// Filled while the program's constants are initialised, in any order of files, so it is made on first use; and never
// freed, as the starting values that it keeps may need other parts of the engine that are gone at exit.
std::vector<Holder>& Holders() {
  static auto* holders = new std::vector<Holder>;
  return *holders;
}

void ResetAllOf(Lasting lasting) {
  for (const Holder& holder : Holders()) {
    if (holder.lasting == lasting) holder.reset();
  }
}

}  // namespace

bool ClassState::Register(std::string_view holder, Lasting lasting, std::function<void()> reset) {
  Holders().push_back({holder, lasting, std::move(reset)});
  return true;
}

void ClassState::ForgetScene() { ResetAllOf(Lasting::kScene); }

void ClassState::ResetAll() {
  ResetAllOf(Lasting::kScene);
  ResetAllOf(Lasting::kProcess);
}

}  // namespace vantora

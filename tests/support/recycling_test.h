#pragma once

#include <string>
#include <vector>

#include "support/world_test.h"

namespace vantora {

/// Holds every class that says it can be recycled (`Type::Recyclable`) to its word: a copy that a pool made, that ran,
/// was changed and was destroyed, and that the pool then made into the next copy, must come out as a new copy of the
/// same source does, in each described field and in what the engine keeps of its objects and components.
class RecyclingTest : public WorldTest {
 protected:
  /// Each recyclable class of this program, on an object with a child that has one too.
  void ExpectEveryRecycledCopyFresh();

  /// The differences between two trees of the same shape, one line each.
  static std::vector<std::string> Differences(const Object& recycled, const Object& fresh);
  /// Changes what it can of a copy, as a run might: its object's flags and tag, and each simple described field.
  static void Disturb(Object& copy);
};

}  // namespace vantora

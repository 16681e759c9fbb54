#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/class_state.h"

namespace {

/// Puts the class-level state back after each case, once its fixture is gone, so that the cases of a program can run
/// in one process, in any order and again.
class ClassStateReset : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { vantora::ClassState::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  vantora::ClassState::Start();
  testing::UnitTest::GetInstance()->listeners().Append(new ClassStateReset);
  return RUN_ALL_TESTS();
}

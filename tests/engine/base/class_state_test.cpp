#include "engine/base/class_state.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace vantora {
namespace {

std::string s_journal;

// Registered in the opposite order of their names.
struct Zulu {};
struct Alpha {};

// Set as the program starts: here by a constant of the same file, as it may be by another file's.
int s_setting = 1;
std::string s_name = "start";

}  // namespace

VANTORA_CLASS_STATE(Zulu, ClassState::Reset(Lasting::kScene, [] { s_journal += "Zulu.scene "; }),
                    ClassState::Reset(Lasting::kProcess, [] { s_journal += "Zulu.process "; }),
                    ClassState::StartingValues(s_setting, s_name));
VANTORA_CLASS_STATE(Alpha, ClassState::Reset(Lasting::kProcess, [] { s_journal += "Alpha.process "; }),
                    ClassState::Reset(Lasting::kScene, [] { s_journal += "Alpha.scene "; }));

namespace {

[[maybe_unused]] const bool kSetUp = (s_setting = 2, s_name = "set up", true);

TEST(ClassStateTest, HoldersGoByNameAndTheScenesPartsComeFirst) {
  s_journal.clear();
  ClassState::ForgetScene();
  EXPECT_EQ(s_journal, "Alpha.scene Zulu.scene ");
  s_journal.clear();
  ClassState::ResetAll();
  EXPECT_EQ(s_journal, "Alpha.scene Zulu.scene Alpha.process Zulu.process ");
}

TEST(ClassStateTest, AForgottenSceneKeepsWhatLastsAsLongAsTheProgram) {
  s_setting = 5;
  ClassState::ForgetScene();
  EXPECT_EQ(s_setting, 5);
}

TEST(ClassStateDeathTest, AHolderIsRegisteredOnce) {
  EXPECT_DEATH(ClassState::Register("Alpha", {}), "Alpha is registered twice");
}

// Each case finds the values as the program had them when it started, after every constant was set up, whatever the
// case before it changed. Run twice, the second finds what the first left behind.
class StartingValuesTest : public testing::TestWithParam<int> {};

TEST_P(StartingValuesTest, ACaseFindsTheProgramAsItStarts) {
  EXPECT_EQ(s_setting, 2);
  EXPECT_EQ(s_name, "set up");
  s_setting = 3;
  s_name = "changed";
}

INSTANTIATE_TEST_SUITE_P(Twice, StartingValuesTest, testing::Range(0, 2));

// A case may end with a sink of its own still set, and errors logged that it expected: the next counts its own errors
// and logs to standard error. Run twice, the second finds what the first left behind.
class LogOfACaseTest : public testing::TestWithParam<int> {};

TEST_P(LogOfACaseTest, ACaseCountsItsOwnErrors) {
  static std::vector<std::string> s_caught;
  s_caught.clear();
  EXPECT_EQ(LoggedErrorCount(), 0);
  LogInfo("a case starts");
  EXPECT_TRUE(s_caught.empty()) << "the sink of the case before caught it";
  SetLogSink([](LogLevel, std::string_view text) { s_caught.emplace_back(text); });
  LogError("expected");
  EXPECT_EQ(LoggedErrorCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Twice, LogOfACaseTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora

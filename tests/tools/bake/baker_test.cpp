/*
 * Bakes small content folders and tests which outputs are made anew, which are removed, which
 * errors come back, and what the check then says of the output folder. Sources go in through
 * `m_content`; results are read from `m_output`, or altered there to act as changes that no bake
 * has seen. The steps within a test build on one another, since a bake or a check is measured
 * against what the one before it left behind. A component registered here, steered by a global,
 * ends the process that loads it in a chosen way.
 */
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "bake/check.h"
#include "bake_test.h"
#include "engine/world/component.h"
#include "engine/world/type.h"

namespace vantora::bake {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// How the process that loads a `LeavesTheCheck` ends: as a crash would, or with the status of a sanitizer that has
/// reported. Under the thread sanitizer a race goes on to write the findings, and only the status tells of it.
enum class Ending { kNormally, kAborting, kWithAStatus, kWithARace };
// Read by the constructor of `LeavesTheCheck`, so it has to be set before the check loads a scene
// that holds one. The test that changes it puts `kNormally` back, or a later load would still end
// its process.
Ending g_ending = Ending::kNormally;

// Neither atomic nor guarded by a lock, so the two increments in `LeavesTheCheck` are a data race
// for the thread sanitizer to report.
int g_raced = 0;

// Registered as a component so that a scene can name it. Constructing it is enough to end the
// process; under `kNormally` it does nothing.
struct LeavesTheCheck : Component {
  LeavesTheCheck() {
    if (g_ending == Ending::kAborting) std::abort();
    // `_exit` runs no exit handlers and flushes no streams, so the status is all that this process
    // leaves behind.
    if (g_ending == Ending::kWithAStatus) _exit(66);
    if (g_ending == Ending::kWithARace) {
      // Nothing orders this increment against the one below until `join`. The join itself is
      // needed because destroying a joinable `std::thread` calls `std::terminate`, which would
      // look like the aborting case.
      std::thread other([] { ++g_raced; });
      ++g_raced;
      other.join();
    }
  }
};
VANTORA_COMPONENT(LeavesTheCheck);

// Three sources give three bakes, and a second run with nothing changed gives none.
TEST_F(BakeTest, BakesAgainOnlyWhatAChangeReaches) {
  m_content.Write("models/wheel.json", R"({"parts": {"cylinder": [1, 1]}})");
  m_content.Write("models/cart.json", R"({"parts": {"include": "wheel"}})");
  m_content.Write("texts/hello.txt", "hello");
  EXPECT_EQ(Bake().baked, 3);
  EXPECT_EQ(Bake().baked, 0);

  const std::string cart = ReadBytes(Output("models/cart.glb"));
  // The cart includes the wheel, so editing the wheel alone bakes 2, the wheel and the cart, while
  // the text stays as it is.
  m_content.Write("models/wheel.json", R"({"parts": {"cylinder": [2, 1]}})");
  EXPECT_EQ(Bake().baked, 2);
  EXPECT_NE(ReadBytes(Output("models/cart.glb")), cart);

  // An output altered behind the bake's back counts as changed although its source is the same:
  // that one is baked again and gets its source's text back.
  m_output.Write("texts/hello.txt", "jello");
  EXPECT_EQ(Bake().baked, 1);
  EXPECT_EQ(ReadBytes(Output("texts/hello.txt")), "hello");

  const TemporaryFolder other_content, other_output;
  fs::copy(m_content.Path(), other_content.Path(), fs::copy_options::recursive);
  fs::copy(m_output.Path(), other_output.Path(), fs::copy_options::recursive);
  // Both folders now lie at other paths and hold freshly copied files, yet all 3 must count as
  // unchanged. What decides it may therefore depend neither on absolute paths nor on file times.
  EXPECT_EQ(bake::Bake(ContentSteps(), {other_content.Path(), other_output.Path()}).unchanged, 3);
}

// The second bake no longer has the variant `b` or the text, so their outputs must go, even though
// `kit.json` itself is still there. `notes.txt` came from no bake and has to survive.
TEST_F(BakeTest, RemovesItsOwnStaleFilesAndNoOthers) {
  m_content.Write("models/kit.json", R"({"models": {"a": {"parts": {"box": 1}}, "b": {"parts": {"box": 2}}}})");
  const std::string text = m_content.Write("texts/old.txt", "old");
  m_output.Write("notes.txt", "mine");
  Bake();
  m_content.Write("models/kit.json", R"({"models": {"a": {"parts": {"box": 1}}}})");
  fs::remove(text);
  Bake();
  EXPECT_THAT(FilesBelow(m_output.Path()), ElementsAre("models/kit/a.glb", "notes.txt"));
}

TEST_F(BakeTest, BadContentNamesFilePlaceAndReasonAtEveryBake) {
  // The error column holds the place within the file where there is one, counted from zero:
  // `parts[1]` is the second part, and `[1].meet` a field in the second entry of a top-level list.
  // Names written twice need a row of their own because many JSON parsers quietly keep just one of
  // the values.
  const struct {
    std::string file, text, error;
  } cases[] = {
      {"scenes/a.json", "{\n\"objects\": [}", "line 2"},
      {"models/a.json", R"({"parts": [{"box": 1}, {"box": 1, "colour": "#ffffff"}]})",
       "parts[1]: \"colour\" means nothing"},
      {"models/a.json", R"({"parts": [{"box": [1, 2]}]})", "parts[0].box: must be 3 numbers"},
      {"models/a.json", R"({"parts": {"box": "2*$size"}})", "parts.box: there is no parameter \"size\""},
      {"models/a.json", R"({"parameters": {"a": "$b+1", "b": "$a"}, "parts": {"box": "$a"}})", "depends on itself"},
      {"models/a.json", R"({"parts": {"include": "a"}})", "parts.include: includes itself"},
      {"models/a.json", R"({"parts": {"include": "b"}})", "parts.include: there is no model \"b\""},
      {"models/a.glb", "not a model", "damaged"},
      {"pictures/a.png", "not a picture", "sound PNG"},
      {"sounds/a.wav", "RIFF, but not a sound", "cannot be read as a sound"},
      {"pictures/a.svg", R"(<svg width="9" height="9"><text>A</text></svg>)", "<text> cannot be drawn"},
      {"fonts/a.json", R"({"faces": ["Nothing.ttf"]})", "faces[0]: no installed font"},
      {"levels/a.json", R"({"length": 9, "relief": {"raise": 1, "in": "moor"}})",
       "relief.in: nothing is called \"moor\""},
      {"settings/physics.json", R"([{"layer": 10, "meets": [9]}, {"layer": 9, "meet": [0]}])",
       "[1].meet: there is no such field"},
      {"scenes/a.json", R"({"objects": [{"name": "a", "name": "b"}]})", "objects[0]: \"name\" is written twice"},
      {"models/a.json", R"({"parts": [{"box": 1}], "parts": []})", ": \"parts\" is written twice"},
      {"events/a/b.json", R"({"events": [], "defaults": {}, "events": []})", "\"events\" is written twice"},
  };
  for (const auto& [file, text, error] : cases) {
    const std::string written = m_content.Write(file, text);
    // `ElementsAre` with one matcher demands exactly one error. The second run shows that a failed
    // source is not taken for done: unchanged, it is reported again. Removing the file afterwards
    // keeps its error out of the next row.
    for (int run = 0; run < 2; ++run) EXPECT_THAT(Bake().errors, ElementsAre(AllOf(HasSubstr(file), HasSubstr(error))));
    fs::remove(written);
  }
}

TEST_F(BakeTest, TheCheckFindsBadWiringButJudgesAFragmentOnlyWhereItIsUsed) {
  // By default the kind is "?", yet no error is expected for this template, because `good.json`
  // uses it and fills in Point. `wreck.json` is used by no scene, so it is judged alone and does
  // appear among the errors.
  m_content.Write("templates/lamp.json",
                  R"({"parameters": {"kind": "?"}, "components": {"Light": {"kind": "$kind"}}})");
  m_content.Write("scenes/good.json", R"({"objects": [{"template": "lamp", "with": {"kind": "Point"}}]})");
  m_content.Write("scenes/bad.json", R"({"objects": [{"components": {"MeshRenderer": {"mesh": "ghost"}}}]})");
  m_content.Write("templates/wreck.json", R"({"components": {"FallingPartRoots": {}}})");
  m_content.Write("shaders/bad.shader",
                  "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0); }\n#else\n"
                  "void main() { o_color = vec4(colour); }\n#endif\n");
  m_content.Write("materials/bad.json", R"({"texture": "ghost"})");
  // The bake has to accept all of these files; the faults lie in how they refer to things, which
  // is left to the check.
  ASSERT_THAT(Bake().errors, IsEmpty());
  const CheckResult check = CheckBakedContent(m_output.Path());
  EXPECT_THAT(check.errors, ElementsAre(AllOf(testing::StartsWith("materials/bad.json:"), HasSubstr("ghost")),
                                        AllOf(HasSubstr("scenes/bad.json"), HasSubstr("ghost")),
                                        AllOf(HasSubstr("shaders/bad.shader"), HasSubstr("colour")),
                                        AllOf(HasSubstr("templates/wreck.json"), HasSubstr("FallingPartRoots"))));
  // Light is used through the template alone and must still count as used; Camera occurs in none
  // of the files.
  EXPECT_THAT(check.unused_classes, AllOf(testing::Contains("Camera"), testing::Not(testing::Contains("Light"))));
}

TEST_F(BakeTest, AProcessOfTheCheckThatEndsBadlyFailsItWithItsReason) {
  // Both scenes go straight into the output folder, without a bake. The good one stands beside the
  // bad one to show that the failure is laid to the scene that caused it.
  m_output.Write("scenes/bad.json", R"({"objects": [{"components": {"LeavesTheCheck": {}}}]})");
  m_output.Write("scenes/good.json", R"({"objects": [{"name": "Empty"}]})");
  struct Case {
    Ending ending;
    std::string_view reason;
  };
  // Signal 6 is SIGABRT, which `std::abort` raises.
  std::vector<Case> cases = {{Ending::kAborting, "killed by signal 6"}, {Ending::kWithAStatus, "ended with status 66"}};
#if defined(__SANITIZE_THREAD__)
  // Without the thread sanitizer nobody notices the race and the process ends normally, so this
  // case would find no error.
  cases.push_back({Ending::kWithARace, "ended with status 66"});
#endif
  for (const auto& [ending, reason] : cases) {
    g_ending = ending;
    EXPECT_THAT(CheckBakedContent(m_output.Path()).errors,
                ElementsAre(AllOf(testing::StartsWith("scenes/bad.json"), HasSubstr(reason))))
        << reason;
  }
  g_ending = Ending::kNormally;
  // The same folder passes once the component is harmless, so the errors above came from the
  // ending and not from the scene.
  EXPECT_THAT(CheckBakedContent(m_output.Path()).errors, IsEmpty());
}

TEST_F(BakeTest, TheCheckLooksAgainAtAllThatAChangeCanReachAndKeepsTheRest) {
  // Naming the same memo file and program at each call lets a check build on the findings of the
  // last one. The plain call that fills `full` names no memo and gives the yardstick.
  const auto check = [&] {
    return CheckBakedContent(m_output.Path(), {.file = Output(".memo"), .program = "program"});
  };
  // Writes past the bake, so the check alone has to notice the change.
  const auto errors_after = [&](const std::string& file, const std::string& text) {
    m_output.Write(file, text);
    return check().errors;
  };
  const std::string lamp = R"({"components": {"Light": {"kind": "Point"}}})";
  m_content.Write("templates/lamp.json", lamp);
  m_content.Write("scenes/a.json",
                  R"({"objects": [{"template": "lamp"}, {"components": {"MeshRenderer": {"mesh": "rock#top"}}}]})");
  const std::string b =
      m_content.Write("scenes/b.json", R"({"objects": [{"components": {"MeshRenderer": {"mesh": "levels/b/rock"}}}]})");
  m_content.Write("models/rock.json", R"({"parts": {"box": 1, "name": "top"}})");
  ASSERT_THAT(Bake().errors, IsEmpty());
  const std::string rock = ReadBytes(Output("models/rock.glb"));
  m_output.Write("models/levels/b/rock.glb", rock);
  const CheckResult full = CheckBakedContent(m_output.Path());
  ASSERT_THAT(check().errors, IsEmpty());

  // A scene's own file, and a file in its level's folder.
  EXPECT_THAT(errors_after("scenes/b.json", R"({"objects": [{"components": {"MeshRenderer": {"mesh": "ghost"}}}]})"),
              ElementsAre(HasSubstr("scenes/b.json")));
  // `b` is the path of the source, whose text is still the good one. Putting it back must clear
  // the error, so a bad finding may not stick.
  EXPECT_THAT(errors_after("scenes/b.json", ReadBytes(b)), IsEmpty());
  EXPECT_THAT(errors_after("models/levels/b/rock.glb", "not a model"), ElementsAre(HasSubstr("b/rock.glb")));
  // What was kept of the scene that was not loaded again still counts.
  m_output.Write("models/levels/b/rock.glb", rock);
  const CheckResult again = check();
  EXPECT_THAT(again.errors, IsEmpty());
  EXPECT_EQ(again.unused_classes, full.unused_classes);

  // A template or a model may reach any scene.
  EXPECT_THAT(errors_after("templates/lamp.json", R"({"components": {"Light": {"kind": "Lantern"}}})"),
              ElementsAre(HasSubstr("Lantern")));
  m_output.Write("templates/lamp.json", lamp);
  EXPECT_THAT(errors_after("models/rock.glb", "not a model"), ElementsAre(HasSubstr("models/rock.glb")));

  // A mesh that is only painted anew can reach nothing that the check judges, but one that lost a part can.
  for (const auto& [part, error] : {std::pair{R"({"box": 1, "name": "top", "color": "#ff0000"})", ""},
                                    std::pair{R"({"box": 1, "name": "lid", "color": "#ff0000"})", "rock#top"}}) {
    // This bake also mends the `rock.glb` broken above, since an altered output is baked again.
    // The first turn only repaints the box; the second calls it lid, so the `rock#top` that scene
    // a asks for no longer exists.
    m_content.Write("models/rock.json", fmt::format(R"({{"parts": {}}})", part));
    ASSERT_THAT(Bake().errors, IsEmpty());
    const std::vector<std::string> errors = check().errors;
    // `*error` is the first character, which for "" is the terminating zero and so means that no
    // error is expected.
    EXPECT_EQ(errors.size(), *error ? 1 : 0) << part;
    if (*error) {
      EXPECT_THAT(errors, ElementsAre(HasSubstr(error)));
    }
  }
}

TEST_F(BakeTest, TheCheckWantsATextForEveryKeyInEveryLanguage) {
  // The row of SID_No ends before its RU column and SID_Back leaves its English cell empty; both
  // count as a missing text. SID_Yes has its texts, one of them in quotes, but comes twice.
  m_content.Write("texts/localization.tsv",
                  "KEY\tEnglish\tRU\nSID_Yes\tYes\t\"Да\"\nSID_No\tNo\nSID_Back\t\tНазад\nSID_Yes\tAye\tДа\n");
  ASSERT_THAT(Bake().errors, IsEmpty());
  // The errors are expected in the order of the keys, Back, No, Yes, and not in that of the rows.
  EXPECT_THAT(CheckBakedContent(m_output.Path()).errors,
              ElementsAre(HasSubstr("texts/localization.tsv: the key \"SID_Back\" has no text in English"),
                          HasSubstr("texts/localization.tsv: the key \"SID_No\" has no text in RU"),
                          HasSubstr("texts/localization.tsv: the key \"SID_Yes\" is there twice")));
}

}  // namespace
}  // namespace vantora::bake

/*
 * Checks how JSON content becomes live objects, and what is reported when it cannot. The fixture
 * writes two templates, and its cases spawn content that uses them: one good tree read in detail,
 * then a table of broken content. The two suites at the end run twice in one process, because they
 * ask whether something read in one case is still around in the next, so the first run prepares
 * what the second run tests.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/world/asset.h"

#include "support/near.h"
#include "support/probe.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class ContentReaderTest : public WorldTest {
 protected:
  // Runs before the body of each case, so both templates are on disk when Spawn asks for them. The
  // second template names itself as its own child, which the last row of the bad content needs.
  ContentReaderTest() {
    WriteContent("templates/turret.json", R"({
      "parameters": {"size": 1, "kind": "light", "extras": []},  // comments are fine
      "name": "${kind} turret", "layer": 9,
      "components": {"Probe": {"number": "$size", "object": "Gun"}},
      "children": [{"name": "Base", "children": [{"name": "Gun"}, {"name": "Flag"}]}, "$extras"]})");
    WriteContent("templates/loop.json", R"({"children": [{"template": "loop"}]})");
  }
};

// The second turret passes size 3 and kind "heavy", so "$size" gives the number 3 and the name
// becomes "heavy turret"; "$extras" gives way to the items of its list, which puts Crew beside
// Base. The first turret passes nothing and keeps the defaults, hence "light turret".
TEST_F(ContentReaderTest, InstancesTakeParametersAndOverridesAndFindTheirOwnParts) {
  const Ref<Object> fort = Spawn(R"({"children": [{"template": "turret"},
      {"template": "turret", "with": {"size": 3, "kind": "heavy", "extras": [{"name": "Crew"}]},
       "components": {"Probe#2": {"object": "@turret>Base/Gun"}},
       "overrides": {"Base/Gun": {"position": [0, 2, 0]}, "Base/Flag": null}, "children": [{"name": "Radar"}]}]})");
  const Ref<Object> heavy = fort->Find("heavy turret");
  const auto probes = heavy->GetAll<Probe>();
  EXPECT_EQ(probes.at(0)->number, 3);
  // The template says plain "Gun" though Gun sits under Base, and the name must lead to the Gun of
  // this instance, not to that of the light turret.
  EXPECT_EQ(probes.at(0)->object, heavy->Find("Base/Gun"));
  EXPECT_TRUE(Near(probes.at(0)->object->Position(), {0, 2, 0}));
  // The template sets layer 9 on its root alone, and Gun has it two levels down.
  EXPECT_EQ(probes.at(0)->object->Layer(), 9);
  EXPECT_TRUE(heavy->Find("Crew") && heavy->Find("Radar") && !heavy->Find("Base/Flag"));
  EXPECT_TRUE(fort->Find("light turret/Base/Flag"));
  // The second Probe comes from the instance, and its "@turret>" path leads into the template
  // itself rather than into a spawned turret.
  EXPECT_TRUE(probes.at(1)->object->IsTemplate());
  // One Probe on the light turret and two on the heavy one make three entries; the template's own
  // tree adds none.
  EXPECT_EQ(Probe::Journal("create"), "light turret.create heavy turret.create heavy turret.create");
}

TEST_F(ContentReaderTest, BadContentNamesFilePlaceAndReasonAndLeavesNothingBehind) {
  // Pairs broken content with a part of the message it must raise. In the row with two objects
  // named B, the third object refers to "B" and has both at the same distance, so neither can be
  // chosen.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": })", "test: parse error at line 1"},
      {R"({"name": "A", "components": {"Nope": {}}})", R"(test: A: components: there is no class "Nope")"},
      {R"({"name": "A", "components": {"Probe": {"copied": 1}}})", "test: A: Probe.copied: there is no such field"},
      {R"({"name": "A", "components": {"Particles": {"shape": "Egg"}}})", R"(EmitterShape has no value "Egg")"},
      {R"({"name": "A", "components": {"Probe": {"probes": [".", "B"]}}})",
       R"(Probe.probes[1]: there is no object "B")"},
      {R"({"name": "A", "components": {"Probe": {"event": ".OnNope"}}})", "has no method OnNope"},
      {R"({"name": "A", "position": [1, 2]})", "A: position: expected three numbers"},
      {R"([{"name": "B"}, {"name": "B"}, {"components": {"Probe": {"object": "B"}}}])", "equally near"},
      {R"({"template": "turret", "with": {"size": "big"}})",
       "(from templates/turret.json): Probe.number: expected a number"},
      {R"({"template": "turret", "with": {"sise": 1}})", R"(there is no parameter "sise")"},
      {R"({"template": "turret", "overrides": {"Gun": {}}})", R"(there is no object "Gun" to override)"},
      {R"({"template": "loop"})", R"(test, in templates/loop.json: the template "loop" includes itself)"},
  };
  for (const auto& [json, reason] : cases) {
    EXPECT_THAT([&] { Spawn(json); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(reason)));
    // Looked at after each row, so a half-built tree is pinned to the row that left it.
    EXPECT_TRUE(RootObjects().empty()) << json;
  }
}

// Templates are read afresh in each case, so a case finds its own even where the case before it wrote others to the
// same place. Run twice, the second finds what the first left behind.
class TemplatesReadAgainTest : public WorldTest, public testing::WithParamInterface<std::string> {};

TEST_P(TemplatesReadAgainTest, ACaseReadsItsOwnTemplates) {
  // The process id keeps test processes that run side by side apart, while both cases of one
  // process share the path, as this test needs.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("vantora-again-{}", getpid());
  std::filesystem::create_directories(root / "templates");
  // Doubled braces are fmt's escape for single ones, so "first" gives {"name": "first"}. The
  // temporary stream closes at the end of the statement, so the file is complete before Spawn
  // reads it.
  std::ofstream(root / "templates/crate.json") << fmt::format(R"({{"name": "{}"}})", GetParam());
  Resources::SetRoot(root);
  EXPECT_TRUE(Spawn(R"({"children": [{"template": "crate"}]})")->Find(GetParam()));
  std::filesystem::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Twice, TemplatesReadAgainTest, testing::Values("first", "second"));

// The trees that a case read from its templates go with it, rather than stay for the rest of the process. Run twice,
// the second finds what the first left behind.
class TemplateTreesTest : public WorldTest, public testing::WithParamInterface<int> {};

TEST_P(TemplateTreesTest, ACaseFindsNoTreeOfTheCaseBefore) {
  // Static, so that the handle outlives the case. It is empty in the first run; in the second it
  // must have become none because the tree it pointed to is gone.
  static Ref<Object> before;
  EXPECT_FALSE(before);
  WriteContent("templates/crate.json", R"({"name": "crate", "children": [{"name": "lid"}]})");
  before = Resources::LoadTemplate("crate");
  // Proves that the handle did point to a live tree, without which the check in the second run
  // would mean nothing.
  ASSERT_TRUE(before && before->Find("lid"));
}

INSTANTIATE_TEST_SUITE_P(Twice, TemplateTreesTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora

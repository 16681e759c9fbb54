/*
 * Checks how scenes replace one another and how the application reports focus and pause. A load is
 * only requested by the call and carried out in the next frame, so the tests request, run a frame,
 * and then read the journal, the surviving objects and the errors.
 */
#include "engine/world/scene.h"

#include "engine/world/frame.h"

#include "support/probe.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using SceneTest = WorldTest;

TEST_F(SceneTest, ALoadTearsDownThenCreatesThenAddsThenStarts) {
  WriteContent("scenes/Next.json", R"({"objects": [{"name": "new", "components": {"Probe": {}}}]})");
  WriteContent("scenes/Extra.json", R"({"objects": [{"name": "extra", "components": {"Probe": {}}}]})");
  const Ref<Object> kept = Spawn(R"([{"name": "kept", "components": {"Probe": {}}},
      {"name": "x", "components": {"Probe": {"object": "y"}}}, {"name": "y", "components": {"Probe": {"object": "x"}}},
      {"name": "never", "active": false, "components": {"Probe": {}}}])");
  // Kept and then switched off, so it survives the load without adding callbacks to the expected
  // journal.
  kept->KeepAcrossScenes();
  kept->SetActive(false);
  // Root x is destroyed before y, and y refers to x, so this shows that x still exists while y is
  // being destroyed.
  Probe::s_reactions["y.destroy"] = [](Probe& probe) { EXPECT_TRUE(probe.object) << "nothing is freed yet"; };
  Probe::s_reactions["new.create"] = [](Probe&) { Scenes::LoadAdditively("Extra"); };
  // Lets the scene time grow, so that the zero checked at the end comes from the load.
  RunSeconds(1);

  Scenes::Load("Next");
  // Drops the entries so far. Those that follow show all disables before any destroy, and both new
  // scenes created before either is started; "never" was not active, so it has no entry.
  Probe::Journal();
  RunFrames();
  EXPECT_EQ(Probe::Journal(),
            "x.disable y.disable x.destroy y.destroy new.create new.enable extra.create extra.enable "
            "new.start extra.start new.frame extra.frame new.late extra.late");
  EXPECT_TRUE(kept);
  EXPECT_EQ(Scenes::CurrentName(), "Next");
  EXPECT_EQ(Clock::SceneTime(), 0);
}

TEST_F(SceneTest, ALostFocusIsToldApartFromMinimisingAndOnlyWhenItChanges) {
  Spawn(R"([{"name": "p", "components": {"Probe": {}}}])");
  RunFrames();
  // A window reports the focus when it first shows, which is no change: the classes that take a pause of the
  // application to mean a return to it would otherwise act at start-up.
  Frame::SetFocused(true);
  Frame::SetFocused(false);
  // Repeats the state, which must add no second entry.
  Frame::SetFocused(false);
  EXPECT_FALSE(Frame::IsAppPaused());
  Frame::SetFocused(true);
  Frame::SetAppPaused(true);
  EXPECT_TRUE(Frame::IsAppPaused());
  Frame::SetAppPaused(false);
  EXPECT_FALSE(Frame::IsAppPaused());
  EXPECT_EQ(Probe::Journal("app"), "p.app-unfocus p.app-focus p.app-pause p.app-resume");
}

TEST_F(SceneTest, AMissingSceneIsAnErrorAndLeavesThePresentOne) {
  const Ref<Object> object = Object::Create("present");
  // This file exists and holds a valid scene, so the error for "../secret" comes from the name
  // reaching outside the scenes folder and not from a missing file.
  WriteContent("secret.json", R"({"objects": []})");
  Scenes::Load("Nowhere");
  Scenes::Load("../secret");
  RunFrames();
  EXPECT_TRUE(object);
  EXPECT_EQ(TakeErrors().size(), 2u);
}

}  // namespace
}  // namespace vantora

/*
 * Checks how an `Animation` poses a child object and a `Probe` field from keyed clips and sends
 * the clips' timed messages. The fixture writes two one-second clips and spawns a rig that starts
 * `slide` by itself. The tests change a `ClipState` in place, run the world, and read back the
 * arm's position, the probe's number and its journal.
 */
#include "engine/animation/animation.h"

#include "support/near.h"
#include "support/probe.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class AnimationTest : public WorldTest {
 protected:
  AnimationTest() {
    WriteContent("clips/slide.json", R"({
      "tracks": [{"path": "arm", "property": "position", "keys": [[0, 0, 0, 0], [1, 10, 0, 0]]},
                 {"property": "Probe.number", "keys": [[0, 0], [1, 4]]}],
      "events": [{"time": 0, "message": "Note", "text": "cue-start"}, {"time": 1, "message": "Note", "text": "cue-end"}]})");
    WriteContent("clips/lift.json",
                 R"({"tracks": [{"path": "arm", "property": "position", "keys": [[0, 0, 5, 0], [1, 0, 7, 0]]}]})");
    const Ref<Object> rig = Spawn(R"({"name": "rig", "children": [{"name": "arm"}],
        "components": {"Probe": {}, "Animation": {"clip": "slide", "clips": ["lift"]}}})");
    animation = rig->Get<Animation>();
    slide = animation->State("slide");
    arm = rig->Child(0);
  }

  Ref<Animation> animation;
  Ref<ClipState> slide;
  Ref<Object> arm;
};

TEST_F(AnimationTest, AOnceClipStopsAtEitherEndAndLeavesItsLastPose) {
  RunSeconds(0.5f);
  animation->Play();
  RunSeconds(0.6f);
  EXPECT_FALSE(animation->IsPlaying()) << "playing again does not rewind";
  EXPECT_TRUE(Near(arm->Position(), {10, 0, 0}));
  EXPECT_EQ(animation->Get<Probe>()->number, 4);

  // From time 1 at speed -2 the clip reaches 0 in half a second, so 0.6 is enough. Both cues fire
  // again on the way, the last one first.
  animation->Play();
  slide->time = 1;
  slide->speed = -2;
  RunSeconds(0.6f);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_TRUE(Near(arm->Position(), kZero));
  EXPECT_EQ(Probe::Journal("cue"), "rig.cue-start rig.cue-end rig.cue-end rig.cue-start");
}

TEST_F(AnimationTest, LoopsFireEachCueOnceARound) {
  slide->wrap = Wrap::Loop;
  // After 2.25 seconds the clip is 0.25 into a round, so x is 2.5. One more second makes 1.25,
  // which `PingPong` folds back to 0.75, so x is 7.5.
  RunSeconds(2.25f);
  EXPECT_TRUE(Near(arm->Position(), {2.5f, 0, 0}, 0.01f));
  EXPECT_EQ(Probe::Journal("cue-end"), "rig.cue-end rig.cue-end");
  slide->wrap = Wrap::PingPong;
  RunSeconds(1);
  EXPECT_TRUE(Near(arm->Position(), {7.5f, 0, 0}, 0.01f));
}

TEST_F(AnimationTest, AStillClipRewritesItsChannelsAndAnAdditiveOneAddsItsChange) {
  slide->time = 0.5f;
  slide->speed = 0;
  const Ref<ClipState> lift = animation->State("lift");
  lift->additive = true;
  lift->layer = 1;
  animation->Play("lift");
  // The stopped `slide` still writes x 5 and puts z back from 99 to 0. Half a second takes `lift`
  // from y 5 to 6, and only that change of 1 is added.
  arm->Move({0, 0, 99});
  RunSeconds(0.5f);
  EXPECT_TRUE(Near(arm->Position(), {5, 1, 0}, 0.01f));

  animation->AddClip(*slide->GetClip(), "lift");
  EXPECT_FALSE(lift) << "a replaced state is gone, although its memory is used again";
}

}  // namespace
}  // namespace vantora

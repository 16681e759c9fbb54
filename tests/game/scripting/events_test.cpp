/*
 * Checks event components by running them inside a small level and measuring when and how far
 * their effects show. Run builds the level with the event object last, lets the first frame pass
 * and then sends OnRunEvent, so the times in the tests count from that message. Blends are sampled
 * part way, where a wrong start, length or pause would give a different number.
 */
#include <sndfile.hh>

#include "engine/animation/animation.h"
#include "engine/audio/sound_source.h"
#include "engine/particles/particles.h"
#include "game/core/gui_settings.h"
#include "game/player/camera_movement.h"
#include "game/scripting/level_test.h"
#include "support/near.h"

namespace vantora {
namespace {

class EventTest : public LevelTest {
 protected:
  /// Runs an object called "Event" with these components.
  void Run(const std::string& components, const std::string& others, float rail_speed = 0) {
    // The comma follows the other objects directly, so that list must not be empty or the level
    // would not be valid JSON.
    StartLevel(others + R"(, {"name": "Event", "components": {)" + components + "}}", rail_speed);
    Named("Event").Send("OnRunEvent");
  }
};

class MusicTest : public EventTest {
 protected:
  static constexpr const char* kTracks = R"(
    {"name": "Music", "components": {"SoundSource": {"clip": "theme", "volume": 0.8}}},
    {"name": "Next", "components": {"SoundSource": {"clip": "theme", "volume": 0.6, "play_automatically": false}}})";

  MusicTest() {
    // Writing an empty file first puts the folder in place, since libsndfile does not create
    // folders. The handle below is a temporary, so the file is closed by the end of its statement.
    WriteContent("sounds/theme.wav", "");
    const std::vector<short> silence(20 * 1000);
    SndfileHandle(Resources::Root() + "/sounds/theme.wav", SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 1000)
        .write(silence.data(), std::ssize(silence));
  }
};

TEST_F(MusicTest, SpeedAndMusicBlendTogetherAndAPauseFreezesBoth) {
  Run(R"("EventCameraSpeed": {"camera_speed": 20}, "EventMusic": {"music": "Next"})", kTracks, 10);
  const SoundSource& old_music = Named<SoundSource>("Music");
  const SoundSource& new_music = Named<SoundSource>("Next");
  RunSeconds(1);
  SetPaused(true);
  RunSeconds(5);
  // The speed goes from 10 to 20 in 2 seconds, so after 1 second it is 15. The 5 paused seconds
  // must add nothing.
  EXPECT_NEAR(camera_movement::s_speed, 15, 0.2f);
  EXPECT_FALSE(new_music.IsPlaying());

  SetPaused(false);
  RunSeconds(0.5f);
  // After 1.5 unpaused seconds both volumes are halfway, 0.8 down to 0.4 and 0 up to 0.3, so the
  // music takes 3 seconds where the speed takes 2.
  EXPECT_NEAR(old_music.volume, 0.4f, 0.01f);
  EXPECT_NEAR(new_music.volume, 0.3f, 0.01f);
  EXPECT_NEAR(new_music.Time(), 1.5f, 0.05f);
  RunSeconds(0.55f);
  EXPECT_EQ(camera_movement::s_speed, 20);
  RunSeconds(1);
  EXPECT_FALSE(old_music.IsPlaying());
  EXPECT_EQ(gui_settings::GetMusic(), &new_music);
  EXPECT_FLOAT_EQ(new_music.volume, 0.6f);
}

TEST_F(MusicTest, ResyncOnAStillRailStartsAtTheBeginning) {
  Run(R"("EventMusic": {"music": "Next", "resync": true})", kTracks);
  EXPECT_TRUE(Named<SoundSource>("Next").IsPlaying());
  EXPECT_EQ(Named<SoundSource>("Next").Time(), 0);
}

TEST_F(MusicTest, AFadeInWaitsOutItsSilence) {
  Run(R"("EventMusicFade": {"fade_in_silence_time": 2})", kTracks);
  RunSeconds(1.9f);
  EXPECT_EQ(Named<SoundSource>("Music").volume, 0);
  RunSeconds(0.6f);
  EXPECT_NEAR(Named<SoundSource>("Music").volume, 0.4f, 0.03f);
}

TEST_F(EventTest, DelaysCountFromTheRunAndSwitchingItselfOffEndsTheList) {
  // Delays are absolute: B goes at 1.5 seconds, not at 1 + 1.5 + 1.5. The entry without an object
  // is passed over. The event switches itself off at 1.5, yet B, due at the same moment, is still
  // handled, while C at 2 is not.
  Run(R"("EventDeactivateDelayed": {"deactivate_objects": [{"game_object": "A"}, {"delay": 1}, {"game_object": ".", "delay": 1.5},
           {"game_object": "B", "delay": 1.5}, {"game_object": "C", "delay": 2}]},
         "EventDeactivate": {"enabled": false, "deactivate_objects": ["C"]})",
      R"({"name": "A"}, {"name": "B"}, {"name": "C"})");
  EXPECT_FALSE(Named("A").IsActive());
  EXPECT_NEAR(SecondsUntil([] { return !Named("B").IsActive(); }), 1.5f, 0.04f);
  RunSeconds(2);
  EXPECT_TRUE(Named("C").IsActive());
}

TEST_F(EventTest, AnAnimationComesToRestNearItsEndTime) {
  WriteClip("slide", 10, kZero, {10, 0, 0});
  Run(R"("EventAnimation": {"animation_play": "Door", "animation_clip": "slide", "anim_end_time": 5})",
      R"({"name": "Door", "components": {"Animation": {}}})");
  RunSeconds(2);
  // The clip covers 1 unit a second, so 1 unit after 2 seconds fits a speed that rises from 0 to 1
  // meanwhile. Three seconds at full speed and a matching 2 second slowdown then cover the other 4
  // units in 5 seconds.
  EXPECT_NEAR(Named("Door").Position().x, 1, 0.05f);
  EXPECT_NEAR(SecondsUntil([] { return !Named<Animation>("Door").IsPlaying(); }), 5, 0.1f);
  EXPECT_NEAR(Named("Door").Position().x, 5, 0.05f);
}

TEST_F(EventTest, AnAdditiveRampEndsQuietlyWhenItsStateGoes) {
  WriteClip("wings", 10, kZero, kUp);
  Run(R"("EventAnimationAdditive": {"animation_play": "Bird", "animation_clip": "wings", "anim_end_time": 8})",
      R"({"name": "Bird", "components": {"Animation": {}}})");
  RunSeconds(1);
  EXPECT_NEAR(Named<Animation>("Bird").State("wings_layer_1")->speed, 0.5f, 0.02f);
  // The state vanishes in the middle of its speed ramp. The frames that follow only have to run
  // without failing.
  Named<Animation>("Bird").RemoveClip("wings_layer_1");
  RunSeconds(2);
}

TEST_F(EventTest, AnEmitterIsSwitchedOffOnlyWhenNothingIsAliveOrToCome) {
  Run(R"("EventParticles": {"particles": [{"particle_go": "Late"}, {"particle_go": "Timed", "duration": 1}]})",
      R"({"name": "Late", "active": false, "components": {"Particles": {"loop": false, "duration": 3, "lifetime": 1,
                                                                       "bursts": [{"time": 2.5, "count": 1}]}}},
         {"name": "Timed", "active": false, "components": {"Particles": {"rate": 60, "lifetime": 1}}})");
  // Timed emits for 1 second and its last particle lives 1 more. Late has nothing alive until its
  // burst at 2.5, so it must wait for that and for the particle's 1 second: 3.5 in all, 1.5 after
  // the first check.
  EXPECT_NEAR(SecondsUntil([] { return !Named("Timed").IsActive(); }), 2, 0.1f);
  EXPECT_NEAR(SecondsUntil([] { return !Named("Late").IsActive(); }), 1.5f, 0.1f);
}

TEST_F(EventTest, ASecondMoveStartsFromWhereTheFirstHasGotTo) {
  Run(R"("EventPosRotLerp": {"animated_transform": "Box", "pos_rot_transform": "Goal", "anim_length": 2})",
      R"({"name": "Box"}, {"name": "Goal", "position": [8, 0, 0]})");
  RunSeconds(1);
  Named("Event").Send("OnRunEvent");
  RunSeconds(1);
  // The first run reaches 4 after 1 second. The second starts there with a fresh 2 seconds, so it
  // is halfway from 4 to 8; starting over from 0 would give 4.
  EXPECT_TRUE(Near(Named("Box").Position(), {6, 0, 0}, 0.1f));
}

}  // namespace
}  // namespace vantora

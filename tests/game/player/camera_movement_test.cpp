/*
 * Checks how the camera travels along its rail, fires level triggers, starts at mission parts,
 * blends poses, plays animations, shakes, and is covered by the shadow camera. Tests place Gauge
 * objects along z and read Gauge::s_fired to learn which triggers fired and in what order. At a
 * speed of 20, expected positions follow from the elapsed time, starting at z -36 on a 1080 by
 * 1920 screen. Mission part and event flags are set before Load, because the eye already stands at
 * its starting marker when Load returns.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "game/core/globals.h"
#include "game/core/missions.h"
#include "game/player/flight_test.h"
#include "game/player/shadow_fit.h"
#include "game/scripting/event_camera_animation.h"

namespace vantora {
namespace {

using testing::ElementsAre;

// Returns bare objects joined by commas, without brackets, because Load appends them to a list of
// its own. The doubled braces are how fmt writes a literal brace. No triggers give an empty
// string, which Load takes as no further objects.
std::string Triggers(std::initializer_list<std::pair<const char*, int>> triggers) {
  std::string json;
  for (const auto& [name, z] : triggers) {
    json += fmt::format(R"({}{{"name": "{}", "layer": 19, "position": [0, 0, {}], "components": {{"Gauge": {{}}}}}})",
                        json.empty() ? "" : ",", name, z);
  }
  return json;
}

class Rail : public FlightTest {
 protected:
  /// Four seconds, in which the rig climbs and swings out to the right.
  EventCameraAnimation& NewAnimation() {
    // Each key is a time followed by x, y and z. Halfway, at 2 seconds, the linear blend gives
    // (200, 200, 40).
    WriteContent("clips/swing.json", R"({"tracks": [
      {"property": "position", "blend": "Linear", "keys": [[0, 0, 200, 0], [4, 400, 200, 80]]}]})");
    const Ref<Object> holder = Spawn(R"({"name": "Swing", "components": {"EventCameraAnimation": {
      "animation_clip": "swing", "blend_time_start": 1, "blend_time_end": 1, "fov": 40, "clip_far": 900}}})");
    // The clip moves the parent of the eye, so Load must have run before this is called.
    holder->Get<EventCameraAnimation>()->animation_obj = Eye().Parent()->Get<Animation>();
    return *holder->Get<EventCameraAnimation>();
  }
};

TEST_F(Rail, WaitsForPlayThenTravelsAndFiresEachTriggerOnce) {
  // The triggers are listed out of order on purpose of the check: "near" must fire before "far".
  // The one at -600 lies behind the cell at -500 and must not fire.
  Load(1080, 1920, Triggers({{"far", 100}, {"near", 50}, {"behind the cell", -600}}));
  RunSeconds(1);
  EXPECT_TRUE(Near(Eye().Position(), {0, 130, -36}));
  Play();
  while (Gauge::s_fired.size() < 2 && Eye().Position().z < 200) RunFrames();
  EXPECT_NEAR(Eye().Position().z, 99.17f, 0.18f);
  // Fills up to ten seconds of travel. At z 99.17 the eye has used 135.17 / 20 = 6.76 seconds, so
  // 3.24 remain, and it ends at -36 + 200 = 164.
  RunSeconds(10 - (Eye().Position().z + 36) / 20);
  EXPECT_TRUE(Near(Eye().Position(), {0, 130, 164}, 0.01f));
  EXPECT_THAT(Gauge::s_fired, ElementsAre("near", "far"));
  EXPECT_NEAR(globals::s_traveled_distance, 95, 5);

  player_controller::WorldPause(true);
  RunSeconds(1);
  EXPECT_NEAR(Eye().Position().z, 164, 0.4f);
}

TEST_F(Rail, LandscapeStandsBackAndFiresAtTheSamePlaceOfTheLevel) {
  Load(1280, 720, Triggers({{"gate", 100}}));
  EXPECT_TRUE(Near(Eye().Position(), {0, 163, -89}));
  Play();
  while (Gauge::s_fired.empty() && Eye().Position().z < 200) RunFrames();
  // The eye starts 53 units farther back than in portrait, and the gate at 100 fires about as much
  // earlier, at 47.17 instead of 99.17. Measured along the level, the place is nearly the same.
  EXPECT_NEAR(Eye().Position().z, 47.17f, 0.18f);
}

TEST_F(Rail, ATallScreenSeesMoreAndTellsTheEnemiesAndBeams) {
  Load(900, 2000);
  EXPECT_NEAR(camera_movement::s_camera->field_of_view, 72.39f, 0.02f);
  EXPECT_NEAR(Eye().Euler().x, 57.13f, 0.02f);
  EXPECT_NEAR(camera_movement::s_attack_z_offset, 46.95f, 0.2f);
  EXPECT_GT(PlayerSpecialWeapon::s_weapon_length_fov_add, camera_movement::s_attack_z_offset);
}

TEST_F(Rail, AReceiverCanStopTheFiringAndWhatIsOffOrGoneIsPassed) {
  Fly(1080, 1920, Triggers({{"stop", 0}, {"off", 1}, {"gone", 2}, {"held", 3}}));
  // The receiver turns the triggers off while they are being fired, so the ones behind it have to
  // wait.
  FindObject("stop")->Get<Gauge>()->reaction = [this] { rail->OnDisableTriggers(); };
  FindObject("off")->SetActive(false);
  DestroyNow(FindObject("gone"));
  // Four seconds carry the eye 80 units, past all four triggers. "held" is kept back rather than
  // lost, and fires in the first frame after triggers are enabled again.
  RunSeconds(4);
  EXPECT_THAT(Gauge::s_fired, ElementsAre("stop"));
  rail->OnEnableTriggers();
  RunFrames();
  EXPECT_THAT(Gauge::s_fired, ElementsAre("stop", "held"));
}

// The names matter here, since they mark where a part starts and ends and which music belongs to
// it. Part 2 runs from 3000 to 3030, with a wave on either side that belongs elsewhere.
const std::string kThreeParts = Triggers({{"wave 1", 100},
                                          {"level_part_2_music", 200},
                                          {"level_part_1_end", 2900},
                                          {"level_part_2_start", 3000},
                                          {"wave 2", 3010},
                                          {"event_boss_only_2019", 3020},
                                          {"level_part_2_end", 3030},
                                          {"wave 3", 3040}});

TEST_F(Rail, APartStartsAtItsMarkerAndLeavesTheOthersOut) {
  Missions::s_mission_part = 2;
  Load(1080, 1920, kThreeParts);
  EXPECT_EQ(Eye().Position().z, 3000);
  // Both fire during Load, before Play. The music marker fires although it stands at 200, far from
  // the start of the part.
  EXPECT_THAT(Gauge::s_fired, ElementsAre("level_part_2_music", "level_part_2_start"));
  Gauge::s_fired.clear();
  Play();
  // Five seconds reach about 3100, so "wave 3" at 3040 is missing because it was left out, not
  // because it was still ahead.
  RunSeconds(5);
  EXPECT_THAT(Gauge::s_fired, ElementsAre("wave 2", "event_boss_only_2019", "level_part_2_end"));
}

TEST_F(Rail, ABossOnlyEventStartsAtTheBoss) {
  Missions::s_mission_part = 2;
  PlayEvent().SetEventFlag(EventFlag::EF_BOSS_ONLY);
  Load(1080, 1920, kThreeParts);
  EXPECT_EQ(Eye().Position().z, 3020);
  EXPECT_THAT(Gauge::s_fired, ElementsAre("event_boss_only_2019"));
}

TEST_F(Rail, PoseBlendsKeepPaceWithTheRailAndCanBeUndone) {
  Fly(1080, 1920);
  const float z = Eye().Position().z;
  rail->StartPositionLerp({10, 100, 30}, {40, 0, 0}, 50, -60, 2, false, false, 720);
  RunSeconds(1);
  // Halfway through the two seconds, x is 5 and y is 115, midway between 130 and 100. In z, the
  // rail adds its 20 units to half of the 30 asked for.
  EXPECT_TRUE(Near(Eye().Position(), {5, 115, z + 20 + 15}, 0.05f));
  RunSeconds(2);
  EXPECT_TRUE(Near(Eye().Position(), {10, 100, z + 60 + 30}, 0.05f));
  EXPECT_EQ(camera_movement::s_camera->field_of_view, 50);
  EXPECT_NEAR(player_controller::s_player_height, 40, 1e-3f);

  rail->StartPositionRestoreLerp(1, 0, 0);
  RunSeconds(2);
  // Five seconds of rail make 100 units, with nothing left of the offset of 30.
  EXPECT_TRUE(Near(Eye().Position(), {0, 130, z + 100}, 0.05f));
  EXPECT_NEAR(Eye().Euler().x, 55, 0.01f);
  EXPECT_NEAR(player_controller::s_player_height, 0, 1e-3f);
}

TEST_F(Rail, AnAnimationHoldsTheTriggersAndHandsBackToTheRail) {
  Fly(1080, 1920, Triggers({{"gate", 10}}));
  EventCameraAnimation& swing = NewAnimation();
  swing.animation_speed = 0;  // Counts as 1.
  swing.StartRoutine(rail->StartAnimation(swing));
  RunSeconds(2);
  EXPECT_TRUE(Near(camera_movement::s_camera_pos_without_player_offset, {200, 200, 40}, 0.05f));
  EXPECT_EQ(camera_movement::s_camera->field_of_view, 40);
  EXPECT_EQ(camera_movement::s_camera->far_clip, 900);
  // The clip has already carried the view to z 40, past the gate at 10, yet nothing fires while it
  // plays.
  EXPECT_TRUE(Gauge::s_fired.empty());

  RunSeconds(3);
  EXPECT_FALSE(rail->IsPlayingAnimation());
  // The clip ends at z 80 after four seconds, and the rail goes on from there: one more second
  // adds 20.
  EXPECT_TRUE(Near(Eye().Position(), {0, 130, 100}, 0.5f));
  EXPECT_EQ(camera_movement::s_camera->field_of_view, 60);
  EXPECT_EQ(camera_movement::s_camera->far_clip, 400);
  EXPECT_THAT(Gauge::s_fired, ElementsAre("gate"));
}

TEST_F(Rail, ANewerAnimationReplacesALoopAndRunsUntilItIsStopped) {
  Fly(1080, 1920);
  for (int i = 0; i < 2; ++i) {
    EventCameraAnimation& loop = NewAnimation();
    loop.wrap_mode = Wrap::Loop;
    loop.StartRoutine(rail->StartAnimation(loop));
    // Six seconds outlast the four of the clip, so it is still playing because it loops. The
    // second pass starts its animation while the first is still looping.
    RunSeconds(6);
    EXPECT_TRUE(rail->IsPlayingAnimation());
  }
  rail->StopAnimation(Spawn(R"({"name": "Exit", "position": [0, 0, 500]})"));
  RunSeconds(2);
  // The rail resumes at the exit object, 500 + 2 * 20 = 540.
  EXPECT_TRUE(Near(Eye().Position(), {0, 130, 540}, 0.5f));
  EXPECT_TRUE(rail->GetTriggersEnabled());
}

TEST_F(Rail, ShakesAddUpAndLeaveNothingBehind) {
  Fly(1080, 1920);
  const ShakeInfo shake{.fade_in_time = 0, .sustain_time = 1, .amplitude = {2, 0, 0}, .frequency = {1, 0, 0}};
  rail->StartCameraShake(shake);
  rail->StartCameraShake(shake);
  RunFrames(15);
  // Two shakes of amplitude 2 at their peak add 4 degrees to the resting pitch of 55.
  EXPECT_NEAR(Eye().Euler().x, 59, 0.05f);
  RunSeconds(2);
  EXPECT_NEAR(Eye().Euler().x, 55, 1e-3f);
}

TEST_F(Rail, TheShadowCameraHoldsTheViewAndMovesInWholeTexels) {
  Fly();
  const Camera& view = *camera_movement::s_camera;
  Camera& shadow = *Object::Create("Shadow")->Add<Camera>();
  std::optional<float> first_texel;
  for (int frame = 0; frame < 5; ++frame, RunFrames()) {
    FitShadowCamera(shadow, view, 300, FromEuler(60, 30, 0));
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the corner number choose left or right, bottom or top, and near or far.
      // Corner 5 is right, bottom, at a depth of 300.
      const Vec3 point = view.ViewportToWorld({corner & 1, corner >> 1 & 1, corner & 4 ? 300 : view.near_clip});
      EXPECT_TRUE((Bounds{{0.5f, 0.5f, 500}, {0.501f, 0.501f, 500}}).Contains(shadow.WorldToViewport(point)));
    }
    const float texel = shadow.WorldToViewport(kZero).y * 2048;
    // Despite its name, first_texel holds the value of the previous frame. The step between frames
    // must be a whole number, and the first frame is compared with itself, which gives 0.
    EXPECT_NEAR(texel - first_texel.value_or(texel), Round(texel - first_texel.value_or(texel)), 0.01f);
    first_texel = texel;
  }
}

}  // namespace
}  // namespace vantora

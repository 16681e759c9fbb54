/*
 * Checks small components and managers that do not depend on one another, from sound and pictures
 * to curves and movers. Most tests spawn an object from JSON, run frames or seconds, and compare
 * its position, angle or state with a value worked out from its settings. Where a default setting
 * decides the result, the expected number shows what that default is.
 */
#include <fmt/format.h>

#include "engine/audio/sound_source.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/world/scene.h"
#include "game/core/animation_curve_my.h"
#include "game/core/game_object_manager.h"
#include "game/core/globals.h"
#include "game/core/gui_my.h"
#include "game/core/sound_manager_qyr.h"
#include "game/player/camera_movement.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using ComponentsTest = WorldTest;

TEST_F(ComponentsTest, TheSoundPoolDropsRepeatsAndReusesItsOldestSource) {
  SoundManagerQyr::CreateInstance();
  // A slot that has no clip yet reads as 0, which sets unused slots apart from used ones.
  const auto volume_in = [](int slot) {
    const auto pooled = SoundManagerQyr::s_instance->GetObject().Child(slot)->Get<SoundSource>();
    return pooled->clip ? pooled->volume : 0;
  };
  const Ref<SoundSource> gun = Object::Create("Gun")->Add<SoundSource>();
  gun->clip = Resources::Make<Sound>("shot");
  // The second play equals the first and is dropped. The third differs in volume and takes slot 1,
  // so slot 2 stays empty.
  for (const float volume : {0.5f, 0.5f, 0.52f}) {
    gun->volume = volume;
    SoundManagerQyr::Play(gun);
  }
  EXPECT_EQ(volume_in(1), 0.52f);
  EXPECT_EQ(volume_in(2), 0);

  gun->volume = 0.1f;
  // Makes MAX_SOUNDS - 1 plays: all but the last fill slots 2 and up, and the last wraps round to
  // slot 0, the oldest. The frames in between keep equal sounds from being dropped as repeats.
  for (int i = 2; i <= SoundManagerQyr::MAX_SOUNDS; ++i) {
    RunFrames(4);
    SoundManagerQyr::Play(gun);
  }
  EXPECT_EQ(volume_in(0), 0.1f);
  EXPECT_EQ(volume_in(1), 0.52f);
}

TEST_F(ComponentsTest, APictureComesFromTheFolderThatSuitsTheScreen) {
  // Each picture's width tells where it was found.
  const std::pair<const char*, int> pictures[] = {{"_Gui/both", 1},
                                                  {"_GuiWide/both", 2},
                                                  {"_Gui/narrow", 3},
                                                  {"_GuiWide/english", 4},
                                                  {"_GuiWide/_ENG/english", 5}};
  for (const auto& [path, width] : pictures)
    WriteContent(fmt::format("pictures/{}.png", path), Image(width, 1).EncodePng());
  WriteContent("pictures/_Gui/photo.jpg", Image(6, 1).EncodeJpeg());
  const auto width_of = [](const char* name) {
    const Ref<Texture> texture = GUIMy::LoadGUITexture(name);
    return texture ? texture->Width() : 0;
  };

  Screen::SetNativeSize(200, 100);
  // On a wide screen the wide folder wins, the plain one fills its gaps, and a language folder
  // beats its parent. On a tall screen the wide folder is not searched, so "english" is not found
  // at all.
  EXPECT_EQ(width_of("both"), 2);
  EXPECT_EQ(width_of("narrow"), 3);
  EXPECT_EQ(width_of("english"), 5);
  EXPECT_EQ(width_of("photo"), 6);
  EXPECT_EQ(width_of("missing"), 0);
  Screen::SetNativeSize(100, 200);
  EXPECT_EQ(width_of("both"), 1);
  EXPECT_EQ(width_of("english"), 0);
}

TEST_F(ComponentsTest, APreloadedObjectShowsBeforeTheCameraForFiveFrames) {
  const Ref<Object> preload = Spawn(R"({"name": "Preload", "position": [3, 4, 0], "components": {"TexturePreload": {}},
      "children": [{"name": "Part"}]})");
  // Without a camera the five frames do not start to count, so the object is still showing after
  // ten.
  RunFrames(10);
  EXPECT_TRUE(preload->IsActive());

  camera_movement::s_camera_transform = Object::Create("Camera");
  camera_movement::s_camera_transform->SetPosition({0, 0, 100});
  RunFrames(5);
  EXPECT_TRUE(preload->IsActive());
  // Only z follows the camera, 65 ahead of it: 100 + 65 = 165.
  EXPECT_EQ(preload->Position(), Vec3(3, 4, 165));
  RunFrames();
  EXPECT_FALSE(preload->IsActive());
  EXPECT_FALSE(preload->Child(0)->IsActive());
  // The static outlives this test, so it is cleared for the next one.
  camera_movement::s_camera_transform = nullptr;
}

TEST_F(ComponentsTest, ACurveCanRunInMinutes) {
  const Ref<AnimationCurveMy> curve =
      Spawn(R"({"name": "Curve", "components": {"AnimationCurveMy": {}}})")->Get<AnimationCurveMy>();
  // The values fit a straight line from 1 at time 0 to 2 at time 60. In minutes, 90 seconds count
  // as 1.5, giving 1 + 1.5 / 60 = 1.025, and 7200 seconds are 120, past the end, where the curve
  // stays at 2.
  EXPECT_FLOAT_EQ(curve->Evaluate(30), 1.5f);
  curve->time_in_minutes = true;
  curve->m_time = 90;
  EXPECT_FLOAT_EQ(curve->Evaluate(), 1.025f);
  EXPECT_FLOAT_EQ(curve->Evaluate(7200), 2);
}

TEST_F(ComponentsTest, ASharedCopyLastsAsLongAsItsScene) {
  WriteContent("scenes/Next.json", R"({"objects": []})");
  for (const char* name : {"a", "b"}) WriteContent(std::string("templates/") + name + ".json", R"({"name": "Gun"})");
  const auto copy_of = [](const char* name) {
    return GameObjectManager::CreatePrefabInstance(Resources::LoadTemplate(name), false);
  };

  // Made before the flag below is cleared, this copy outlives its scene. The copies made after it
  // go with theirs.
  const Ref<Object> kept = copy_of("a");
  globals::s_loading_static_player_data = false;
  const Ref<Object> passing = copy_of("b");
  EXPECT_EQ(copy_of("b"), passing);
  EXPECT_FALSE(passing->IsActive());
  // Given an object that is itself a copy, the call returns that object and does not copy it
  // again.
  EXPECT_EQ(GameObjectManager::CreatePrefabInstance(passing, true), passing);

  // More often than the cache has room for.
  for (int i = 0; i <= GameObjectManager::kCapacity; ++i) {
    Scenes::Load("Next");
    RunFrames();
    // Two calls in one scene must agree even after the cache has seen more scenes than it has room
    // for, so entries of destroyed copies may not use it up.
    ASSERT_EQ(copy_of("b").Get(), copy_of("b").Get());
  }
  EXPECT_FALSE(passing);
  ASSERT_TRUE(kept);
  EXPECT_EQ(copy_of("a"), kept);
}

TEST_F(ComponentsTest, ARotatorSpinsAndRunsDown) {
  const Ref<Object> fan =
      Spawn(R"({"name": "Fan", "components": {"rotator": {"rot_speed": 0.25, "axis_front_right_up": "Up"}}})");
  RunSeconds(1);
  EXPECT_NEAR(fan->Euler().y, 90, 0.1f);
  // A quarter turn a second has brought the fan to 90 degrees. It then coasts for about another 90
  // and stops, whereas at full speed ten more seconds would end at 270.
  fan->Send("StopRotationNull");
  RunSeconds(10);
  EXPECT_NEAR(fan->Euler().y, 180, 2);
}

TEST_F(ComponentsTest, AMoverTurnsBackHalfwayAndLandsExactly) {
  const Ref<Object> door = Spawn(R"([{"name": "Door", "position": [1, 0, 0]}, {"name": "Marker", "position": [11, 0, 0],
      "components": {"PositionLerpCr": {"animated_object": "Door", "on_awake": true}}}])");
  RunSeconds(0.5f);
  EXPECT_NEAR(door->Position().x, 6, 0.4f);
  // Halfway from 1 to 11 the door turns back. The final check is exact, so the last step must set
  // the starting position itself and not merely come close to it.
  FindObject("Marker")->Send("InvertMovement");
  RunSeconds(1.2f);
  EXPECT_EQ(door->Position().x, 1);
}

TEST_F(ComponentsTest, AnimatorsOutliveWhatTheyWatch) {
  // The watcher stands exactly where its target is, so the direction between them has no length.
  const Ref<Object> target = Spawn(R"([{"name": "Target", "position": [0, 0, 100]},
      {"name": "Beam", "components": {"ScaleToTarget": {"target": "Target"}}},
      {"name": "Watcher", "components": {"LookAtTargetMy": {"target_transform": "Target"},
          "RotationCurve": {}, "RotationFromPlayer": {}, "Shadow": {"shadow": "Target"}}, "position": [0, 0, 100]},
      {"name": "Marker", "position": [0, 0, 100], "components": {"PositionLerp": {}, "RotationSlerp": {"animated_object": "Target"},
          "PositionLerpCr": {"animated_object": "Target", "on_awake": true}}}])");
  RunFrames(2);
  EXPECT_NEAR(FindObject("Beam")->LocalScale().x, 0.54f, 1e-4f);
  EXPECT_NEAR(FindObject("Beam")->Right().z, 1, 1e-4f);
  // The components now run on without the object they refer to, and the marker must still remove
  // itself when its move is over.
  Destroy(target);
  RunSeconds(1.2f);
  EXPECT_FALSE(FindObject("Marker"));
}

TEST_F(ComponentsTest, SpeedPushesAnObjectForwardsOnlyAndWithinItsLimit) {
  // Moving backwards gives no offset, a speed of 10 gives 10, and 100 is held at 50. Eight seconds
  // leave the child time to settle.
  for (const auto& [speed, offset] : {std::pair(-100, 0.f), {10, 10.f}, {100, 50.f}}) {
    const Ref<Object> parent =
        Spawn(R"({"name": "Parent", "components": {"position_shift": {"pos_shift": [0, 0, )" + std::to_string(speed) +
              R"(]}}, "children": [{"name": "Child", "components": {"SpeedPositionOffset": {}}}]})");
    RunSeconds(8);
    EXPECT_NEAR(parent->Child(0)->LocalPosition().z, offset, 0.3f) << speed;
  }
}

}  // namespace
}  // namespace vantora

/*
 * Plays short scripts against a small spawned world and checks what they read, change and wait
 * for, and how they fail. A test hands its text to Play, which runs it on the fixture's one
 * Playthrough, so the frame count carries on from call to call within a test. Where a script
 * cannot check something itself, a reaction run in the probe's frames counts it for the test.
 */
#include "drive/script.h"

#include <gmock/gmock.h>

#include <chrono>
#include <sstream>

#include "drive/playthrough.h"
#include "drive/values.h"
#include "engine/input/input.h"
#include "engine/platform/web.h"
#include "support/probe.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class ScriptTest : public WorldTest {
 protected:
  ScriptTest() {
    // The probe lies below Middle, so a path such as "Top/My probe" proves that a path may leave
    // out levels in between.
    Spawn(R"({"name": "Top", "children": [{"name": "Middle", "children": [
        {"name": "My probe", "position": [0, 2, 0], "components": {"Probe": {"probes": ["."]}}}]}]})");
    Probe::Journal();
  }

  void Play(const std::string& text) {
    std::istringstream script(text);
    RunScript(script, "test.play", m_playthrough);
  }

 private:
  Playthrough m_playthrough{1, false};
};

TEST_F(ScriptTest, ReadsWritesAndWaitsForValues) {
  // The number goes up by one a frame: from 100, half a second makes it 130, so a second is 30 /
  // 0.5 = 60 frames. Ten more bring it to 140 at frame 40, which also shows that set and expect
  // take no frame.
  Probe::s_reactions["My probe.frame"] = [](Probe& probe) { ++probe.number; };
  Play(R"(
      set "object:Top/My probe:Probe.number" 100  # a comment
      wait 0.5s
      expect "object:My probe:Probe.probes.0.number" == 130
      until "object:My probe:Probe.number" >= 140 within 10
      expect frame == 40
      expect "object:My probe:position.y" > 1.5
      expect object:Nowhere:Probe.number == none
      set store.coins 7
      expect store.coins != 8
      expect count:Probe == 1)");
}

TEST_F(ScriptTest, WaitsForEitherOfTwoAndRunsALineOnlyWhereItsComparisonHolds) {
  Play(R"(
      until frame >= 1000 or "object:My probe:Probe.number" == 0 within 10
      expect frame == 0
      until frame >= 4 or object:Nowhere:Probe.number != none within 10
      expect frame == 4
      if frame == 4 set store.coins 7
      if frame != 4 set store.coins 8
      expect store.coins == 7
      if frame == 4 wait 2
      expect frame == 6)");
}

TEST_F(ScriptTest, APathFindsTheActiveObjectNearestTheRoot) {
  // A weapon's own "Hub" comes before the mission's in the hierarchy.
  Spawn(R"({"name": "Weapon", "children": [{"name": "Strand", "children": [{"name": "Hub"}, {"name": "Off"}]}]})");
  Spawn(R"({"name": "Hub", "position": [0, 5, 0]})");
  // Although this one is nearest the root, it is inactive, so the path falls back to the weapon's
  // "Off" at height 0.
  Spawn(R"({"name": "Off", "active": false, "position": [0, 6, 0]})");
  Play(R"(
      expect object:Hub:position.y == 5
      expect object:Strand/Hub:position.y == 0
      expect object:Off:position.y == 0
      set object:Hub:active false
      expect object:Hub:position.y == 0)");
}

TEST_F(ScriptTest, AStreamOfPressesGoesOnUnderTheNextLinesUntilItIsStopped) {
  int presses = 0;
  int touches = 0;
  // The key is pressed every 10 frames for 100 frames, which makes 10. The touch stream then takes
  // its place, or there would be more presses, and touches 60 / 20 = 3 times in its second.
  Probe::s_reactions["My probe.frame"] = [&](Probe&) {
    presses += Input::Pressed(Key::Space);
    for (const Touch& touch : Input::Touches()) touches += touch.phase == TouchPhase::kBegan;
  };
  Play(R"(
      stream key Space 10
      wait 60
      until frame >= 100 within 100
      stream touch 50% 50% 20
      wait 1s
      stream off
      wait 1s)");
  EXPECT_EQ(presses, 10);
  EXPECT_EQ(touches, 3);
  // Stopping a stream must also let go of what it was holding.
  EXPECT_FALSE(Input::Held(Key::Space));
  EXPECT_TRUE(Input::Touches().empty());
}

// The game asks a host that failed again only after a while of real time, so a script's wait must give it that time.
TEST_F(ScriptTest, FramesKeepToTheClockWhileAHostIsLeftAlone) {
  bool answered = false;
  // Only a failed answer sets the flag, so a request that succeeded would end in the assertion
  // below.
  SendWebRequest({.address = "https://127.0.0.1:1/"}, [&](const WebAnswer& answer) { answered = !answer.Succeeded(); });
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!answered && std::chrono::steady_clock::now() < give_up) Play("wait 1");
  ASSERT_TRUE(answered);
  ASSERT_TRUE(WebHoldsBack()) << "for at least a quarter of a second";

  const auto start = std::chrono::steady_clock::now();
  // The wait is shorter than the quarter of a second asserted above, so it ends while the host is
  // still left alone. The check allows 5 ms for rounding.
  Play("wait 0.2s");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(195));
}

TEST_F(ScriptTest, AFailingLineIsNamedWithItsFrameAndReason) {
  // The order matters: the first case uses up five frames and the rest none, which is why a later
  // one still reads 5.
  const std::pair<const char*, const char*> cases[] = {
      {"\nuntil frame > 9 within 5", "test.play:2, frame 5: until frame > 9 within 5: it is 5"},
      {"expect store.missing < 3", "it is none"},
      {"jump", "there is no command"},
      {"wait", "expected: wait TIME"},
      {"until frame > 9 within", "expected: until VALUE OP X within TIME"},
      {"until frame > 9 and frame < 3 within 5", "expected: or"},
      {"until frame < 0 or store.missing == 1 within 0", "they are 5 and none"},
      {"if frame == 0", "expected: if VALUE OP X COMMAND"},
      {"if frame >= 0 jump", "there is no command"},
      {"if frame >= 0 if frame >= 0 wait 1", "expected: if VALUE OP X COMMAND"},
      {"wait soon", "not a number"},
      {"key Entre", "there is no key"},
      {"expect frame = 1", "not one of"},
      {"print Probe.nothing", "no described field"},
      {"click Top", "no visible widget"},
      {"stream on", "expected: stream off"},
      {"stream mouse Left 10", "expected: key, pad or touch"},
  };
  for (const auto& [script, reason] : cases) {
    EXPECT_THAT([&] { Play(script); }, testing::ThrowsMessage<ScriptError>(testing::HasSubstr(reason)));
  }
  // The object is activated from within its own frame, and the wait of nine frames must then break
  // off in its first, 5 + 1 = 6.
  Probe::s_reactions["My probe.frame"] = [](Probe& probe) { probe.object->SetActive(true); };
  EXPECT_THAT([&] { Play("wait 9"); }, testing::ThrowsMessage<ScriptError>(testing::HasSubstr("frame 6")));
  TakeErrors();
}

}  // namespace
}  // namespace vantora

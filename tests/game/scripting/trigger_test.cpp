/*
 * Checks when triggers fire: by message count, health, contact, rail position, camera flight and
 * visibility. Most objects come from Pinger, which pairs a trigger with an event that pings the
 * object's own probe, so a firing shows up as the object's name in the journal. Fired reads and
 * empties that journal, which makes each check cover only what happened since the one before. The
 * remaining tests watch whether objects become active, or ask for content problems without running
 * anything.
 */
#include "game/scripting/trigger.h"

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "game/player/camera_movement.h"
#include "game/scripting/level_test.h"
#include "support/probe.h"

namespace vantora {
namespace {

class TriggerTest : public LevelTest {
 protected:
  /// An object whose events ping its probe.
  static std::string Pinger(const std::string& name, const std::string& components, const std::string& rest = "") {
    return fmt::format(R"({{"name": "{}", {} "components": {{"Probe": {{}},
      "EventMessage": {{"send_to_object": ".", "message_string": "OnPing"}}, {}}}}})",
                       name, rest, components);
  }
  static std::string OnRail(const std::string& name, int z, const std::string& components = R"("Trigger": {})") {
    return Pinger(name, components, fmt::format(R"("layer": 19, "position": [0, 0, {}],)", z));
  }
  /// The names of those that have fired since the last call.
  static std::string Fired() { return ReplaceAll(Probe::Journal(".ping"), ".ping", ""); }

  float SecondsUntilFired(const std::string& names) {
    std::string fired;
    // The names are kept inside the condition because reading the journal empties it; a second
    // call to Fired after the wait would find nothing.
    const float seconds = SecondsUntil([&] { return !(fired = Fired()).empty(); });
    EXPECT_EQ(fired, names);
    return seconds;
  }
};

TEST_F(TriggerTest, CountsDecideWhichOccurrencesFire) {
  // A count of 2 lets the first two through, and with "trigger_after_count" a count of 3 lets only
  // the third through. -1 means no limit either way, and 0 means never.
  const std::pair<const char*, const char*> cases[] = {{R"("trigger_count": 2)", "xx.."},
                                                       {R"("trigger_count": 3, "trigger_after_count": true)", "..x."},
                                                       {R"("trigger_count": -1, "trigger_after_count": true)", "xxxx"},
                                                       {R"("trigger_count": 0)", "...."},
                                                       {R"("arcade": false)", "...."},
                                                       {R"("easy_difficulty": false)", "...."},
                                                       {R"("enabled": false)", "...."},
                                                       {R"("trigger_message": "TM_OnSpawn")", "...."}};
  for (const auto& [fields, expected] : cases) {
    const Ref<Object> trigger = Spawn(Pinger("x", fmt::format(R"("TriggerEx": {{{}}})", fields)));
    trigger->Send("OnTriggerDisable");
    trigger->Send("OnTriggerEnterMy");
    trigger->Send("OnTriggerEnable");
    // Collects anything fired while the trigger was disabled. The expected strings have no room
    // for it, so such a firing would make the result too long.
    std::string fired = Fired();
    for (int i = 0; i < 4; ++i) {
      trigger->Send("OnTriggerEnterMy");
      fired += Fired().empty() ? '.' : 'x';
    }
    EXPECT_EQ(fired, expected) << fields;
  }
}

TEST_F(TriggerTest, ALoopRepeatsUntilItsCountIsSpent) {
  Spawn(Pinger("L", R"("TriggerLoop": {"trigger_message": "TM_OnEnable", "trigger_count": 4, "loop_delay": 0.05})"));
  EXPECT_EQ(Fired(), "L");
  // The delay asked for is 0.05, yet the firings come 0.1 apart. The one at the spawn and these
  // three use up the count of 4.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(SecondsUntilFired("L"), 0.1f, 0.02f);
  RunSeconds(1);
  EXPECT_EQ(Fired(), "");
}

TEST_F(TriggerTest, AHealthTriggerRunsAnotherObjectAtItsThreshold) {
  StartLevel(Pinger("Phase", R"("TriggerGizmos": {})") + "," +
             Pinger("Boss", R"("destroyable": {}, "TriggerHealth": {"trigger_message": "TM_OnDamage", "health": 50,
                               "destroyable_ptr": ".", "send_run_event": "Phase"})",
                    R"("position": [0, 0, 100],)"));
  // Damage of 40 is not enough, and 10 more brings the total to the 50 that fires it. Only Phase
  // pings, not Boss, since the run is sent to the other object.
  Named("Boss").Send("OnDamage", 40);
  EXPECT_EQ(Fired(), "");
  Named("Boss").Send("OnDamage", 10);
  EXPECT_EQ(Fired(), "Phase");
}

TEST_F(TriggerTest, ALastingContactFiresAtItsOwnPace) {
  Spawn(Pinger("Zone", R"("BoxCollider": {"trigger": true},
    "TriggerEx": {"trigger_message": "TM_OnTriggerStay", "trigger_count": -1, "on_trigger_layer_mask": [10]})"));
  const Ref<Object> visitor = Spawn(R"({"layer": 9, "components": {"BoxCollider": {}, "Body": {"kinematic": true}}})");
  RunSeconds(2);
  EXPECT_EQ(Fired(), "");
  // The contact has lasted 2 seconds on a layer outside the mask. Changing the layer is enough to
  // fire at once, without a new contact, and then again every second.
  visitor->SetLayer(10);
  EXPECT_LT(SecondsUntilFired("Zone"), 0.1f);
  EXPECT_NEAR(SecondsUntilFired("Zone"), 1, 0.05f);
}

TEST_F(TriggerTest, SeekingBackWithoutADelayDoesNotHangTheFrame) {
  StartLevel(
      OnRail("First", -60, R"("Trigger": {"trigger_count": -1})") + "," +
      OnRail("Back", -50, R"("Trigger": {"trigger_count": -1}, "EventSeekAttack": {"attack_or_trigger": "First"})"));
  // Back seeks to First, which lies before it, and neither has a limit, so firing again in the
  // same frame would never end. Each must fire exactly once.
  EXPECT_EQ(Fired(), "First Back");
}

TEST_F(TriggerTest, DuringACameraFlightOnlyTheLinkersTriggersFire) {
  // The flight covers 200 units in 10 seconds, 20 a second from z = -36. It passes A at 24 after 3
  // seconds and b at 64 after 5, although b is listed first.
  WriteClip("flight", 10, {0, 130, -36}, {0, 130, 164});
  StartLevel(
      R"({"name": "Flight", "components": {"EventCameraAnimation": {"animation_obj": "Rig", "animation_clip": "flight",
    "animation_linker": "Linker"}}}, {"name": "Linker", "components": {"TriggerAnimationLinker": {}}, "children": [)" +
          OnRail("b", 64) + "," + OnRail("A", 24) + "]}," + OnRail("Rail1", 0) + "," + OnRail("Rail2", 50),
      20);
  Named("Flight").Send("OnRunEvent");
  RunSeconds(2.8f);
  SetPaused(true);
  RunFrames(5);
  SetPaused(false);
  EXPECT_NEAR(SecondsUntilFired("A"), 0.25f, 0.05f);
  EXPECT_NEAR(SecondsUntilFired("b"), 2, 0.05f);
  // The rail triggers are held back during the flight and fire together when it ends: 3 + 2 + 4.9
  // is about 10 seconds. The paused frames must not shift any of this.
  EXPECT_NEAR(SecondsUntilFired("Rail1 Rail2"), 4.9f, 0.15f);
}

TEST_F(TriggerTest, AnEndlessRunIsFoundUnlessADelayOrACountBreaksIt) {
  // A runs B and B runs A again through "..". With no delay and no limit that never ends; a delay
  // of 0.5 lets frames pass in between, and a count of 3 stops it.
  const std::tuple<const char*, int, bool> cases[] = {{"0", -1, true}, {"0.5", -1, false}, {"0", 3, false}};
  for (const auto& [delay, count, endless] : cases) {
    const Ref<Object> first =
        Spawn(fmt::format(R"({{"name": "A", "components": {{"EventRun": {{"send_to_object": "B"}}}},
      "children": [{{"name": "B", "components": {{"Trigger": {{"trigger_message": "TM_OnRunTrigger", "trigger_count": {}}},
        "EventRunList": {{"run_events_list": [{{"send_to_object": "..", "delay": {}}}]}}}}}}]}})",
                          count, delay));
    std::vector<std::string> problems;
    first->Components().front()->CheckContent(problems);
    EXPECT_EQ(!problems.empty(), endless) << delay << " " << count;
  }
}

TEST_F(TriggerTest, TheAllInOneTriggerStaggersItsListsAndBlendsSpeedByDistance) {
  StartLevel(R"({"name": "Late", "active": false, "children": [{"name": "Inner", "active": false}]},
    {"name": "All", "components": {"Probe": {}, "triggered_events": {"camera_speed_event": true, "camera_speed": 0,
      "activate_objects": [null, "Late"], "activate_delays": [1, 3], "deactivate_objects": [null],
      "send_message_string": "OnPing", "send_message_objects": [null, "."]}}})",
             20);
  const float start = camera_movement::s_camera_pos.z;
  Named("All").Send("OnTriggerEnterMy");
  // A second cause must not fire it again, or the journal would read "All All". The null entries
  // in the lists are passed over, but each still has its place: Late takes the second delay, 3.
  Named("All").Send("OnDestroyMy");
  EXPECT_EQ(Fired(), "All");
  EXPECT_NEAR(SecondsUntil([] { return Named("Late/Inner").IsActive(); }), 3, 0.05f);
  EXPECT_EQ(camera_movement::s_speed, 0);
  // Slowing evenly from 20 to 0 over 10 units takes 1 second, so the camera has long stopped when
  // Late comes on at 3.
  EXPECT_NEAR(camera_movement::s_camera_pos.z - start, 10, 0.1f);
}

TEST_F(TriggerTest, AMarkerKeepsItsObjectOnWhileItIsInView) {
  StartLevel(R"({"name": "Shown"}, {"name": "Marker", "position": [0, 0, 2000],
                "components": {"MeshRenderer": {}, "TriggerOnWillRender": {"activate_obj": "Shown"}}})");
  const Ref<Mesh> mesh = Resources::Make<Mesh>("Dot");
  mesh->vertices.resize(4);
  mesh->CloseQuad();
  mesh->Commit();
  Named<MeshRenderer>("Marker").SetMesh(mesh);
  RunFrames();
  EXPECT_FALSE(Named("Shown").IsActive());

  Named("Marker").SetPosition({0, 0, 100});
  RunFrames();
  const auto is_hidden = [] { return !Named("Shown").IsActive(); };
  // Infinity is the wanted result here: Shown comes on and is not hidden once in 5 seconds. Out of
  // view again, it goes off about 1 second later rather than at once.
  EXPECT_EQ(SecondsUntil(is_hidden, 5), kInfinity);
  Named("Marker").SetPosition({0, 0, 2000});
  EXPECT_NEAR(SecondsUntil(is_hidden), 1, 0.1f);
}

}  // namespace
}  // namespace vantora

/*
 * Bakes a level with a timeline and reads back the triggers in its scene and the animation clips
 * that they play. `BakeTimeline` has to succeed before `Triggers` and `PositionKeys` are used,
 * since both parse its outputs.
 */
#include <nlohmann/json.hpp>

#include "bake_test.h"

namespace vantora::bake {
namespace {

using nlohmann::json;

class TimelineTest : public BakeTest {
 protected:
  BakeResult BakeTimeline(const std::string& entries) {
    m_content.Write("levels/Vale_Part_2.json", R"({"length": 100, "width": 256, "texels": 0.25,
        "roads": {"name": "lane", "path": [[-50, -100], [-50, 600]]}, "timeline": [)" +
                                                   entries + "]}");
    return Bake();
  }

  // Gives a null value, whose size is 0, when the scene has no Timeline object.
  json Triggers() const {
    const json scene = json::parse(ReadBytes(Output("scenes/Vale_Part_2.json")));
    for (const json& object : scene["objects"]) {
      if (object["name"] == "Timeline") return object["children"];
    }
    return {};
  }

  static const json& Attack(const json& wave) { return wave["components"]["attack_spline"]; }
  /// Each is [time, x, y, z].
  json PositionKeys(const json& wave) const {
    const std::string clip = Attack(wave)["anim_clip"];
    return json::parse(ReadBytes(Output("clips/" + clip + ".json")))["tracks"][0]["keys"];
  }
};

// One entry becomes two triggers, one for each screen orientation, and the third is the start of
// the level's part. Mirroring turns the last x of -30 into 30 upright; the wide screen gets a path
// that reaches past 45 and an earlier first shot.
TEST_F(TimelineTest, AWaveKeepsUpWithTheRailAndHoldsFireUntilEachScreenShowsIt) {
  ASSERT_THAT(
      BakeTimeline(R"({"at": 2, "enemy": "plane", "mirror": "yes", "path": [[-200, 100], [-30, 100, 5]]})").errors,
      testing::IsEmpty());
  const json triggers = Triggers();
  ASSERT_EQ(triggers.size(), 3);
  const json &upright = triggers[0], &wide = triggers[1];
  EXPECT_EQ(upright["components"]["ObjectActivationFilter"]["filter"], "Screen_Portrait");
  EXPECT_EQ(wide["components"]["ObjectActivationFilter"]["filter"], "Screen_Landscape");
  EXPECT_EQ(PositionKeys(upright).back(), json({5, 30, 0, 200}));
  EXPECT_GT(PositionKeys(wide).back()[1], 45);
  EXPECT_GT(Attack(upright)["shoot_delay"], 4.2);
  EXPECT_LT(Attack(wide)["shoot_delay"], Attack(upright)["shoot_delay"]);
  EXPECT_EQ(triggers[2]["name"], "level_part_2_start");
  EXPECT_LT(triggers[2]["position"][2], upright["position"][2]);
}

// The stretch from 400 to 200 is 200 long, which at speed 20 takes 10 seconds.
TEST_F(TimelineTest, AVehicleDrivesItsStretchOfRoadWhereverItsTriggerStands) {
  ASSERT_THAT(
      BakeTimeline(R"({"at": 9, "enemy": "tank", "road": "lane", "stretch": [[0, 400], [0, 200]], "speed": 20})")
          .errors,
      testing::IsEmpty());
  const json wave = Triggers()[0];
  const json end = PositionKeys(wave).back();
  EXPECT_NEAR(end[0], 10, 0.5);
  EXPECT_NEAR(end[1], -50, 0.5);
  // The keys are relative to their parents, so the place in the level is the sum of the trigger's
  // z, its child's z and the key's.
  EXPECT_NEAR(double(wave["position"][2]) + double(wave["children"][0]["position"][2]) + double(end[3]), 200, 5);
}

TEST_F(TimelineTest, RefusesWhatCannotBeFlown) {
  // In turn: an unknown path, a path whose two points coincide, an unknown road, and stations with
  // two points and then one.
  for (const std::string keys : {R"("path": "nowhere")", R"("path": [[0, 9], [0, 9]])", R"("road": "motorway")",
                                 R"("stations": [[[0, 9], [9, 9]], [[0, 50]]])"}) {
    EXPECT_THAT(BakeTimeline(R"({"at": 1, "enemy": "plane", )" + keys + "}").errors, testing::SizeIs(1)) << keys;
  }
}

}  // namespace
}  // namespace vantora::bake

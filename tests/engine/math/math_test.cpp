/*
 * Pins the conventions that callers of the maths rely on, with values that can be worked out by
 * hand. The rotation tests fix the handedness, the order of the turns and what degenerate
 * directions give. The scalar, plane, curve and random tests fix the results at the edges: huge
 * numbers, NaN, a step of zero and the ends of a range.
 */
#include "engine/math/curve.h"
#include "engine/math/geometry.h"
#include "engine/math/random.h"
#include "support/near.h"

namespace vantora {
namespace {

TEST(Rotation, IsLeftHandedWithPositivePitchLookingDown) {
  EXPECT_TRUE(Near(FromEuler(90, 0, 0) * kForward, -kUp));
  EXPECT_TRUE(Near(FromEuler(0, 90, 0) * kForward, kRight));
  EXPECT_TRUE(Near(FromEuler(0, 0, 90) * kRight, kUp));
  // Roll takes right to up, pitch takes up to forward, and yaw takes forward back to right.
  EXPECT_TRUE(Near(FromEuler(90, 90, 90) * kRight, kRight)) << "roll, then pitch, then yaw";
}

TEST(Rotation, EulerAnglesReadBackWithThePitchNearestLevel) {
  // Negative angles come back a full turn higher, so -25 reads as 335. At pitch 90, yaw and roll
  // turn about the same axis: only 50 - 20 = 30 is left, and yaw gets it.
  const std::pair<Vec3, Vec3> cases[] = {{{10, 20, 30}, {10, 20, 30}},
                                         {{-25, -90, -50}, {335, 270, 310}},
                                         {{120, 0, 0}, {60, 180, 180}},
                                         {{90, 50, 20}, {90, 30, 0}}};
  for (const auto& [given, read] : cases) EXPECT_TRUE(Near(ToEuler(FromEuler(given)), read, 0.05f));
}

TEST(Rotation, SurvivesZeroOppositeAndVerticalDirections) {
  for (const Vec3 direction : {kUp, -kUp, -kForward, Normalized(Vec3(1, 2, -3))}) {
    EXPECT_TRUE(Near(LookRotation(direction) * kForward, direction));
    EXPECT_TRUE(Near(FromToRotation(-direction, direction) * -direction, direction));
    EXPECT_NEAR(Angle(Slerp(direction, -direction * 3.f, 0.5f), direction), 90, 0.01);
  }
  EXPECT_EQ(LookRotation(kZero), kNoRotation);
  EXPECT_TRUE(Near(Slerp(kZero, kUp, 0.5f), kUp * 0.5f));
}

TEST(Scalar, SmoothDampArrivesWithoutOvershootAndRestsAtStepZero) {
  float value = 0, velocity = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // Every other step is 0, where a division by the step could give NaN, and the comparison below
    // fails on NaN.
    value = SmoothDamp(value, 10, velocity, 0.3f, kInfinity, frame % 2 ? 1.f / 60 : 0);
    ASSERT_LE(value, 10);
  }
  EXPECT_NEAR(value, 10, 1e-3);
}

TEST(Scalar, RealsBecomeIntegersSafely) {
  EXPECT_EQ(ToInt(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(ToInt<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(ToInt(std::nan("")), 0);
  EXPECT_EQ(ToInt(-2.9), -2);
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
}

TEST(Geometry, RayMeetsPlaneFromEitherSideAndReportsWhatLiesBehind) {
  const Plane plane(-kUp, {0, 5, 0});
  float distance = 0;
  EXPECT_TRUE(plane.Cast({kZero, kUp}, distance) && distance == 5);
  EXPECT_TRUE(plane.Cast({{0, 7, 0}, -kUp}, distance) && distance == 2);
  EXPECT_TRUE(!plane.Cast({kZero, -kUp}, distance) && distance == -5);
  EXPECT_FALSE(plane.Cast({kZero, kRight}, distance));
}

TEST(Curve, RunsStraightBetweenPointsAndClamps) {
  // The slopes are 4 and -6, so 1.5 gives 0.5 * 4 = 2 and 3.25 gives 8 - 1.5 = 6.5.
  const Curve curve = Curve::Through({{1, 0}, {3, 8}, {4, 2}});
  for (const auto [time, value] : {std::pair{0.f, 0.f}, {1.5f, 2.f}, {3.25f, 6.5f}, {9.f, 2.f}}) {
    EXPECT_NEAR(curve.Evaluate(time), value, 1e-5) << time;
  }
}

TEST(Random, IntegerRangeExcludesItsTop) {
  RandomSource source;
  std::map<int, int> counts;
  for (int i = 0; i < 300; ++i) ++counts[source.Int(-1, 2)];
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts.rbegin()->first, 1);
}

}  // namespace
}  // namespace vantora

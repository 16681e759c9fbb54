/*
 * Measures the straight distance between two points, so the tolerance covers the three axes
 * together; a NaN distance fails, since comparing it yields false.
 */
#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/math/vector.h"

namespace vantora {

/// For `EXPECT_TRUE(Near(position, {1, 2, 3}))`.
inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << fmt::format("({}, {}, {}) is not ({}, {}, {})", actual.x, actual.y, actual.z,
                                                    expected.x, expected.y, expected.z);
}

}  // namespace vantora

/*
 * Compares vectors one component at a time, so a failure shows which one differs; eps is an
 * absolute tolerance, not scaled to the values.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace engine::testing {

// Component-wise closeness of vectors.
inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

inline void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace engine::testing

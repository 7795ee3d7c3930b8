/*
 * Pins the vector helpers to small values that can be checked by hand. Rotation runs from a named
 * table, one test per row. The setters, products, distance and component-wise helpers are checked
 * directly in two plain tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/physics/Vector2Extensions.h"
#include "game/physics/Vector3Extensions.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

struct RotationCase {
  std::string name;
  Vector2 v;
  float degrees;
};

class Vector2Rotation : public ::testing::TestWithParam<RotationCase> {};

// The angle is that of the negated vector, counter-clockwise from +x: up {0, 1} becomes {0, -1},
// which is 270.
TEST_P(Vector2Rotation, IsTheAngleOfTheOppositeVector) {
  EXPECT_NEAR(Vector2Extensions::Rotation(GetParam().v), GetParam().degrees, 1e-4f);
}

// Left negates to {1, 0}, and the table expects 360 there, not 0, so code that wraps the result to
// zero fails this row.
INSTANTIATE_TEST_SUITE_P(Table, Vector2Rotation,
                         ::testing::Values(RotationCase{"Right", {1, 0}, 180},
                                           RotationCase{"Up", {0, 1}, 270},
                                           RotationCase{"Left", {-1, 0}, 360},
                                           RotationCase{"Down", {0, -1}, 90},
                                           RotationCase{"DownLeft", {-1, -1}, 45}),
                         [](const auto& info) { return info.param.name; });

TEST(Vector2Extensions, SettersCrossAndDistance) {
  EXPECT_EQ(Vector2Extensions::SetX({1, 2}, 5), (Vector2{5, 2}));
  EXPECT_EQ(Vector2Extensions::SetY({1, 2}, 5), (Vector2{1, 5}));
  EXPECT_FLOAT_EQ(Vector2Extensions::Cross({1, 0}, {0, 1}), 1);
  // Swapping the operands flips the sign: 0 * 0 - 1 * 1 = -1.
  EXPECT_FLOAT_EQ(Vector2Extensions::Cross({0, 1}, {1, 0}), -1);
  // The differences are 3 and 4, so 9 + 16 = 25 with no square root taken.
  EXPECT_FLOAT_EQ(Vector2Extensions::SqrDistance({1, 1}, {4, 5}), 25);
}

TEST(Vector3Extensions, SettersAbsAndDivide) {
  EXPECT_EQ(Vector3Extensions::SetX({1, 2, 3}, 9), (Vector3{9, 2, 3}));
  EXPECT_EQ(Vector3Extensions::SetY({1, 2, 3}, 9), (Vector3{1, 9, 3}));
  EXPECT_EQ(Vector3Extensions::SetZ({1, 2, 3}, 9), (Vector3{1, 2, 9}));
  EXPECT_EQ(Vector3Extensions::Abs({-1, 2, -3}), (Vector3{1, 2, 3}));
  // Divides component by component: 6 / 3, -8 / 2 and 1 / 4.
  EXPECT_EQ(Vector3Extensions::Divide({6, -8, 1}, {3, 2, 4}), (Vector3{2, -4, 0.25f}));
}

}  // namespace
}  // namespace game

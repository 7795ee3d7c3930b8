/*
 * Tests the Vector2 and Vector3 helpers: angles, single-component setters, products, distances,
 * and random points inside a box collider. The arithmetic is checked against small values worked
 * out by hand, while the random points are checked by bounds and by how far they spread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/World.h"
#include "engine/math/Vector2Extensions.h"
#include "engine/math/Vector3Extensions.h"
#include "engine/math/GameRandom.h"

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

// The result is the direction of -v in degrees. For DownLeft (-1, -1) the opposite is (1, 1), at
// 45. Left expects 360 and not 0, so a caller must not assume the result stays below 360.
TEST_P(Vector2Rotation, IsTheAngleOfTheOppositeVector) {
  EXPECT_NEAR(Vector2Extensions::Rotation(GetParam().v), GetParam().degrees, 1e-4f);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// free of spaces.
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
  // The cross product is x1 * y2 - y1 * x2: positive when the second vector lies counterclockwise
  // of the first, and negated when the two are swapped.
  EXPECT_FLOAT_EQ(Vector2Extensions::Cross({1, 0}, {0, 1}), 1);
  EXPECT_FLOAT_EQ(Vector2Extensions::Cross({0, 1}, {1, 0}), -1);
  EXPECT_FLOAT_EQ(Vector2Extensions::SqrDistance({1, 1}, {4, 5}), 25);
}

TEST(Vector3Extensions, SettersAbsAndDivide) {
  EXPECT_EQ(Vector3Extensions::SetX({1, 2, 3}, 9), (Vector3{9, 2, 3}));
  EXPECT_EQ(Vector3Extensions::SetY({1, 2, 3}, 9), (Vector3{1, 9, 3}));
  EXPECT_EQ(Vector3Extensions::SetZ({1, 2, 3}, 9), (Vector3{1, 2, 9}));
  EXPECT_EQ(Vector3Extensions::Abs({-1, 2, -3}), (Vector3{1, 2, 3}));
  EXPECT_EQ(Vector3Extensions::Divide({6, -8, 1}, {3, 2, 4}), (Vector3{2, -4, 0.25f}));
}

// A local type with nothing but integer members, so the helper has to work on any type that offers
// x and y.
struct Cell {
  int x, y;
};
struct Voxel {
  int x, y, z;
};

TEST(Vector2Extensions, ManhattanDistanceOfIntegerVectorsChecksOverflow) {
  // |1 + 3| + |-2 - 4| = 4 + 6 = 10.
  EXPECT_EQ(Vector2Extensions::ManhattanDistance(Cell{1, -2}, Cell{-3, 4}), 10);
  EXPECT_EQ(Vector2Extensions::ManhattanDistance(Cell{INT_MAX, 0}, Cell{0, 0}), INT_MAX);
  // Here each difference fits in an int but the sum INT_MAX + 1 does not. In the next case the
  // difference INT_MIN - 1 already overflows.
  EXPECT_THROW(Vector2Extensions::ManhattanDistance(Cell{INT_MAX, 1}, Cell{0, 0}),
               std::overflow_error);
  EXPECT_THROW(Vector2Extensions::ManhattanDistance(Cell{INT_MIN, 0}, Cell{1, 0}),
               std::overflow_error);
}

TEST(Vector3Extensions, AreaOfAnIntegerVector) {
  // The result is the product of all three components, 2 * 3 * 4.
  EXPECT_EQ(Vector3Extensions::Area(Voxel{2, 3, 4}), 24);
}

TEST(Vector3Extensions, RandomPointInColliderStaysInsideTheTransformedBox) {
  GameRandom::Seed(4);
  engine::World world;
  engine::GameObject* object = world.CreateGameObject("box");
  object->transform()->setPosition({10, 5, 0});
  object->transform()->setLocalEulerAngles({0, 0, 90});
  auto* box = object->AddComponent<engine::BoxCollider2D>();
  box->setSize({4, 2});
  // Both start beyond the possible x range of 9 to 11, so the first point replaces them.
  float minX = 100, maxX = -100;
  for (int i = 0; i < 500; ++i) {
    const Vector3 p = Vector3Extensions::GetRandomPointInCollider(*box);
    // Turned a quarter turn, the 4 x 2 box spans 2 in x and 4 in y around (10, 5).
    ASSERT_LE(std::fabs(p.x - 10), 1.0001f);
    ASSERT_LE(std::fabs(p.y - 5), 2.0001f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  // Some points must land in the outer tenth at either end; a helper that kept returning the
  // center would pass the bounds above but fail here.
  EXPECT_LT(minX, 9.2f);
  EXPECT_GT(maxX, 10.8f);
}

}  // namespace
}  // namespace game

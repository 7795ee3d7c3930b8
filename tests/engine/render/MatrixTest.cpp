/*
 * Checks matrices against results known by other means: quaternion arithmetic, the clip range and
 * a transform's own world position. Points go through the matrix and are compared within a
 * tolerance, since rotations and inverses round.
 */
#include <gtest/gtest.h>

#include "engine/math/ExpectNear.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(MatrixTest, TrsInverseAndRotationAgreeWithQuaternions) {
  Quaternion q = Quaternion::Euler(20, -35, 70);
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 0.5f, 3});
  Vector3 p{0.3f, -1.2f, 4};
  // The expected value spells out the order TRS must follow: scale first, then rotate, then
  // translate.
  ExpectNear(m.MultiplyPoint3x4(p), Vector3{1, 2, 3} + q * Vector3::Scale({2, 0.5f, 3}, p));
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  ExpectNear(Matrix4x4::Rotate(q).MultiplyVector(p), q * p);
  EXPECT_NEAR((m * m.inverse())(2, 2), 1, 1e-5f);
  // A zero scale flattens space and has no inverse; identity is the agreed answer.
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::identity());
}

TEST(MatrixTest, PerspectiveMapsNearAndFarToTheClipRange) {
  Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 1}).z, -1, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
  // At 90 degrees the half width of the view equals the depth, so x = 2 at depth 2 lands on the
  // edge, 1.
  ExpectNear(p.MultiplyPoint({2, 2, 2}), {1, 1, p.MultiplyPoint({0, 0, 2}).z});
}

TEST(MatrixTest, LocalToWorldIncludesParentsScaleAndRotation) {
  World world;
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform()->setLocalScale({2, 1, 1});
  parent->transform()->setLocalEulerAngles({0, 0, 90});
  GameObject* child = world.CreateGameObject("Child", parent->transform());
  child->transform()->setLocalPosition({1, 0, 0});
  ExpectNear(LocalToWorldMatrix(child->transform()).MultiplyPoint3x4({}),
             child->transform()->position());
  // The parent doubles x, turning (1, 0, 0) into (2, 0, 0), and its quarter turn about z then
  // gives (0, 2, 0).
  ExpectNear(LocalToWorldMatrix(child->transform()).MultiplyPoint3x4({}), {0, 2, 0});
}

}  // namespace
}  // namespace engine

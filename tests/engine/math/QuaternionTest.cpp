#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/ExpectNear.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(QuaternionTest, PositiveZRotationTurnsCounterClockwise) {
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // z first moves x onto y; x then tips y onto z; y leaves z's image in the x-z plane.
  Vector3 v = Quaternion::Euler(90, 90, 90) * Vector3{1, 0, 0};
  Vector3 expected =
      Quaternion::Euler(0, 90, 0) *
      (Quaternion::Euler(90, 0, 0) * (Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}));
  ExpectNear(v, expected);
}

// The physics step writes every body through the turn-about-z shortcut; it must give the very
// floats of the three-factor product, or bodies would drift from what they did before.
TEST(QuaternionTest, EulerAboutZAloneIsBitForBitTheThreeFactorProduct) {
  const float angles[] = {0.f, -0.f, 1e-7f, 37.5f, -90.f, 179.99f, 180.f, -250.f, 721.3f};
  for (float z : angles) {
    const Quaternion shortcut = Quaternion::Euler(0, 0, z);
    const Quaternion full = Quaternion::AngleAxis(0, {0, 1, 0}) *
                            Quaternion::AngleAxis(0, {1, 0, 0}) *
                            Quaternion::AngleAxis(z, {0, 0, 1});
    EXPECT_EQ(std::memcmp(&shortcut, &full, sizeof shortcut), 0) << z;
  }
  // A negative zero about x is not the identity bit for bit; it takes the full product.
  const Quaternion negativeZero = Quaternion::Euler(-0.f, 0, 30);
  const Quaternion full = Quaternion::AngleAxis(0, {0, 1, 0}) *
                          Quaternion::AngleAxis(-0.f, {1, 0, 0}) *
                          Quaternion::AngleAxis(30, {0, 0, 1});
  EXPECT_EQ(std::memcmp(&negativeZero, &full, sizeof full), 0);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {15, 0, 0}, {0, 0, 250}, {10, 20, 30}, {300, 45, 120}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(QuaternionTest, LookRotationTurnsZOntoForwardAndKeepsUpright) {
  const Vector3 forwards[] = {
      {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0.3f, -0.5f, -2}, {-1, 0.2f, 0.1f}};
  for (Vector3 forward : forwards) {
    Quaternion q = Quaternion::LookRotation(forward);
    ExpectNear(q * Vector3{0, 0, 1}, forward.normalized());
    EXPECT_NEAR((q * Vector3{1, 0, 0}).y, 0.f, 1e-4f) << "no roll";
    EXPECT_GT((q * Vector3{0, 1, 0}).y, 0.f);
  }
  // Straight up: still a proper rotation.
  ExpectNear(Quaternion::LookRotation({0, 3, 0}) * Vector3{0, 0, 1}, {0, 1, 0});
}

}  // namespace
}  // namespace engine

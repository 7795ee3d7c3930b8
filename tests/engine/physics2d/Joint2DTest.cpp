/*
 * Tests the hinge, distance and spring joints by hanging small balls from the world or from
 * kinematic bodies, which gravity does not move. After a number of steps the ball's position shows
 * whether the joint held, and joint() shows whether an underlying joint exists at that moment. The
 * tests also cover how connected anchors and distances are derived, and what happens when a joint
 * is disabled or its connected body is missing or destroyed.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace engine::testing {
namespace {

using Joint2DTest = PhysicsFixture;

TEST_F(Joint2DTest, HingeWithoutConnectedBodyPinsToTheWorld) {
  GameObject* ball = Ball({1, 0}, 0.1f);
  auto* hinge = ball->AddComponent<HingeJoint2D>();
  // In the ball's own space, so with the ball at (1, 0) the pivot falls on the world origin.
  hinge->setAnchor({-1, 0});
  // The connected anchor follows the anchor into world space.
  EXPECT_NEAR(hinge->connectedAnchor().x, 0, 1e-5f);
  EXPECT_NEAR(hinge->connectedAnchor().y, 0, 1e-5f);
  Steps(100);
  // A pendulum of length 1 about the origin.
  EXPECT_NEAR(ball->transform()->position().magnitude(), 1, 0.01f);
  // The ball began level with the pivot, so being lower shows that it swings and is not frozen in
  // place.
  EXPECT_LT(ball->transform()->position().y, -0.1f);
}

TEST_F(Joint2DTest, HingeAutoConfiguresTheConnectedAnchorInTheOtherBodysSpace) {
  GameObject* anchor = Ball({0, 0}, 0.1f, RigidbodyType2D::Kinematic);
  // Turned before connecting, because the connected anchor is worked out from the pose the body
  // has then.
  anchor->transform()->setEulerAngles({0, 0, 90});
  GameObject* ball = Ball({0, -1}, 0.1f);
  auto* hinge = ball->AddComponent<HingeJoint2D>();
  hinge->setConnectedBody(anchor->GetComponent<Rigidbody2D>());
  // (0, -1) in a frame turned 90 degrees is (-1, 0).
  EXPECT_NEAR(hinge->connectedAnchor().x, -1, 1e-5f);
  EXPECT_NEAR(hinge->connectedAnchor().y, 0, 1e-5f);
  Steps(50);
  // The ball hangs straight below the pivot from the start, so it should hardly move.
  EXPECT_NEAR(ball->transform()->position().y, -1, 1e-3f);
}

TEST_F(Joint2DTest, ManualConnectedAnchorIsKept) {
  GameObject* anchor = Ball({0, 0}, 0.1f, RigidbodyType2D::Kinematic);
  GameObject* ball = Ball({0, -1}, 0.1f);
  auto* hinge = ball->AddComponent<HingeJoint2D>();
  // With automatic configuration on, connecting would put the anchor at the ball's present place,
  // (0, -1). Off, the anchor set below stays, and the ball is drawn from y = -1 to -2.
  hinge->setAutoConfigureConnectedAnchor(false);
  hinge->setConnectedBody(anchor->GetComponent<Rigidbody2D>());
  hinge->setConnectedAnchor({0, -2});
  Steps(100);
  EXPECT_NEAR(ball->transform()->position().y, -2, 0.02f);
}

TEST_F(Joint2DTest, AJointGoesAwayWithItsConnectedBody) {
  GameObject* anchor = Ball({0, 0}, 0.1f, RigidbodyType2D::Kinematic);
  GameObject* ball = Ball({0, -1}, 0.1f);
  auto* hinge = ball->AddComponent<HingeJoint2D>();
  hinge->setConnectedBody(anchor->GetComponent<Rigidbody2D>());
  Steps(10);
  EXPECT_NEAR(ball->transform()->position().y, -1, 1e-3f);
  world.DestroyImmediate(anchor);
  // The joint is gone as soon as the body is, before another step runs.
  EXPECT_EQ(hinge->joint(), nullptr);
  Steps(50);
  // Free fall, not pinned to the world in the anchor's place.
  EXPECT_LT(ball->transform()->position().y, -4);
  // A hinge with no connected body normally pins to the world, so this checks that losing the body
  // does not turn into such a pin.
  EXPECT_EQ(hinge->joint(), nullptr);
}

TEST_F(Joint2DTest, DisablingTheJointFreesTheBody) {
  GameObject* ball = Ball({0, 0}, 0.1f);
  auto* hinge = ball->AddComponent<HingeJoint2D>();
  // With no anchor set, the hinge holds the ball's center where it is, so the ball does not fall.
  Steps(10);
  EXPECT_NEAR(ball->transform()->position().y, 0, 1e-3f);
  hinge->setEnabled(false);
  Steps(10);
  EXPECT_LT(ball->transform()->position().y, -0.1f);
  EXPECT_EQ(hinge->joint(), nullptr);
}

TEST_F(Joint2DTest, ConnectedBodyMadeLaterIsJoinedBeforeTheNextStep) {
  GameObject* ball = Ball({0, -1}, 0.1f);
  GameObject* anchor = world.CreateGameObject("Anchor");
  anchor->SetActive(false);
  auto* anchorBody = anchor->AddComponent<Rigidbody2D>();
  anchorBody->setBodyType(RigidbodyType2D::Kinematic);
  auto* hinge = ball->AddComponent<HingeJoint2D>();
  hinge->setConnectedBody(anchorBody);
  // While the other object is inactive the joint cannot be made; the hinge keeps the connection
  // and makes the joint later.
  EXPECT_EQ(hinge->joint(), nullptr);
  anchor->SetActive(true);
  // No step has run until now, so the ball is still at y = -1 when the joint takes hold.
  Steps(20);
  ASSERT_NE(hinge->joint(), nullptr);
  EXPECT_NEAR(ball->transform()->position().y, -1, 1e-3f);
}

TEST_F(Joint2DTest, DistanceJointKeepsTheDistanceOrOnlyCapsIt) {
  GameObject* anchor = Ball({0, 0}, 0.1f, RigidbodyType2D::Kinematic);
  GameObject* rigid = Ball({1, 0}, 0.1f);
  auto* rod = rigid->AddComponent<DistanceJoint2D>();
  rod->setConnectedBody(anchor->GetComponent<Rigidbody2D>());
  // Connecting leaves the distance equal to the gap between the two bodies, here 1.
  EXPECT_NEAR(rod->distance(), 1, 1e-5f);

  GameObject* slack = Ball({3, -0.5f}, 0.1f);
  GameObject* slackAnchor = Ball({3, 0}, 0.1f, RigidbodyType2D::Kinematic);
  auto* rope = slack->AddComponent<DistanceJoint2D>();
  rope->setMaxDistanceOnly(true);
  rope->setConnectedBody(slackAnchor->GetComponent<Rigidbody2D>());
  // The ball starts 0.5 below its anchor, inside the cap of 2, so it falls freely and is caught at
  // y = -2.
  rope->setDistance(2);
  Steps(100);
  EXPECT_NEAR((rigid->transform()->position() - anchor->transform()->position()).magnitude(), 1,
              0.01f);
  EXPECT_NEAR(slack->transform()->position().y, -2, 0.02f);
}

TEST_F(Joint2DTest, SpringJointPullsTowardItsDistance) {
  GameObject* anchor = Ball({0, 0}, 0.1f, RigidbodyType2D::Kinematic);
  GameObject* weight = Ball({0, -0.5f}, 0.1f);
  // Without gravity the spring has no load to stretch it, so it settles at its set distance.
  weight->GetComponent<Rigidbody2D>()->setGravityScale(0);
  auto* spring = weight->AddComponent<SpringJoint2D>();
  spring->setFrequency(2);
  // A ratio of 1 is critical damping: the weight settles without swinging past again and again.
  spring->setDampingRatio(1);
  spring->setConnectedBody(anchor->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(spring->distance(), 0.5f, 1e-5f);
  // Set after connecting, so that it replaces the measured gap of 0.5 and the spring pushes the
  // weight out to 1.
  spring->setDistance(1);
  Steps(150);
  EXPECT_NEAR(weight->transform()->position().y, -1, 0.02f);
}

}  // namespace
}  // namespace engine::testing

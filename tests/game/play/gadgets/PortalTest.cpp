/*
 * Checks that a portal moves a ball to its partner and turns the velocity by the angle between the
 * two. For a short time afterwards the exit treats the ball as leaving and refuses to send it
 * back, or the ball could bounce between the pair. A ball tied to a rope is not moved.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/Ball.h"
#include "game/play/PlayWorld.h"
#include "game/play/gadgets/Portal.h"

namespace game {
namespace {

class PortalTest : public ::testing::Test {
 protected:
  // A pair: `a` at the origin, `b` at (2, 0) turned by `turn` degrees.
  void Pair(float turn) {
    a = play.Spawn("templates/portal.json", {0, 0})->GetComponent<Portal>();
    engine::GameObject* other = play.Spawn("templates/portal_orange.json", {2, 0});
    other->transform()->setLocalEulerAngles({0, 0, turn});
    b = other->GetComponent<Portal>();
    a->outPortal = b;
    b->outPortal = a;
  }
  PlayWorld play;
  Portal* a = nullptr;
  Portal* b = nullptr;
};

TEST(PortalPairTest, ABallLeavesTheOtherPortalTurnedByTheirDifference) {
  struct Case {
    float turn;
    engine::Vector2 velocityOut;
  };
  // The ball enters with (0, -3). A partner turned by 90 degrees sends it out with (3, 0), one
  // turned by 180 degrees with (0, 3).
  for (const Case& c : {Case{0, {0, -1}}, Case{90, {1, 0}}, Case{180, {0, 1}}}) {
    SCOPED_TRACE(c.turn);
    PlayWorld fresh;
    Portal* in = fresh.Spawn("templates/portal.json", {0, 0})->GetComponent<Portal>();
    engine::GameObject* outObject = fresh.Spawn("templates/portal_orange.json", {2, 0});
    outObject->transform()->setLocalEulerAngles({0, 0, c.turn});
    Portal* out = outObject->GetComponent<Portal>();
    in->outPortal = out;
    engine::Rigidbody2D* ball = fresh.Ball({0, 0.7f});
    ball->setGravityScale(0);
    ball->setVelocity({0, -3});
    fresh.Frames(20);
    const engine::Vector2 v = ball->velocity();
    EXPECT_NEAR(v.x, c.velocityOut.x * 3, 0.05f);
    EXPECT_NEAR(v.y, c.velocityOut.y * 3, 0.05f);
    // Out beyond the ring, along the new direction.
    const engine::Vector2 fromOut = ball->position() - engine::Vector2(2, 0);
    // The dot product with the unit direction gives the distance travelled out of the ring along
    // it.
    EXPECT_GT(fromOut.x * c.velocityOut.x + fromOut.y * c.velocityOut.y, 0.6f);
  }
}

TEST_F(PortalTest, ABallJustSentOutIsNotSentBackWithinTheGuardTime) {
  Pair(180);
  // The ball starts far from both portals, so the first transfer comes from the direct call and
  // not from touching a ring.
  Ball* ball = play.Ball({5, 5})->GetComponent<Ball>();
  ball->rb->setGravityScale(0);
  ASSERT_TRUE(a->Teleport(*ball));
  EXPECT_TRUE(b->IsLeaving(*ball));
  EXPECT_FALSE(b->Teleport(*ball));
  play.Frames(15);  // 0.25 s
  EXPECT_FALSE(b->IsLeaving(*ball));
  EXPECT_TRUE(b->Teleport(*ball));
}

TEST_F(PortalTest, ABallOnARopeIsLeftAlone) {
  Pair(0);
  engine::Rigidbody2D* ball = play.Ball({0, 0.6f});
  play.MakeRope(play.Anchor({0, 2}), ball);
  play.Frames(40);
  // The partner stands at x = 2, so a ball still below 1 has not been sent there.
  EXPECT_LT(ball->position().x, 1.f);
}

}  // namespace
}  // namespace game

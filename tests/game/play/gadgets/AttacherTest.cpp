/*
 * Checks the rings that tie a rope to a ball inside them. A ring that has tied a ball is marked as
 * triggered and ignores other balls. The repeating kind is ready again about a second after its
 * rope is cut, but stays spent if the rope goes without a cut. The balls have no gravity, so they
 * stay in the ring while frames run.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/Ball.h"
#include "game/play/Link.h"
#include "game/play/PlayWorld.h"
#include "game/play/Rope.h"
#include "game/play/gadgets/RepeatAutoRopeAttacher.h"

namespace game {
namespace {

class AttacherTest : public ::testing::Test {
 protected:
  // A ball that floats where it is put, so it can wait inside a ring.
  engine::Rigidbody2D* FloatingBall(engine::Vector2 at) {
    engine::Rigidbody2D* ball = play.Ball(at);
    ball->setGravityScale(0);
    return ball;
  }
  // Null means that the ball has no rope, which the tests read as the ring having left it alone.
  static Rope* RopeOf(engine::Rigidbody2D* ball) {
    const auto& ropes = ball->GetComponent<Ball>()->attachedRopes;
    return ropes.empty() ? nullptr : ropes.front().get();
  }

  PlayWorld play;
};

TEST_F(AttacherTest, TwoBallsEnteringInOneStepOnlyTheFirstIsTied) {
  auto* ring = play.Spawn("templates/attacher.json", {0, 0})->GetComponent<AutoRopeAttacher>();
  engine::Rigidbody2D* first = FloatingBall({-0.2f, 0});
  engine::Rigidbody2D* second = FloatingBall({0.2f, 0});
  play.Frames(3);
  EXPECT_TRUE(ring->triggered);
  // Which ball wins is left open; only the sum must be 1.
  EXPECT_EQ(static_cast<int>(first->GetComponent<Ball>()->attachedRopes.size()) +
                static_cast<int>(second->GetComponent<Ball>()->attachedRopes.size()),
            1);
  EXPECT_EQ(play.Played("attachRope"), 1);
}

TEST_F(AttacherTest, TheRopeRunsFromTheRingToTheBall) {
  play.Spawn("templates/attacher.json", {0, 1});
  engine::Rigidbody2D* ball = FloatingBall({0.3f, 1});
  play.Frames(2);
  Rope* rope = RopeOf(ball);
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->end.get(), ball);
  // A kinematic body is not moved by forces, so the ball cannot drag the start of the rope away.
  EXPECT_TRUE(rope->start->isKinematic());
  EXPECT_NEAR(rope->links.front()->transform()->position().x, 0, 1e-4f);
}

TEST_F(AttacherTest, ARepeatingRingComesBackAfterASecondAndTiesABallAlreadyInside) {
  engine::GameObject* object = play.Spawn("templates/repeat_attacher.json", {0, 0});
  auto* ring = object->GetComponent<RepeatAutoRopeAttacher>();
  engine::Rigidbody2D* first = FloatingBall({0.2f, 0});
  play.Frames(2);
  Rope* rope = RopeOf(first);
  ASSERT_NE(rope, nullptr);
  engine::Rigidbody2D* waiting = FloatingBall({-0.2f, 0});
  play.Frames(2);
  EXPECT_EQ(RopeOf(waiting), nullptr) << "a ball entering a holding ring is ignored";

  rope->CutLink(rope->links.back());
  EXPECT_TRUE(rope->isDisappearing) << "the ring's piece fades at once";
  EXPECT_FALSE(ring->rope);
  // Moved out of the ring, so that only the waiting ball can be tied when the ring comes back.
  first->transform()->setPosition({3, 0});
  play.Frames(57);  // 0.95 s
  EXPECT_TRUE(ring->triggered);
  EXPECT_EQ(RopeOf(waiting), nullptr);
  // 57 + 4 = 61 frames, just over a second. The waiting ball never left the ring, so it has to be
  // found without entering anew.
  play.Frames(4);
  EXPECT_NE(RopeOf(waiting), nullptr);
  EXPECT_TRUE(ring->triggered);
  EXPECT_EQ(play.Played("attachRope"), 2);
}

TEST_F(AttacherTest, ARepeatingRingWhoseRopeIsDestroyedWithoutACutStaysSpent) {
  auto* ring =
      play.Spawn("templates/repeat_attacher.json", {0, 0})->GetComponent<RepeatAutoRopeAttacher>();
  engine::Rigidbody2D* ball = FloatingBall({0.2f, 0});
  play.Frames(2);
  ASSERT_NE(RopeOf(ball), nullptr);
  // The rope goes with its ball and CutLink is never called, so nothing starts the ring's wait.
  ball->GetComponent<Ball>()->Destroy();
  play.Frames(2);
  engine::Rigidbody2D* next = FloatingBall({-0.2f, 0});
  // 2.5 seconds, well past the one second a cut would need.
  play.Frames(150);
  EXPECT_TRUE(ring->triggered);
  EXPECT_EQ(RopeOf(next), nullptr);
}

}  // namespace
}  // namespace game

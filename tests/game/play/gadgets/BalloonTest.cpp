/*
 * Checks that a balloon carries a tied ball upward, and that popping works once and releases the
 * string. Pop switches off the body and the picture and shows the burst at once. The string and
 * the balloon object follow later, each after its own delay, so the test looks at them at two
 * different times.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/play/Ball.h"
#include "game/play/PlayWorld.h"
#include "game/play/Rope.h"
#include "game/play/gadgets/Balloon.h"

namespace game {
namespace {

TEST(BalloonTest, FloatsUpAndLiftsTheBallTiedToIt) {
  PlayWorld play;
  engine::Rigidbody2D* balloon = play.Spawn("templates/balloon.json", {0, 1})
                                     ->GetComponent<engine::Rigidbody2D>();
  engine::Rigidbody2D* ball = play.Ball({0, 0});
  play.MakeRope(ball, balloon);
  play.Frames(60);
  EXPECT_GT(ball->position().y, 0.1f);
}

TEST(BalloonTest, PopsOnceAndItsStringLetsGo) {
  PlayWorld play;
  engine::GameObject* made = play.Spawn("templates/balloon.json", {0, 1});
  auto* balloon = made->GetComponent<Balloon>();
  engine::Rigidbody2D* ball = play.Ball({0, 0});
  engine::Ref<Rope> string = play.MakeRope(ball, balloon->rb);
  play.Frames(1);
  balloon->Pop();
  // The second call must change nothing, so the sound is counted once.
  balloon->Pop();
  EXPECT_EQ(play.Played("balloonPop"), 1);
  EXPECT_FALSE(balloon->rb->simulated());
  EXPECT_FALSE(balloon->visual->activeSelf());
  EXPECT_TRUE(balloon->particles->activeSelf());
  EXPECT_FALSE(ball->GetComponent<Ball>()->IsAttached());
  EXPECT_TRUE(string->isDisappearing);

  engine::Ref<engine::GameObject> object = made;
  play.Frames(30);
  EXPECT_FALSE(string) << "the string fades out";
  EXPECT_TRUE(object) << "the burst still shows";
  // The string is gone half a second after the pop, the object only within 3 seconds (30 + 150
  // frames).
  play.Frames(150);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace game

/*
 * Checks three components that act on objects from the moment they start: one pins a body's
 * position, one puts child bodies to sleep and one loops animation steps on a plain transform.
 * Each object is assembled while inactive, so that position, children and steps are ready when the
 * component wakes. The tests then run a number of frames and read the resulting body or transform
 * state.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/levels/Level.h"
#include "game/play/PlayWorld.h"
#include "game/play/motion/BodyFreezePosition.h"
#include "game/play/motion/ObjectAnimation.h"
#include "game/play/motion/SleepOnStart.h"

namespace game {
namespace {

TEST(BodyFreezePositionTest, APinnedBodyStaysPutUnderGravityButStillTurns) {
  PlayWorld play;
  engine::GameObject* paddle = play.world.CreateGameObject("Paddle", play.level->transform());
  paddle->SetActive(false);
  // Set before activation, so the place the body is pinned to is (0, 1) and not the origin.
  paddle->transform()->setPosition({0, 1, 0});
  auto* rb = paddle->AddComponent<engine::Rigidbody2D>();
  paddle->AddComponent<engine::BoxCollider2D>()->setSize({1, 0.1f});
  paddle->AddComponent<BodyFreezePosition>();
  paddle->SetActive(true);
  play.Frames(2);
  rb->setAngularVelocity(90);
  // Two seconds would be ample for an unpinned body to fall away from height 1. The spin may slow
  // down on the way, so the check asks for more than 10 of the 90 degrees per second.
  play.Frames(120);
  EXPECT_NEAR(rb->position().x, 0.f, 0.01f);
  EXPECT_NEAR(rb->position().y, 1.f, 0.01f);
  EXPECT_GT(std::abs(rb->angularVelocity()), 10.f);
}

TEST(SleepOnStartTest, TheStackSleepsUntilSomethingHitsIt) {
  PlayWorld play;
  engine::GameObject* stack = play.world.CreateGameObject("Stack", play.level->transform());
  stack->SetActive(false);
  stack->AddComponent<SleepOnStart>();
  std::vector<engine::Rigidbody2D*> bodies;
  for (float y : {0.f, 0.6f}) {
    engine::GameObject* can = play.Spawn("templates/can.json", {0, y});
    // The cans must be children before the stack is switched on, since it is at that start that
    // the bodies below it are put to sleep.
    can->transform()->SetParent(stack->transform());
    bodies.push_back(can->GetComponent<engine::Rigidbody2D>());
  }
  stack->SetActive(true);
  play.Frames(1);
  for (engine::Rigidbody2D* body : bodies) EXPECT_TRUE(body->IsSleeping());
}

TEST(ObjectAnimationTest, StepsLoopFromWhereTheObjectStarts) {
  PlayWorld play;
  engine::GameObject* spinner = play.world.CreateGameObject("Spinner", play.level->transform());
  spinner->SetActive(false);
  auto* anim = spinner->AddComponent<ObjectAnimation>();
  using Action = ObjectAnimation::AnimAction;
  anim->anims = {{Action::LocalRotate, 0.5f, {0, 0, 90}},
                 {Action::Scale, 0.5f, {2, 2, 2}},
                 {Action::Wait, 0.5f, {}}};
  spinner->SetActive(true);
  // One extra frame lets the sequence start. After it, 25 frames of 0.02 s match one step of 0.5
  // s.
  play.Frames(1, 0.02f);
  play.Frames(25, 0.02f);
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 90.f, 0.5f);
  play.Frames(25, 0.02f);
  EXPECT_NEAR(spinner->transform()->localScale().x, 2.f, 0.02f);
  // 81 frames are 1.62 s, past the loop of three half-second steps. The new loop is still in its
  // rotation, so the scale must be back near 1 instead of staying at 2.
  play.Frames(30, 0.02f);
  EXPECT_LT(spinner->transform()->localScale().x, 1.1f) << "the next loop starts over";
}

}  // namespace
}  // namespace game

/*
 * Checks what a destroyer zone removes when something enters it. Balls and cans also leave the
 * level's lists, a rope link takes its whole rope along, and other objects go together with the
 * body that owns the collider. Each test holds Refs, which turn empty on destruction, and steps
 * frames until contact has happened.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/levels/Level.h"
#include "game/play/Ball.h"
#include "game/play/Link.h"
#include "game/play/ObjectDestroyer.h"
#include "game/play/Rope.h"
#include "game/play/Target.h"

namespace game {
namespace {

class ObjectDestroyerTest : public ::testing::Test {
 protected:
  // A zone of the shipped template, moved to `at` and resized.
  void Zone(engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* zone = play.Spawn("templates/destroyer.json", at);
    zone->GetComponent<engine::BoxCollider2D>()->setSize(size);
  }
  PlayWorld play;
};

TEST_F(ObjectDestroyerTest, BallsAndCansFallingInLeaveTheLevel) {
  // The zone spans y -2.5 to -1.5 and is wide enough to catch both bodies, which start at y 0.
  Zone({0, -2}, {6, 1});
  engine::Ref<engine::GameObject> ball = play.Ball({-0.5f, 0})->gameObject();
  engine::Ref<engine::GameObject> can = play.Spawn("templates/can.json", {0.5f, 0});
  play.level->Setup();
  ASSERT_EQ(play.level->balls.size(), 1u);
  play.Frames(60);
  EXPECT_FALSE(ball);
  EXPECT_FALSE(can);
  EXPECT_TRUE(play.level->balls.empty());
  EXPECT_TRUE(play.level->targets.empty());
}

TEST_F(ObjectDestroyerTest, ALinkTakesItsWholeRopeButNotTheBall) {
  engine::Ref<engine::GameObject> ball = play.Ball({0, -1})->gameObject();
  engine::Ref<Rope> rope =
      play.MakeRope(play.Anchor({0, 0}), ball->GetComponent<engine::Rigidbody2D>());
  // The zone covers y -0.6 to -0.4, the middle of a rope running from 0 to -1, so it meets links
  // but not the ball's centre at -1.
  Zone({0, -0.5f}, {0.3f, 0.2f});
  play.Frames(2);
  EXPECT_FALSE(rope);
  EXPECT_TRUE(play.world.FindObjectsOfType<Link>().empty());
  EXPECT_TRUE(ball);
}

TEST_F(ObjectDestroyerTest, AnythingElseGoesWithItsBody) {
  Zone({0, -2}, {6, 1});
  engine::GameObject* crate = play.world.CreateGameObject("Crate", play.level->transform());
  crate->AddComponent<engine::Rigidbody2D>();
  // The collider sits on a child while the body is on the crate, so what enters the zone is not
  // what has to go: the crate itself must be destroyed.
  engine::GameObject* part = play.world.CreateGameObject("Part", crate->transform());
  part->AddComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.2f});
  engine::Ref<engine::GameObject> crateRef = crate;
  play.Frames(60);
  EXPECT_FALSE(crateRef);
}

}  // namespace
}  // namespace game

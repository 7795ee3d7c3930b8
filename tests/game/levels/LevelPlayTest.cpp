#include <gtest/gtest.h>

#include "StagedLevelWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/play/Target.h"

namespace game {
namespace {

// The first level of a fresh player (35: one ball on one rope above one can), played by hand.
class LevelPlayTest : public ::testing::Test {
 protected:
  LevelPlayTest() {
    play.Frames(2);
    EXPECT_EQ(play.controller->GetCurrentLevelId(), 35);
  }
  StagedLevelWorld play;
};

TEST_F(LevelPlayTest, ASwipeThatMissesEveryRopeLeavesTheLevelRunning) {
  play.Swipe({-1.5f, 1.f}, {1.5f, 1.f});
  play.Frames(180);
  EXPECT_FALSE(play.level()->hasDoneAction);
  EXPECT_FALSE(play.level()->IsFinished());
  EXPECT_EQ(play.completed + play.failed, 0);
}

TEST_F(LevelPlayTest, CuttingTheRopeWinsWhenTheBallToppleTheCan) {
  play.Swipe({-0.7f, 2.6f}, {0.7f, 2.6f});
  for (int i = 0; i < 300 && play.completed == 0; ++i) play.Frames(1);
  EXPECT_EQ(play.completed, 1);
  EXPECT_EQ(play.controller->data.levelIndex, 1);
}

TEST_F(LevelPlayTest, ABallThatFallsPastTheCansFailsOnceItIsDestroyed) {
  // Held in place, the can only deflects the ball, which falls out of the level.
  Level* level = play.level();
  for (Target* can : level->gameObject()->GetComponentsInChildren<Target>())
    can->GetComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
  play.Swipe({-0.7f, 2.6f}, {0.7f, 2.6f});
  ASSERT_TRUE(level->hasDoneAction);
  for (int i = 0; i < 300 && play.failed == 0; ++i) play.Frames(1);
  EXPECT_EQ(play.failed, 1);
  EXPECT_TRUE(level->balls.empty());
  EXPECT_EQ(play.completed, 0);
  EXPECT_EQ(play.controller->data.levelIndex, 0);
}

}  // namespace
}  // namespace game

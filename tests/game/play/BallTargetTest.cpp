/*
 * Checks when a can counts as moved, which sound an impact makes, and what destroying a ball or
 * can does to the level. Each test builds its scene in a PlayWorld, acts on the components
 * directly or through physics, and steps frames where the effect is due later. Sounds are read
 * back through PlayWorld::Played, which forgets what it has counted.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/levels/Level.h"
#include "game/play/Ball.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"
#include "game/play/Target.h"

namespace game {
namespace {

class BallTargetTest : public ::testing::Test {
 protected:
  Target* Can(engine::Vector2 at) {
    engine::GameObject* can = play.Spawn("templates/can.json", at);
    // Held still: these tests move it by hand.
    can->GetComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    return can->GetComponent<Target>();
  }
  PlayWorld play;
};

TEST_F(BallTargetTest, ACanMovesWhenNudgedMoreThanATenth) {
  struct Case {
    float nudge;
    bool moved;
  };
  // The two nudges lie on either side of the 0.1 threshold.
  for (Case c : {Case{0.09f, false}, Case{0.11f, true}}) {
    Target* can = Can({0, 0});
    // The can spends a frame at the origin before it is shifted, so the nudge happens to a can
    // that has already settled in.
    play.Frames(1);
    can->transform()->setPosition({c.nudge, 0, 0});
    play.Frames(1);
    EXPECT_EQ(can->HasMoved(), c.moved) << c.nudge;
    // Pushed back, it still counts as moved.
    can->transform()->setPosition({0, 0, 0});
    play.Frames(1);
    EXPECT_EQ(can->HasMoved(), c.moved) << c.nudge;
  }
}

TEST_F(BallTargetTest, CrushingCountsAsMovingOnTheNextFrameAndSoundsOnce) {
  Target* can = Can({0, 0});
  play.Frames(1);
  can->Crush();
  can->Crush();
  // Crushing alone does not change the answer; it turns true with the next frame. The two Crush
  // calls above must still give a single sound.
  EXPECT_FALSE(can->HasMoved());
  play.Frames(1);
  EXPECT_TRUE(can->HasMoved());
  EXPECT_EQ(play.Played("canCrush"), 1);
}

TEST_F(BallTargetTest, ExplodingMovesAtOnce) {
  Target* can = Can({0, 0});
  // Undoes the kinematic setting from Can(), so the body can be launched as a dynamic one.
  can->GetComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Dynamic);
  can->Explode();
  EXPECT_TRUE(can->HasMoved());
  // HasMoved() is already true while the `moved` field is not; the field catches up during the
  // next frame, so the two must not be treated as the same thing.
  EXPECT_FALSE(can->moved);
  engine::Vector2 v = can->GetComponent<engine::Rigidbody2D>()->velocity();
  // The launch may differ from (0, 8) by a vector of length 5 at the most, so its upward part lies
  // between 3 and 13. The extra 0.001 absorbs rounding.
  EXPECT_LE((v - engine::Vector2(0, 8)).magnitude(), 5.001f);
  play.Frames(1);
  EXPECT_TRUE(can->moved);
}

TEST_F(BallTargetTest, ImpactSoundsByRelativeSpeed) {
  struct Case {
    float speed;
    const char* effect;
  };
  Target* can = Can({0, 0});
  // Both limits are exclusive: exactly 2 is silent and 2.01 sounds low, exactly 30 is still mid
  // and 31 is high.
  for (Case c : {Case{2.f, nullptr}, Case{2.01f, "canAllLo"}, Case{15.5f, "canAllMid"},
                 Case{30.f, "canAllMid"}, Case{31.f, "canAllHi"}}) {
    engine::Collision2D hit;
    hit.relativeVelocity = {0, -c.speed};
    can->OnCollisionEnter2D(hit);
    // All three effects are queried for each speed, which also clears the log, so the next case
    // starts from zero.
    for (const char* effect : {"canAllLo", "canAllMid", "canAllHi"})
      EXPECT_EQ(play.Played(effect), c.effect && std::string(c.effect) == effect ? 1 : 0)
          << c.speed << " " << effect;
  }
}

TEST_F(BallTargetTest, ABallFallingOnACanSoundsThroughTheContact) {
  play.Spawn("templates/platform_box.json", {0, -0.3f});
  play.Spawn("templates/can.json", {0, 0});
  play.Ball({0, 2});
  play.Frames(60);
  // The sum accepts either loudness, but the landing must sound exactly once.
  EXPECT_EQ(play.Played("canAllLo") + play.Played("canAllMid"), 1);
}

TEST_F(BallTargetTest, DestroyingABallTakesItsRopesAndTellsTheLevel) {
  engine::Rigidbody2D* ball = play.Ball({0, -1});
  Rope* left = play.MakeRope(play.Anchor({-1, 0}), ball);
  Rope* right = play.MakeRope(play.Anchor({1, 0}), ball);
  play.level->Setup();
  ASSERT_EQ(play.level->balls.size(), 1u);
  // A Ref turns empty when its object is destroyed, so it can be tested afterwards, where the raw
  // pointers would dangle.
  engine::Ref<Rope> leftRef = left, rightRef = right;
  ball->GetComponent<Ball>()->Destroy();
  // The ball leaves the level's list inside Destroy() itself; the ropes and links are checked a
  // frame later.
  EXPECT_TRUE(play.level->balls.empty());
  play.Frames(1);
  EXPECT_FALSE(leftRef);
  EXPECT_FALSE(rightRef);
  EXPECT_TRUE(play.world.FindObjectsOfType<Link>().empty());
}

TEST_F(BallTargetTest, DestroyingACanLeavesTheLevelsSet) {
  Target* can = Can({0, 0});
  play.level->Setup();
  ASSERT_EQ(play.level->targets.size(), 1u);
  engine::Ref<engine::GameObject> canObject = can->gameObject();
  can->Destroy();
  // The target is gone from the set at once, while the object itself is checked after one more
  // frame.
  EXPECT_TRUE(play.level->targets.empty());
  play.Frames(1);
  EXPECT_FALSE(canObject);
}

}  // namespace
}  // namespace game

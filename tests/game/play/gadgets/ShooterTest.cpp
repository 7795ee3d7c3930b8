/*
 * Spawns a cannon, a launcher and a spring from their JSON templates into a PlayWorld and checks
 * when they act and how fast the bodies leave. The tests call the gadgets' entry points by hand,
 * then advance the world with play.Frames, where 60 frames make one second, and read back gadget
 * fields, velocities and the number of sounds played. Delays written in seconds are therefore
 * checked with frame counts a little before or after the moment they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/PlayWorld.h"
#include "game/play/gadgets/Cannon.h"
#include "game/play/gadgets/ObjectLauncher.h"
#include "game/play/gadgets/Spring.h"

namespace game {
namespace {

class ShooterTest : public ::testing::Test {
 protected:
  // Gravity is off so that the ball stays where it was put and the velocity read later comes from
  // the gadget alone.
  engine::Rigidbody2D* FloatingBall(engine::Vector2 at) {
    engine::Rigidbody2D* ball = play.Ball(at);
    ball->setGravityScale(0);
    return ball;
  }

  PlayWorld play;
};

TEST_F(ShooterTest, ACannonFiresAlongItsBarrelAndTakesNothingUntilHalfASecondAfter) {
  engine::GameObject* object = play.Spawn("templates/cannon.json", {0, 0});
  object->transform()->setRotation(engine::Quaternion::Euler(0, 0, -90));
  auto* cannon = object->GetComponent<Cannon>();
  cannon->fireDelay = 0.5f;
  engine::Rigidbody2D* first = FloatingBall({5, 5});
  engine::Rigidbody2D* second = FloatingBall({-5, 5});
  play.Frames(2);
  // The entry is reported by hand, as both balls float well away from the cannon. With the first
  // ball held, the second is turned away: the captured body stays the same and the load sound is
  // not repeated.
  cannon->RigidbodyEntered(first);
  EXPECT_FALSE(cannon->canTrigger);
  EXPECT_FLOAT_EQ(first->drag(), Cannon::CAPTURED_DRAG);
  cannon->RigidbodyEntered(second);
  EXPECT_EQ(cannon->capturedRigidbody.get(), first);
  EXPECT_EQ(play.Played("canonLoad"), 1);

  // 32 frames are 0.53 s, just past the fire delay of 0.5 s, so the velocity is read within a few
  // frames of the shot.
  play.Frames(32);
  EXPECT_EQ(play.Played("canonShot"), 1);
  EXPECT_FLOAT_EQ(first->drag(), 0);
  EXPECT_NEAR(first->velocity().x, cannon->force, 0.2f) << "turned -90: fires to the right";
  EXPECT_NEAR(first->velocity().y, 0, 0.2f);

  play.Frames(24);  // 0.4 s after the shot
  // The captured body is still the first ball even after it has been fired, so finding it here
  // shows that the second one was refused.
  cannon->OnTriggerEnter2D(second->GetComponent<engine::Collider2D>());
  EXPECT_EQ(cannon->capturedRigidbody.get(), first);
  // Now 65 frames have passed since loading. With the shot near frame 30, that is about 0.58 s
  // after it, past the half second of rest.
  play.Frames(9);
  EXPECT_TRUE(cannon->canTrigger);
  cannon->OnTriggerEnter2D(second->GetComponent<engine::Collider2D>());
  EXPECT_EQ(cannon->capturedRigidbody.get(), second);
}

TEST_F(ShooterTest, ACannonWhoseBodyIsDestroyedWhileLoadedStaysClosed) {
  auto* cannon = play.Spawn("templates/cannon.json", {0, 0})->GetComponent<Cannon>();
  engine::Rigidbody2D* ball = FloatingBall({3, 3});
  play.Frames(2);
  cannon->RigidbodyEntered(ball);
  // The immediate form removes the ball before the next frame runs, while the cannon still waits
  // to fire. With no shot, the cannon does not open again either, even after 120 frames, or 2 s.
  engine::DestroyImmediate(ball->gameObject());
  play.Frames(120);
  EXPECT_EQ(play.Played("canonShot"), 0);
  EXPECT_FALSE(cannon->canTrigger);
}

// When each object leaves the launcher, in seconds after its first frame.
std::vector<float> LaunchTimes(PlayWorld& play, int limit, float seconds) {
  engine::GameObject* object = play.Spawn("templates/launcher.json", {0, 0});
  auto* launcher = object->GetComponent<ObjectLauncher>();
  launcher->amount = 3;
  launcher->interval = 0.2f;
  launcher->delay = 1;
  launcher->startingDelay = 0;
  launcher->limit = limit;
  engine::Transform* parent = object->transform()->parent();
  std::vector<float> times;
  // Launched objects are counted as new children of the launcher's parent. The count is taken
  // after the launcher itself was spawned, so nothing else may be added to that parent during the
  // run.
  int children = parent->childCount();
  const int frames = static_cast<int>(seconds * 60);
  for (int frame = 0; frame < frames; ++frame) {
    play.Frames(1);
    // Records one time per new child, so two launches in one frame would give two equal entries. A
    // launch in frame 12 is noted as 12 / 60 = 0.2 s.
    for (; children < parent->childCount(); ++children) times.push_back(frame / 60.f);
  }
  return times;
}

TEST_F(ShooterTest, ALauncherFiresSalvosOnScheduleForeverOrUpToItsLimit) {
  // Three shots 0.2 s apart end at 0.4 s. The delay of 1 s counts from that last shot, so the next
  // salvo starts at 1.4 s, and a third would start at 2.8 s, after the run of 2 s.
  const std::vector<float> expected = {0, 0.2f, 0.4f, 1.4f, 1.6f, 1.8f};
  std::vector<float> unlimited = LaunchTimes(play, 0, 2.f);
  ASSERT_EQ(unlimited.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(unlimited[i], expected[i], 1.5f / 60) << i;
}

TEST_F(ShooterTest, ALauncherWithALimitOfOneFiresOneSalvo) {
  // The limit counts salvos, not objects: a limit of 1 still gives three launches. The run of 3 s
  // is long enough to catch a second salvo at 1.4 s if one came.
  std::vector<float> limited = LaunchTimes(play, 1, 3.f);
  ASSERT_EQ(limited.size(), 3u);
  EXPECT_NEAR(limited.back(), 0.4f, 1.5f / 60);
}

TEST_F(ShooterTest, LaunchedObjectsFlyAlongTheLauncher) {
  engine::GameObject* object = play.Spawn("templates/launcher.json", {0, 0});
  object->transform()->setRotation(engine::Quaternion::Euler(0, 0, 90));
  auto* launcher = object->GetComponent<ObjectLauncher>();
  play.Frames(2);
  // Spawning by hand skips the schedule, and the velocity is read before another frame can let
  // gravity change it.
  engine::GameObject* shot = launcher->Spawn();
  ASSERT_NE(shot, nullptr);
  engine::Vector2 v = shot->GetComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, -launcher->force, 1e-3f) << "turned 90: fires to the left";
  EXPECT_NEAR(v.y, 0, 1e-3f);
}

TEST_F(ShooterTest, ASpringHitTwiceWithinItsKickExpandsOnce) {
  auto* spring = play.Spawn("templates/spring.json", {0, 0})->GetComponent<Spring>();
  play.Frames(2);
  auto* ball = FloatingBall({3, 3})->GetComponent<engine::Collider2D>();
  spring->OnTriggerEnter2D(ball);
  EXPECT_TRUE(spring->expanded);
  EXPECT_FLOAT_EQ(spring->springJoint->distance(), spring->distanceExpanded);
  play.Frames(3);
  // A hit 3 frames, or 0.05 s, after the first falls inside the kick and must not play the sound
  // again.
  spring->OnTriggerEnter2D(ball);
  EXPECT_EQ(play.Played("springBouncer"), 1);
  play.Frames(7);  // 0.17 s after the first hit
  EXPECT_FALSE(spring->expanded);
  EXPECT_FLOAT_EQ(spring->springJoint->distance(), spring->distanceRetracted);
  spring->OnTriggerEnter2D(spring->springyPlatformRigidbody->GetComponent<engine::Collider2D>());
  EXPECT_FALSE(spring->expanded) << "its own platform does not set it off";
  // The spring has already retracted, but 10 frames after the first hit it still refuses a new
  // one, so being retracted does not mean being ready.
  spring->OnTriggerEnter2D(ball);
  EXPECT_EQ(play.Played("springBouncer"), 1);
}

}  // namespace
}  // namespace game

/*
 * Runs lists of animation steps on kinematic bodies and checks where the bodies are after a given
 * number of seconds, then does the same for a trigger zone that starts such an animation. Objects
 * are set up while inactive and switched on last, because the animation takes its steps and
 * settings when it starts. From there a sequence is built, after a delay if one is set, and either
 * plays or waits for Restart. Time advances in frames of one physics step, so positions can be
 * compared with the step durations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/levels/Level.h"
#include "game/play/PlayWorld.h"
#include "game/play/gadgets/Magnet.h"
#include "game/play/motion/BodyAnimation.h"
#include "game/play/motion/StartAnimationTrigger.h"

namespace game {
namespace {

using Action = BodyAnimation::AnimAction;
using Entry = BodyAnimation::AnimEntry;

// One physics step per frame, so steps and seconds line up.
constexpr float kStep = 0.02f;

class BodyAnimationTest : public ::testing::Test {
 protected:
  // Builds a kinematic body with the given steps. The object stays inactive until the steps, loop
  // and autoStart are set; activated earlier, the component could start with an empty list.
  BodyAnimation* Animated(std::vector<Entry> steps, bool loop = true, bool autoStart = true) {
    engine::GameObject* object = play.world.CreateGameObject("Mover", play.level->transform());
    object->SetActive(false);
    auto* rb = object->AddComponent<engine::Rigidbody2D>();
    rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    object->AddComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.1f});
    auto* anim = object->AddComponent<BodyAnimation>();
    anim->anims = std::move(steps);
    anim->loop = loop;
    anim->autoStart = autoStart;
    object->SetActive(true);
    return anim;
  }
  void Seconds(float seconds) {
    // Rounded, because a quotient that lands just below a whole number would lose a step with the
    // cast alone. For example, 0.5 s becomes 25 frames.
    play.Frames(static_cast<int>(std::lround(seconds / kStep)), kStep);
  }
  PlayWorld play;
};

TEST_F(BodyAnimationTest, ALoopOfTwoMovesShuttlesTheBody) {
  // Move values are offsets from where the step begins, so +2 and then -2 put the body at 2, 0, 2
  // and 0 at the ends of the first four seconds.
  BodyAnimation* anim = Animated({{Action::Move, 1, {2, 0}}, {Action::Move, 1, {-2, 0}}});
  // One frame lets the animation start before the reference position is read. The body has then
  // moved a little already, which the tolerance below has to cover: at 2 units per second, one
  // step is 0.04.
  play.Frames(1, kStep);
  const float start = anim->rb->position().x;
  for (auto [at, x] : {std::pair{1.f, 2.f}, {2.f, 0.f}, {3.f, 2.f}, {4.f, 0.f}}) {
    SCOPED_TRACE(at);
    Seconds(1);
    EXPECT_NEAR(anim->rb->position().x - start, x, 0.08f);
  }
}

TEST_F(BodyAnimationTest, RotateTurnsByTheSumOfBothValues) {
  // Both components add up to the angle: 90 + 0 and 45 + 45 each turn the body by 90 degrees.
  for (engine::Vector2 value : {engine::Vector2{90, 0}, engine::Vector2{45, 45}}) {
    SCOPED_TRACE(value.x);
    BodyAnimation* anim = Animated({{Action::Rotate, 0.5f, value}}, false);
    Seconds(1);
    EXPECT_NEAR(anim->rb->rotation(), 90.f, 0.5f);
  }
}

TEST_F(BodyAnimationTest, LocalMoveGoesAlongTheBodysOwnAxes) {
  engine::GameObject* object = play.world.CreateGameObject("Turned", play.level->transform());
  object->SetActive(false);
  // Turned by 90 degrees, the body's own x axis points along the world's y axis, so a local move
  // of (1, 0) ends at (0, 1). The rotation has to be in place before activation, which is why
  // Animated is not used here.
  object->transform()->setLocalEulerAngles({0, 0, 90});
  object->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
  auto* anim = object->AddComponent<BodyAnimation>();
  anim->anims = {{Action::LocalMove, 0.5f, {1, 0}}};
  anim->loop = false;
  object->SetActive(true);
  Seconds(1);
  EXPECT_NEAR(anim->rb->position().x, 0.f, 0.02f);
  EXPECT_NEAR(anim->rb->position().y, 1.f, 0.02f);
}

TEST_F(BodyAnimationTest, MagnetStepsSwitchAtTheHalfwayValue) {
  struct Case {
    engine::Vector2 value;
    bool on;
  };
  // The two components are added and the magnet goes on when the sum is above one half: 0.5 leaves
  // it off, while 0.6 and 0.3 + 0.3 turn it on.
  for (const Case& c : {Case{{0.5f, 0}, false}, Case{{0.6f, 0}, true}, Case{{0.3f, 0.3f}, true}}) {
    SCOPED_TRACE(c.value.x);
    BodyAnimation* anim =
        Animated({{Action::EventSetMagnet, 0, c.value}, {Action::Wait, 1, {}}}, false);
    engine::GameObject* magnet = play.Spawn("templates/magnet.json", {0, 0});
    magnet->transform()->SetParent(anim->transform());
    // Starts in the opposite state, so the test passes only if the step really sets the magnet.
    magnet->GetComponent<Magnet>()->on = !c.on;
    Seconds(0.2f);
    EXPECT_EQ(magnet->GetComponent<Magnet>()->on, c.on);
  }
}

TEST_F(BodyAnimationTest, APausedBuildWaitsAndAOneShotStaysToBeReversed) {
  // Without autoStart the sequence does not play by itself, so the body is still at 0 after a
  // second. Restart then takes it to 1.
  BodyAnimation* anim = Animated({{Action::Move, 0.5f, {1, 0}}}, false, false);
  Seconds(1);
  EXPECT_NEAR(anim->rb->position().x, 0.f, 1e-3f);
  EXPECT_FALSE(anim->IsPlaying());
  anim->Restart();
  Seconds(1);
  EXPECT_NEAR(anim->rb->position().x, 1.f, 0.02f);
  ASSERT_TRUE(anim->sequence->IsActive()) << "a one-shot sequence is kept after it ends";
  // Playing backwards needs the finished sequence to be still there; had it been dropped at its
  // end, there would be nothing to reverse.
  anim->sequence->PlayBackwards();
  Seconds(1);
  EXPECT_NEAR(anim->rb->position().x, 0.f, 0.02f);
}

TEST_F(BodyAnimationTest, TheBuildWaitsForItsDelay) {
  engine::GameObject* object = play.world.CreateGameObject("Late", play.level->transform());
  object->SetActive(false);
  object->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
  auto* anim = object->AddComponent<BodyAnimation>();
  anim->anims = {{Action::Move, 0.5f, {1, 0}}};
  anim->delay = 0.5f;
  int created = 0;
  // The listener is added before activation so that it cannot miss the build. With a delay of 0.5
  // s there is no sequence at 0.4 s, and by 0.6 s it has been created exactly once.
  anim->OnAnimationCreated.Add([&] { ++created; });
  object->SetActive(true);
  Seconds(0.4f);
  EXPECT_EQ(created, 0);
  EXPECT_FALSE(anim->sequence);
  Seconds(0.2f);
  EXPECT_EQ(created, 1);
}

class StartAnimationTriggerTest : public BodyAnimationTest {
 protected:
  // A zone at the origin over a one-shot door that slides right by 1 in 0.5 s.
  void SetUp() override {
    engine::GameObject* zone = play.world.CreateGameObject("Zone", play.level->transform());
    // The zone stays inactive until the door is its child, so the trigger can find the door when
    // it starts.
    zone->SetActive(false);
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->setSize({1, 1});
    box->setIsTrigger(true);
    trigger = zone->AddComponent<StartAnimationTrigger>();
    trigger->OnTrigger.Add([this](engine::Rigidbody2D* body) { entered.push_back(body); });
    // Neither looping nor starting by itself, the door moves only when the trigger plays it.
    door = Animated({{Action::Move, 0.5f, {1, 0}}}, false, false);
    door->transform()->SetParent(zone->transform());
    door->transform()->setPosition({0, -2, 0});
    zone->SetActive(true);
    play.Frames(1, kStep);
  }
  engine::Rigidbody2D* DropBall() {
    engine::Rigidbody2D* ball = play.Ball({0, 0.8f});
    ball->setGravityScale(0);
    // At 3 units per second the ball's centre goes from 0.8 to the zone's upper edge at 0.5 in 0.1
    // s, well inside the 0.3 s the tests wait.
    ball->setVelocity({0, -3});
    return ball;
  }
  StartAnimationTrigger* trigger = nullptr;
  BodyAnimation* door = nullptr;
  std::vector<engine::Rigidbody2D*> entered;
};

TEST_F(StartAnimationTriggerTest, FindsTheBodyBelowAndStartsItWhenABallEnters) {
  EXPECT_EQ(trigger->anim.get(), door);
  engine::Rigidbody2D* ball = DropBall();
  Seconds(0.3f);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0], ball);
  EXPECT_TRUE(door->IsPlaying());
  Seconds(0.6f);
  EXPECT_NEAR(door->rb->position().x, 1.f, 0.02f);
}

TEST_F(StartAnimationTriggerTest, AnEntryWhilePlayingOnlyTellsTheListeners) {
  // A call by hand needs no body: the null goes on to the listeners and counts as an entry like
  // any other.
  trigger->Trigger(nullptr);
  Seconds(0.3f);
  const float midway = door->rb->position().x;
  trigger->Trigger(nullptr);
  // One step is enough to tell the cases apart: a restart would put the door back near 0, while a
  // door left alone has moved on from midway.
  Seconds(0.02f);
  EXPECT_EQ(entered.size(), 2u);
  EXPECT_GT(door->rb->position().x, midway) << "not restarted";
  // By now 0.82 s have passed since the first entry, so the move of 0.5 s is over and the next
  // entry starts it again.
  Seconds(0.5f);
  trigger->Trigger(nullptr);
  EXPECT_TRUE(door->IsPlaying()) << "a finished one-shot starts over";
}

TEST_F(StartAnimationTriggerTest, ItsOwnBodyAndADisarmedZoneStartNothing) {
  // The zone ignores the collider of the body it animates; not even the listeners hear of it.
  // Clearing canTrigger silences the listeners for a ball in the same way.
  trigger->OnTriggerEnter2D(door->GetComponent<engine::BoxCollider2D>());
  EXPECT_TRUE(entered.empty());
  trigger->canTrigger = false;
  DropBall();
  Seconds(0.3f);
  EXPECT_TRUE(entered.empty());
  EXPECT_FALSE(door->IsPlaying());
}

TEST_F(StartAnimationTriggerTest, PlayReverseTakesTheBodyBack) {
  trigger->Trigger(nullptr);
  // Longer than the move of 0.5 s, so the reverse starts from the far end at 1 and has time to get
  // all the way back.
  Seconds(0.8f);
  trigger->PlayReverse();
  Seconds(0.8f);
  EXPECT_NEAR(door->rb->position().x, 0.f, 0.02f);
}

}  // namespace
}  // namespace game

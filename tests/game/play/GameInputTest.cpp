/*
 * Drives GameInput with scripted swipes and checks what they cut, pop, sound and show. The fixture
 * adds a camera and the shipped input template to a PlayWorld, and Swipe() plays a gesture through
 * the engine's Input service as frames run. Results are read from the ropes' links and ends, the
 * level's hasDoneAction flag and the counted sounds. The last tests look at the scissors, the line
 * and the slowed time.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayWorld.h"
#include "engine/input/Input.h"
#include "engine/input/WorldSwipe.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "game/services/StaticHelper.h"
#include "game/levels/Level.h"
#include "game/play/Chain.h"
#include "game/play/GameInput.h"
#include "game/play/Link.h"
#include "game/play/Rope.h"

namespace game {
namespace {

// Counts its pops and stays in place, so a swipe that popped it twice would show as 2.
class TestBalloon : public engine::Component, public GameInput::Poppable {
 public:
  int pops = 0;
  void Pop() override { ++pops; }
};
SNIP_REGISTER_COMPONENT(TestBalloon);

// The camera and the Input service get the same 540 by 1080 size, so that a swipe given in world
// units lands at the intended world points. The camera is set up before the input template is
// instantiated.
class GameInputTest : public ::testing::Test {
 protected:
  GameInputTest() {
    engine::GameObject* cam = play.world.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    camera->SetTargetSize(540, 1080);
    play.world.service<engine::Input>().SetScreenSize(540, 1080);
    engine::GameObject* made =
        engine::Prefabs::Instantiate(play.world, "templates/game_input.json");
    EXPECT_NE(made, nullptr) << engine::Prefabs::lastError();
    input = made->GetComponent<GameInput>();
    StaticHelper::gameInput = input;
  }

  // Plays one swipe in world units and runs frames until it has lifted and settled.
  void Swipe(engine::Vector2 from, engine::Vector2 to, int settleFrames = 2) {
    // The loop below stops after 60 frames, so a script that never finishes cannot hang the test.
    // Passing 0 for settleFrames leaves the state as it was when the script ended.
    play.world.service<engine::Input>().Play(engine::testing::WorldSwipe(from, to, 0.05f));
    for (int i = 0; i < 60 && !play.world.service<engine::Input>().scriptFinished(); ++i)
      play.Frames(1);
    play.Frames(settleFrames);
  }

  PlayWorld play;
  GameInput* input = nullptr;
};

TEST_F(GameInputTest, ASwipeAcrossTwoRopesCutsBothAndSoundsOnce) {
  Rope* left = play.MakeRope(play.Anchor({-0.5f, 1}), play.Ball({-0.5f, 0}));
  Rope* right = play.MakeRope(play.Anchor({0.5f, 1}), play.Ball({0.5f, 0}));
  play.level->Setup();
  Swipe({-1, 0.5f}, {1, 0.5f});
  // A cut rope loses its end body, so an empty `end` is the sign that it was cut.
  EXPECT_FALSE(left->end);
  EXPECT_FALSE(right->end);
  // Two ropes in one swipe still give one cut sound, not one for each rope.
  EXPECT_EQ(play.Played("cutActual"), 1);
  EXPECT_EQ(play.Played("cutOnTap"), 1);
  EXPECT_TRUE(play.level->hasDoneAction);
}

TEST_F(GameInputTest, ASaggingRopeIsCutOnceAtTheCrossingNearestTheStart) {
  // Slack lets a rope between two anchors at one height sag into a U.
  engine::Rigidbody2D* right = play.Anchor({0.6f, 0.5f});
  // Eight extra links make the rope longer than the 1.2 between its anchors, and the 90 frames
  // give it time to hang down.
  Rope* rope = play.MakeRope(play.Anchor({-0.6f, 0.5f}), right, 8);
  play.Frames(90);
  // A copy, because the cut shortens rope->links and the checks below need the original count.
  std::vector<engine::Ref<Link>> links = rope->links;
  // Below the swipe, which therefore crosses both arms.
  ASSERT_LT(links[links.size() / 2]->transform()->position().y, -0.3f);
  Swipe({-1, -0.1f}, {1, -0.1f}, 0);
  EXPECT_EQ(play.Played("cutActual"), 1);
  // One cut, on the left arm: the anchored start keeps only links before it.
  EXPECT_LT(rope->links.size(), links.size() / 2);
  EXPECT_EQ(input->cutRopes.size(), 1u);
  // The right arm, now a piece hanging from the right anchor, was not cut again.
  std::vector<Rope*> ropes = play.world.FindObjectsOfType<Rope>();
  // The cut leaves two ropes: the original on the start anchor and a new piece holding the far
  // end. FindObjectsOfType promises no order here, so the piece is whichever is not `rope`.
  ASSERT_EQ(ropes.size(), 2u);
  Rope* piece = ropes[0] == rope ? ropes[1] : ropes[0];
  EXPECT_EQ(piece->end.get(), right);
  // The cut shares out the links without losing or duplicating one.
  EXPECT_EQ(piece->links.size() + rope->links.size(), links.size());
}

TEST_F(GameInputTest, AChainAndARopeCutOnlyTheRope) {
  Rope* made =
      play.MakeRope(play.Anchor({-0.5f, 1}), play.Ball({-0.5f, 0}), 0, "templates/chain.json");
  // MakeRope returns a Rope*, and the cast is needed to reach the event that chains add.
  auto* chain = dynamic_cast<Chain*>(made);
  Rope* rope = play.MakeRope(play.Anchor({0.5f, 1}), play.Ball({0.5f, 0}));
  int attempts = 0;
  chain->OnAttemptCutChain.Add([&](Link*) { ++attempts; });
  Swipe({-1, 0.5f}, {1, 0.5f});
  // The chain reports one attempt and keeps its five links, while the rope in the same swipe is
  // still cut.
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(chain->links.size(), 5u);
  EXPECT_FALSE(rope->end);
  EXPECT_EQ(play.Played("cutChain"), 1);
  EXPECT_EQ(play.Played("cutActual"), 1);
}

// A chain answers with its own sound but does not set hasDoneAction, unlike a cut rope or a popped
// balloon.
TEST_F(GameInputTest, OnlyAChainIsNoAction) {
  play.MakeRope(play.Anchor({0, 1}), play.Ball({0, 0}), 0, "templates/chain.json");
  Swipe({-1, 0.5f}, {1, 0.5f});
  EXPECT_EQ(play.Played("cutChain"), 1);
  EXPECT_EQ(play.Played("cutActual"), 0);
  EXPECT_FALSE(play.level->hasDoneAction);
}

TEST_F(GameInputTest, ABalloonAloneIsPoppedAndCountsAsAnAction) {
  engine::GameObject* balloon = play.world.CreateGameObject("Balloon", play.level->transform());
  balloon->AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
  auto* pops = balloon->AddComponent<TestBalloon>();
  // The balloon sits at the origin with radius 0.2, so this swipe passes through its centre.
  Swipe({-1, 0}, {1, 0});
  EXPECT_EQ(pops->pops, 1);
  EXPECT_TRUE(play.level->hasDoneAction);
  EXPECT_EQ(play.Played("cutActual"), 0);
}

TEST_F(GameInputTest, AMissLeavesTheLevelUntouched) {
  Rope* rope = play.MakeRope(play.Anchor({0, 1}), play.Ball({0, 0}));
  // The rope hangs between y 1 and y 0, so a swipe at y -1 passes below it and its ball.
  Swipe({-1, -1}, {1, -1});
  EXPECT_EQ(rope->links.size(), 5u);
  EXPECT_FALSE(play.level->hasDoneAction);
}

TEST_F(GameInputTest, ScissorsPointAlongTheSwipe) {
  struct Case {
    engine::Vector3 to;
    float degrees;
  };
  for (Case c : {Case{{-1, 0, 0}, 180.f}, Case{{0, -1, 0}, -90.f}, Case{{1, 1, 0}, 45.f}}) {
    // The points are set by hand, so no gesture is needed: the scissors stand on the first point
    // and turn toward the second.
    input->positions = {engine::Vector3{0, 0, 0}, c.to};
    input->UpdateScissors();
    // DeltaAngle compares modulo a full turn, so a reported 270 matches the expected -90.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(input->scissors->eulerAngles().z, c.degrees), 0, 1e-3f)
        << c.degrees;
    EXPECT_EQ(input->scissors->position(), engine::Vector3(0, 0, 0));
  }
}

TEST_F(GameInputTest, SlowMotionWhileTheFingerIsDownOnly) {
  // A swipe of 0.2 seconds lasts about 12 frames: after 3 the finger is still down, and after 20
  // more it has lifted.
  play.world.service<engine::Input>().Play(engine::testing::WorldSwipe({-1, 0}, {1, 0}, 0.2f));
  play.Frames(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.2f);
  // The physics step shrinks with the time scale, 0.02 * 0.2 = 0.004, so slow motion keeps as many
  // steps per real second. Both values must return on release.
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.004f);
  EXPECT_TRUE(input->scissors->gameObject()->activeSelf());
  EXPECT_TRUE(input->lineRenderer->enabled());
  play.Frames(20);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f);
  EXPECT_FALSE(input->lineRenderer->enabled());
}

TEST_F(GameInputTest, ReleaseSendsTheScissorsAlongTheLineWithTheCutAnimation) {
  Swipe({-1, 0}, {1, 0}, 0);
  ASSERT_TRUE(input->scissors_Animator);
  // The animation state is read one frame after the release; 20 frames later the scissors have
  // reached the end of the line at x = 1 and are hidden.
  play.Frames(1);
  EXPECT_EQ(input->scissors_Animator->currentStateName(), "Cut");
  play.Frames(20);
  EXPECT_FALSE(input->scissors->gameObject()->activeSelf());
  EXPECT_NEAR(input->scissors->position().x, 1, 0.01f);
}

}  // namespace
}  // namespace game

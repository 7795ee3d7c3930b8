/*
 * Checks when a level counts as completed, failed or neither, on a small scene built by hand. The
 * fixture sets up a can and a roped ball and counts the controller's two events. Tests then report
 * an action to the level, move or destroy objects, and step frames so that the level's checks can
 * run. Others cover keys, the debug switches, the level info text and the offset correction.
 */
#include <gtest/gtest.h>

#include "game/play/PlayWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/play/Ball.h"
#include "game/play/Rope.h"
#include "game/play/Target.h"
#include "game/screens/ClosedDebugMenu.h"

namespace game {
namespace {

// A level with one can standing on a platform and one ball on a rope beside it, placed in the
// scene and adopted by a level controller that records the outcome.
class LevelRuntimeTest : public ::testing::Test {
 protected:
  // The event handlers are added before any frame runs, so no outcome can be missed. The ball
  // hangs at x = 1, one unit below its anchor and clear of the can at x = 0, so nothing touches
  // the can unless a test makes it.
  LevelRuntimeTest() {
    levels = play.world.CreateGameObject("LevelController")->AddComponent<LevelController>();
    levels->OnLevelCompleted.Add([this] { ++completed; });
    levels->OnLevelFailed.Add([this] { ++failed; });
    StaticHelper::levelController = levels;
    play.Spawn("templates/platform_box.json", {0, -0.3f});
    can = play.Spawn("templates/can.json", {0, 0})->GetComponent<Target>();
    ball = play.Ball({1, 0})->GetComponent<Ball>();
    play.MakeRope(play.Anchor({1, 1}), ball->rb);
    play.Frames(2);
  }

  PlayWorld play;
  LevelController* levels = nullptr;
  Target* can = nullptr;
  Ball* ball = nullptr;
  int completed = 0;
  int failed = 0;
};

TEST_F(LevelRuntimeTest, NothingIsCheckedBeforeTheFirstAction) {
  // Half a unit is enough for HasMoved, yet the win is held back until the level hears of an
  // action.
  can->transform()->setPosition({0.5f, 0, 0});
  play.Frames(3);
  ASSERT_TRUE(can->HasMoved());
  EXPECT_EQ(completed, 0);
  play.level->OnRopeCut();
  play.Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(play.level->IsFinished());
  // More frames with the can still moved must not report the win a second time.
  play.Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(LevelRuntimeTest, ALevelWhoseCansWereDestroyedCompletes) {
  can->Destroy();
  // A popped balloon counts as the first action just as a cut rope does; without one the missing
  // can would not be looked at.
  play.level->OnBalloonPopped();
  play.Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(LevelRuntimeTest, BallsAtRestFailNothingButGoneBallsFail) {
  play.level->OnRopeCut();
  play.Frames(60);
  EXPECT_EQ(failed, 0);
  ball->Destroy();
  // Six frames at 60 a second make 0.1 s, and the seventh is a spare.
  play.Frames(7);  // the first sample after 0.1 s
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(levels->currentLevelFailed);
  play.Frames(30);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
}

TEST_F(LevelRuntimeTest, TheFailSampleUnderSlowMotionComesWithinFourTenthsOfRealTime) {
  play.level->OnRopeCut();
  play.Frames(10);
  // At quarter speed a sample interval of 0.1 s of game time takes 0.4 s of real time, which is 24
  // frames.
  engine::Time::timeScale = 0.25f;
  ball->Destroy();
  int frames = 0;
  // The cap of 120 frames ends the loop if the fail never comes, and the expectation below then
  // reports it.
  while (failed == 0 && frames < 120) {
    play.Frames(1);
    ++frames;
  }
  EXPECT_EQ(failed, 1);
  EXPECT_LE(frames, 25);  // 0.4 s at 60 frames a second, plus one frame
}

TEST_F(LevelRuntimeTest, CompletionWinsOverAFailInTheSameFrame) {
  play.level->OnRopeCut();
  play.Frames(10);
  // Both go before the next frame, so the level is won and lost at once. The ten frames that
  // follow outlast the 0.1 s sample, so a fail would have had time to show.
  ball->Destroy();
  can->Destroy();
  play.Frames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(LevelRuntimeTest, SkippingExplodesTheCansAndCompletes) {
  // No rope is cut here: skipping alone has to open the way to completion.
  play.level->SkipLevel();
  EXPECT_TRUE(play.level->skipped);
  play.Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(LevelRuntimeTest, DestroyAllObjectsEmptiesTheLevel) {
  play.level->DestroyAllObjects();
  play.Frames(1);
  EXPECT_EQ(play.level->transform()->childCount(), 0);
}

TEST_F(LevelRuntimeTest, SetupDropsAKeyThatIsNotDue) {
  engine::GameObject* key = play.Spawn("templates/key.json", {0, 1});
  // The Ref turns empty when the key is destroyed, so it can still be asked after the raw pointer
  // has gone stale.
  engine::Ref<engine::GameObject> keyRef = key;
  // One key in the level and none picked up: the key is due and Setup keeps it. With one of one
  // picked up, the second Setup removes it.
  levels->data.numKeysInLevel = 1;
  play.level->Setup();
  play.Frames(1);
  EXPECT_TRUE(keyRef);
  levels->data.numPickedUpKeys = 1;
  play.level->Setup();
  play.Frames(1);
  EXPECT_FALSE(keyRef);
}

TEST_F(LevelRuntimeTest, TwoBallsReachingTheKeyInOneStepGiveOneKey) {
  auto* controller =
      play.world.CreateGameObject("GameController")->AddComponent<GameController>();
  StaticHelper::gameController = controller;
  levels->data.numKeysInLevel = 1;
  engine::Ref<engine::GameObject> key = play.Spawn("templates/key.json", {-0.5f, 0.3f});
  play.level->Setup();
  // Both balls start at the same height, 0.2 to the left and right of the key, and fall freely, so
  // they reach it together.
  play.Ball({-0.7f, 1.2f});
  play.Ball({-0.3f, 1.2f});
  play.Frames(90);
  EXPECT_EQ(controller->data.keys, 1);
  EXPECT_EQ(controller->data.totalPickedUpKeys, 1);
  EXPECT_EQ(levels->data.numPickedUpKeys, 1);
  // No keys header to fly to: the counted key simply goes.
  EXPECT_FALSE(key);
  // Cleared so that the next test does not start with this test's controller.
  StaticHelper::gameController = nullptr;
}

TEST_F(LevelRuntimeTest, WithoutFinishChecksTheLevelNeitherCompletesNorFails) {
  testing::InstallClosedDebugMenu(play.world).values.noFinishChecks = true;
  play.level->OnRopeCut();
  // After an action, a moved can would complete the level and a missing ball would fail it; the
  // switch must hold back both.
  can->transform()->setPosition({0.5f, 0, 0});
  ball->Destroy();
  play.Frames(30);
  ASSERT_TRUE(can->HasMoved());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(play.level->IsFinished());
}

TEST_F(LevelRuntimeTest, AlwaysSpawnKeysKeepsAKeyThatIsNotDueAndAFourthKeyJustVanishes) {
  auto* controller =
      play.world.CreateGameObject("GameController")->AddComponent<GameController>();
  StaticHelper::gameController = controller;
  testing::InstallClosedDebugMenu(play.world).values.alwaysSpawnKeys = true;
  // Three keys are already held, so the pickup must remove the fourth from the scene without
  // raising any of the three counters.
  controller->data.keys = 3;
  // With no keys in the level Setup would drop this one, so its survival comes from the switch
  // alone.
  levels->data.numKeysInLevel = 0;
  engine::Ref<engine::GameObject> key = play.Spawn("templates/key.json", {-0.5f, 0.3f});
  play.level->Setup();
  play.Frames(1);
  ASSERT_TRUE(key);
  play.Ball({-0.5f, 1.2f});
  play.Frames(90);
  EXPECT_FALSE(key);
  EXPECT_EQ(controller->data.keys, 3);
  EXPECT_EQ(controller->data.totalPickedUpKeys, 0);
  EXPECT_EQ(levels->data.numPickedUpKeys, 0);
  StaticHelper::gameController = nullptr;
}

TEST_F(LevelRuntimeTest, LevelInfoNamesWhatIsWrong) {
  play.Spawn("templates/key.json", {0, 1});
  EXPECT_TRUE(play.level->IsValid());
  EXPECT_EQ(play.level->GetLevelInfo(),
            "<color=#99ff33>[LevelInfo] </color><color=#ff6600>[35]</color> Ropes: 1, "
            "Targets: 1, Balls: 1, Key: Yes");
  // A rope with no body at its end is what makes the level invalid.
  play.MakeRope(play.Anchor({-1, 1}), nullptr);
  EXPECT_FALSE(play.level->IsValid());
  EXPECT_EQ(play.level->GetInvalidRopes(), 1);
  std::string info = play.level->GetLevelInfo();
  // rfind from position 0 matches only at the start, so this checks the prefix, whose colour turns
  // from green to red.
  EXPECT_EQ(info.rfind("<color=#ff0000>[LevelInfo] </color>", 0), 0u) << info;
  EXPECT_NE(info.find(", Invalid ropes: 1"), std::string::npos) << info;
}

TEST_F(LevelRuntimeTest, FixLevelOffsetMovesTheChildrenInstead) {
  play.level->transform()->setLocalPosition({0.5f, -1, 0});
  // Taken after the root was moved, so the can must stay here in world space while the root
  // returns to zero and the children take over the offset.
  engine::Vector3 canAt = can->transform()->position();
  play.level->FixLevelOffset();
  EXPECT_EQ(play.level->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(can->transform()->position(), canAt);
  EXPECT_EQ(play.logged.back(), "[Level 35] Fixing level offset: (0.50, -1.00, 0.00)");
}

}  // namespace
}  // namespace game

/*
 * Checks the game-over panel on its own and then within the running game. The first fixture builds
 * a small panel from JSON and steps it by hand, so that the start of each part's pop-in and the
 * shown and hidden events can be timed to a frame. The second uses the full test scene to fail a
 * level, press restart and pass the transition, and then looks at the new level and at what the
 * SDK recorded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameWinTestScene.h"
#include "engine/scene/Prefabs.h"
#include "game/screens/GameOver.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UITestWorld.h"

namespace game {
namespace {

using testing::UITestWorld;

// Three parts that always pop in and two of the restart view.
const char* kPanel = R"({
  "name": "UI", "components": [ { "type": "UIDirector", "panels": ["GameOver"], "startPanel": "" } ],
  "children": [
    { "name": "GameOver",
      "components": [
        { "type": "CanvasGroup" },
        { "type": "GameOver", "objectsToAnimateAlways": ["A0", "A1", "A2"], "restartState": "Restart",
          "objectsToAnimationRestart": ["Restart/R0", "Restart/R1"], "continueState": "Continue",
          "noThanksButton": "Continue/NoThanks" } ],
      "children": [
        { "name": "A0" }, { "name": "A1" }, { "name": "A2" },
        { "name": "Restart", "active": false, "children": [ { "name": "R0" }, { "name": "R1" } ] },
        { "name": "Continue", "children": [ { "name": "NoThanks", "components": [ { "type": "CanvasGroup" } ] } ] }
      ] }
  ] })";

// Holds the panel together with counters that its shown and hidden events raise.
class GameOverPanel : public UITestWorld {
 protected:
  void SetUp() override {
    UITestWorld::SetUp();
    root = engine::Prefabs::InstantiateJson(*world, nlohmann::json::parse(kPanel), "game_over");
    ASSERT_NE(root, nullptr) << engine::Prefabs::lastError();
    // One frame runs before the panel is looked up and used.
    world->Frame(0.01f);
    panel = root->transform()->Find("GameOver")->gameObject()->GetComponent<GameOver>();
    shownToken = panel->OnShown.Add([this] { ++shown; });
    hiddenToken = panel->OnHidden.Add([this] { ++hidden; });
  }
  // Only x is read, as a measure of how far a part has popped in: 0 before its start and 1 at the
  // end.
  float ScaleOf(const std::string& path) const {
    return panel->transform()->Find(path)->localScale().x;
  }

  engine::GameObject* root = nullptr;
  GameOver* panel = nullptr;
  int shown = 0;
  int hidden = 0;
  engine::Event<>::Token shownToken = 0;
  engine::Event<>::Token hiddenToken = 0;
};

TEST_F(GameOverPanel, PartsPopInOneAfterAnotherAndTheShowEndsAtHalfASecond) {
  panel->Show(true);
  EXPECT_TRUE(panel->transform()->Find("Restart")->gameObject()->activeSelf());
  EXPECT_FALSE(panel->transform()->Find("Continue")->gameObject()->activeSelf());
  EXPECT_FALSE(panel->noThanksButton->gameObject()->activeSelf());

  struct Pop {
    const char* part;
    float at;
  };
  // The parts that always appear start 0.15 s apart from 0, and the restart parts 0.25 s apart
  // from 0.1 s. The two rows run side by side.
  const Pop pops[] = {
      {"A0", 0}, {"A1", 0.15f}, {"A2", 0.3f}, {"Restart/R0", 0.1f}, {"Restart/R1", 0.35f}};
  // After each frame `t` equals the time since the show. The loop stops short of 0.45 s, so the
  // show must still be unfinished after it, and the extra 0.1 s then carries it past half a
  // second.
  for (float t = 0.01f; t < 0.45f; t += 0.01f) {
    world->Frame(0.01f);
    for (const Pop& pop : pops) {
      SCOPED_TRACE(std::string(pop.part) + " at " + std::to_string(t));
      // No check is made close to the start, where a frame more or less may decide. For A1 at 0.15
      // s the scale must be 0 up to 0.14 s and above 0 from about 0.18 s.
      if (t < pop.at - 0.005f) {
        EXPECT_EQ(ScaleOf(pop.part), 0);
      }
      if (t > pop.at + 0.025f) {
        EXPECT_GT(ScaleOf(pop.part), 0);
      }
    }
  }
  EXPECT_EQ(shown, 0);
  Run(0.1f, 0.01f);
  EXPECT_EQ(shown, 1);
  Run(1, 0.05f);
  for (const Pop& pop : pops) EXPECT_NEAR(ScaleOf(pop.part), 1, 1e-4) << pop.part;
}

TEST_F(GameOverPanel, WithoutAnimationThePartsStandAtFullSize) {
  panel->Show(false);
  for (const char* part : {"A0", "A1", "A2", "Restart/R0", "Restart/R1"})
    EXPECT_EQ(ScaleOf(part), 1) << part;
}

TEST_F(GameOverPanel, EveryHideEndsAtOnceAndIsReported) {
  panel->Show(true);
  Run(0.2f, 0.01f);
  panel->Hide(true);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(panel->canvasGroup->alpha, 0);
  // The panel is hidden already, yet this call is reported as well, which makes two events.
  panel->Hide(true);
  EXPECT_EQ(hidden, 2);
}

class GameOverFlow : public testing::GameWinTestScene {};

TEST_F(GameOverFlow, RestartBringsTheSameLevelBackAndReportsTheFailureOnce) {
  Launch();
  const int id = RunningLevelId();
  // The reference turns false once its object is destroyed, which tells a rebuilt level from a
  // reused one.
  const engine::Ref<engine::GameObject> failed = levels->currentLevel;
  FailLevel();
  auto* over = Panel<GameOver>();
  ASSERT_TRUE(over->IsVisible());
  // Longer than the half second of the pop-in, so the show has ended before the press.
  Run(0.6f);
  Press(over->restartButton->gameObject());
  // Checked before any frame runs: the panel gives up input at the press itself, not when the
  // transition covers it.
  EXPECT_FALSE(over->canvasGroup->interactable);
  PassTransition();
  EXPECT_FALSE(failed) << "the failed level is gone";
  EXPECT_TRUE(levels->currentLevel);
  EXPECT_EQ(RunningLevelId(), id);
  EXPECT_EQ(sdk.CountTracked("level_failed"), 1);
  EXPECT_EQ(sdk.interstitials, std::vector<std::string>{"ad_interstitial_level_failed"});
  EXPECT_FALSE(over->IsVisible());
}

}  // namespace
}  // namespace game

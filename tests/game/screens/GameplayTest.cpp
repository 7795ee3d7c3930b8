/*
 * Checks the skip and restart buttons of the in-play panel. The fixture enters the panel, and
 * restarts the level through its own button until the wanted number of starts is reached, because
 * the skip button is offered by that count. The tests then press a button and compare the running
 * level, the panel and the ads and events that the SDK recorded.
 */
#include <gtest/gtest.h>

#include "GameWinTestScene.h"
#include "game/screens/Gameplay.h"
#include "game/levels/Level.h"

namespace game {
namespace {

class GameplayPanel : public testing::GameWinTestScene {
 protected:
  Gameplay* Play() const { return Panel<Gameplay>(); }
  // Needs a running level; the reference is used without a check.
  Level* RunningLevel() const { return levels->currentLevel->GetComponent<Level>(); }
  void EnterPlay() {
    director->EnterPanel<Gameplay>(true);
    // Gives the panel time to finish its entry before a button is looked at or pressed.
    Run(0.6f);
  }
  // Visible and usable together: the button must be drawn nearly opaque, take input and catch the
  // pointer.
  bool SkipOffered() const {
    return Play()->skipButton->interactable && Play()->skipButton->blocksRaycasts &&
           Play()->skipButton->alpha > 0.99f;
  }
  bool SkipHidden() const {
    // A hidden button must not swallow the swipes that start over its corner.
    return !Play()->skipButton->interactable && !Play()->skipButton->blocksRaycasts &&
           Play()->skipButton->alpha == 0;
  }
  // Starts the running level again from the in-play panel until it has had `tries` starts.
  void PlayUntilStart(int tries) {
    // Launch counts as the first start and each press adds one, so a target of 3 takes two
    // restarts. The panel is entered anew each time because a restart hides it.
    while (levels->currentLevelTries < tries) {
      EnterPlay();
      Press(Play()->restartButton->gameObject());
    }
    EnterPlay();
  }
};

TEST_F(GameplayPanel, TheSkipButtonIsOfferedFromTheThirdStart) {
  Launch();
  // The counts rise within one scene, so each pass needs at most one more restart than the pass
  // before.
  for (int tries : {1, 2, 3, 4}) {
    SCOPED_TRACE(tries);
    PlayUntilStart(tries);
    EXPECT_EQ(SkipOffered(), tries >= 3);
    EXPECT_EQ(SkipHidden(), tries < 3);
  }
}

TEST_F(GameplayPanel, WithoutKeysTheSkipButtonTakesTheNoKeysPlace) {
  Launch();
  PlayUntilStart(3);
  EXPECT_EQ(Play()->skipButton->transform()->position(),
            Play()->skipButtonPos_NoKeys->transform()->position());
}

TEST_F(GameplayPanel, AWatchedSkipVideoSkipsTheLevelAndHidesTheButton) {
  Launch();
  PlayUntilStart(3);
  Press(Play()->skipButton->gameObject());
  EXPECT_EQ(sdk.rewardedShown, std::vector<std::string>{"ad_rewarded_skip_level"});
  // The video's outcome arrives during the press, so no frames are needed before this check.
  EXPECT_TRUE(RunningLevel()->skipped);
  EXPECT_TRUE(SkipHidden());
}

TEST_F(GameplayPanel, ASkipWithoutAFinishedVideoChangesNothing) {
  struct Case {
    const char* what;
    bool available;
  };
  // With no video available none is requested; in the other case one is shown and ends without a
  // reward. In both the level goes on and the button stays on offer.
  for (Case c : {Case{"no video", false}, Case{"video failed", true}}) {
    SCOPED_TRACE(c.what);
    Launch();
    PlayUntilStart(3);
    sdk.rewardedAvailable = c.available;
    sdk.rewardedOutcome = false;
    // The SDK outlives the scene, so requests from an earlier pass are dropped before counting.
    sdk.rewardedShown.clear();
    Press(Play()->skipButton->gameObject());
    EXPECT_EQ(sdk.rewardedShown.size(), c.available ? 1u : 0u);
    EXPECT_FALSE(RunningLevel()->skipped);
    EXPECT_TRUE(SkipOffered());
    world.reset();
    // The next pass launches and plays up to the third start with videos available again.
    sdk.rewardedAvailable = true;
  }
}

TEST_F(GameplayPanel, RestartReportsAFailureAndStartsTheLevelAgain) {
  Launch();
  EnterPlay();
  const int id = RunningLevelId();
  // Turns false when the old level is destroyed, although the new one has the same id.
  const engine::Ref<engine::GameObject> before = levels->currentLevel;
  Press(Play()->restartButton->gameObject());

  EXPECT_FALSE(before) << "the restarted level is a new one";
  EXPECT_TRUE(levels->currentLevel);
  EXPECT_EQ(RunningLevelId(), id);
  EXPECT_EQ(levels->currentLevelTries, 2);
  EXPECT_EQ(sdk.interstitials, std::vector<std::string>{"ad_interstitial_level_restarted"});
  ASSERT_EQ(sdk.CountTracked("level_failed"), 1);
  for (const auto& event : sdk.trackedEvents())
    if (event["event"] == "level_failed") {
      // The reported level counts from one, and a restart in play leaves the index as it was:
      // index 0 is reported as 1.
      EXPECT_EQ(event["level"], levels->data.levelIndex + 1);
      EXPECT_EQ(event["score"], id);
    }
  Run(0.5f);
  EXPECT_FALSE(Play()->IsVisible());
}

TEST_F(GameplayPanel, RestartOfAFinishedLevelIsIgnored) {
  Launch();
  EnterPlay();
  // Set by hand, to stand for the time between the end of a level and its result screen.
  RunningLevel()->finished = true;
  const engine::Ref<engine::GameObject> before = levels->currentLevel;
  Press(Play()->restartButton->gameObject());
  // The same object must still be there, so nothing was rebuilt, reported or advertised.
  EXPECT_EQ(levels->currentLevel.get(), before);
  EXPECT_EQ(sdk.CountTracked("level_failed"), 0);
  EXPECT_TRUE(sdk.interstitials.empty());
  EXPECT_TRUE(Play()->IsVisible());
}

}  // namespace
}  // namespace game

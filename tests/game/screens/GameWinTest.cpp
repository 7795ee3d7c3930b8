/*
 * Follows the win screen from the moment a level is won until the next level runs. A test sets the
 * saved meter progress and keys, wins, lets the meter fill and presses one of the buttons. Below
 * the critical mass the meter stops part way and the next button appears; at it, a can is revealed
 * and may be taken for a video or declined. The new progress is saved when the screen opens, ahead
 * of the animation, so many checks compare the stored value with what is drawn. Other cases cover
 * the choice of the can, the chest room, restart and remote settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameWinTestScene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/services/PersistentData.h"
#include "game/economy/CanUnlockMeter.h"
#include "game/screens/GameWin.h"
#include "game/screens/Gameplay.h"

namespace game {
namespace {

// From the show: the pop-in, the fill and the pop of the button that follows.
constexpr float METER_DONE = 1.6f;
// The no-thanks button takes input 3.5 s after the can is revealed.
constexpr float NO_THANKS_READY = 4.f;

class GameWinScreen : public testing::GameWinTestScene {
 protected:
  GameWin* Win() const { return Panel<GameWin>(); }
  float MaskScale() const { return Win()->canMask->transform()->localScale().y; }
  // Reads the stored copy, not `game->data`, so it shows what would survive a restart of the game.
  float SavedProgress() const {
    return PersistentData::LoadJsonData<GameController::Data>(GameController::DATA_KEY)
        .canUnlockProgress;
  }
  // The fallback marks a key that was never written, so a test can tell it from a stored value.
  std::string Stored(const char* key) const { return store.GetString(key, "<none>"); }
  // Null when the object is gone, has no renderer or has no material, so callers assert the result
  // before they use it.
  static engine::MaterialPtr MaterialOf(const engine::Ref<engine::GameObject>& object) {
    auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
  }
  bool Active(const engine::Ref<engine::GameObject>& object) const {
    return object && object->activeInHierarchy();
  }
  // Launches with saved meter progress and keys, then wins the first level.
  void WinWith(float progress, int keys = 0) {
    Launch();
    game->data.canUnlockProgress = progress;
    game->data.keys = keys;
    game->SaveData();
    WinLevel();
    ASSERT_TRUE(Win()->IsVisible());
  }
  // The meter stays hidden, nothing is chosen and the saved 0.5 is kept.
  void ExpectNoMeter() {
    EXPECT_FALSE(Active(Win()->canView));
    Run(METER_DONE);
    EXPECT_TRUE(Active(Win()->nextButtonView));
    // Callers win with a progress of 0.5, and this value shows that the win added nothing to it.
    EXPECT_FLOAT_EQ(SavedProgress(), 0.5f);
    EXPECT_EQ(Stored(GameWin::KEY_CAN_UNLOCK_NEXT_CAN), "<none>");
  }
};

TEST_F(GameWinScreen, BelowCriticalMassTheMeterFillsPartWayAndOffersNext) {
  WinWith(0.87f);
  // No time has been given to the meter yet, so the mask still shows the old progress while the
  // stored value has already moved on.
  EXPECT_NEAR(MaskScale(), 0.87f, 1e-5);
  EXPECT_EQ(Win()->canProgress->text, "87%");
  const float saved = SavedProgress();
  // The bounds allow a win to add 0.05 to 0.08: from 0.87 the result lies between 0.92 and 0.95,
  // which is still too little for a reveal.
  EXPECT_GE(saved, 0.92f - 1e-5);
  EXPECT_LE(saved, 0.95f + 1e-5);
  EXPECT_FALSE(Active(Win()->nextButtonView));

  Run(METER_DONE);
  EXPECT_NEAR(MaskScale(), saved, 1e-4);
  // The label is compared through the meter's own rounding, because the gain, and so the final
  // percentage, is not a fixed number here.
  EXPECT_EQ(Win()->canProgress->text,
            CanUnlockMeter::PercentText(CanUnlockMeter::CountingPercent(saved)));
  EXPECT_TRUE(Active(Win()->nextButtonView));
  EXPECT_FALSE(Active(Win()->canOpenView));
  EXPECT_FALSE(Active(Win()->unlockedVisual));
  EXPECT_FLOAT_EQ(game->data.canUnlockProgress, saved);
}

TEST_F(GameWinScreen, AtCriticalMassTheWinRevealsTheCan) {
  WinWith(0.91f);
  EXPECT_EQ(SavedProgress(), 0) << "saved before the player chooses anything";
  // The name must be read now, since the reveal clears this key. It is compared below with the can
  // that was shown.
  const std::string can = Stored(GameWin::KEY_CAN_UNLOCK_NEXT_CAN);

  Run(METER_DONE);
  EXPECT_NEAR(MaskScale(), 1, 1e-5);
  EXPECT_TRUE(Active(Win()->canOpenView));
  EXPECT_FALSE(Active(Win()->nextButtonView));
  EXPECT_TRUE(Active(Win()->unlockedVisual));
  EXPECT_FALSE(Active(Win()->coverCan));
  EXPECT_EQ(Stored(GameWin::KEY_CAN_UNLOCK_NEXT_CAN), "");
  EXPECT_EQ(game->data.numCansSeen, 1);
  ASSERT_TRUE(Win()->toUnlock);
  EXPECT_EQ(Win()->toUnlock->name, can);
  // The quotes make the search match a whole entry of the stored JSON list.
  EXPECT_NE(Stored(GameWin::KEY_CAN_UNLOCK_LAST_3_CANS).find("\"" + can + "\""), std::string::npos);

  // The revealed can wears its own label, no longer its silhouette.
  const engine::MaterialPtr upcoming = MaterialOf(Win()->upcommingCan);
  ASSERT_TRUE(upcoming) << "the upcoming can is drawn with a material";
  EXPECT_EQ(upcoming->mainTexture(), Win()->toUnlock->texture);
  EXPECT_FLOAT_EQ(upcoming->GetFloat("_SilluetteRatio"), 0);
}

TEST_F(GameWinScreen, TheMeterShowsTheChosenCanAsASilhouetteUnderItsColours) {
  WinWith(0.2f);
  ASSERT_TRUE(Win()->toUnlock);
  const engine::MaterialPtr upcoming = MaterialOf(Win()->upcommingCan);
  const engine::MaterialPtr cover = MaterialOf(Win()->coverCan);
  ASSERT_TRUE(upcoming && cover) << "both cans are drawn with materials";
  EXPECT_EQ(upcoming->mainTexture(), Win()->toUnlock->texture);
  EXPECT_FLOAT_EQ(upcoming->GetFloat("_SilluetteRatio"), 1);
  // The two colours are crossed on purpose: the first shader colour takes ColorB and the second
  // ColorA.
  EXPECT_EQ(cover->GetColor("_Color"), Win()->toUnlock->ColorB);
  EXPECT_EQ(cover->GetColor("_Color2"), Win()->toUnlock->ColorA);
  EXPECT_TRUE(Active(Win()->coverCan));
}

TEST_F(GameWinScreen, WhenACanIsUnlockedNothingShownCoversAnotherPart) {
  WinWith(0.91f);
  Run(METER_DONE);
  auto place = [this](const char* path) {
    engine::Transform* found = Win()->transform()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    EXPECT_TRUE(found && found->gameObject()->activeInHierarchy()) << path;
    // Corners 0 and 2 are opposite each other, the lower left and the upper right, so their
    // difference is the size of the rectangle.
    const auto corners =
        found->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                        corners[2].y - corners[0].y};
  };
  // The comparisons are strict, so parts that merely touch do not overlap. Spans 0 to 10 and 10 to
  // 20 fail at 10 < 10.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  };
  // "No, thanks" once lay over the restart button, and the "NEW!" badge over the can's lid.
  const engine::Rect restart = place("Buttons/RestartButton");
  const engine::Rect noThanks = place("Buttons/CanOpenView/NoThanks");
  const engine::Rect getIt = place("Buttons/CanOpenView/GetItButton");
  EXPECT_FALSE(overlap(noThanks, restart));
  EXPECT_FALSE(overlap(getIt, restart));
  EXPECT_FALSE(overlap(noThanks, getIt));
  Win()->unlockedVisual->SetActive(true);
  // No frame runs between the activation and the measuring, so the layout is brought up to date by
  // hand.
  world->service<engine::UISystem>().UpdateLayout();
  EXPECT_FALSE(overlap(place("CanView/Unlocked/Badge"), place("CanView/Can/Lid")));
}

TEST_F(GameWinScreen, TheNoThanksButtonWaitsThenMovesOnWithoutTheCan) {
  WinWith(0.91f);
  Run(METER_DONE);
  EXPECT_FALSE(Win()->noThanks->interactable);
  // The can is revealed by 1.6 s at the latest, so the button is due by 5.1 s, and this run ends
  // at 5.6 s.
  Run(NO_THANKS_READY);
  EXPECT_TRUE(Win()->noThanks->interactable);
  // Kept before the press, to be compared with the level that runs after the transition.
  const int wonId = levels->lastLevelId;
  Press(Win()->noThanks->gameObject());
  EXPECT_FALSE(Win()->canvasGroup->interactable);
  PassTransition();
  EXPECT_FALSE(unlocks->IsUnlocked(*Win()->toUnlock));
  EXPECT_EQ(game->data.canUnlockProgress, 0);
  EXPECT_NE(RunningLevelId(), wonId);
  EXPECT_FALSE(Win()->IsVisible());
}

TEST_F(GameWinScreen, AGrantedVideoUnlocksAndWearsTheCan) {
  WinWith(0.91f);
  Run(METER_DONE + 0.5f);
  Press(Win()->getItButton->gameObject());
  // The recording SDK reports the outcome inside the call that shows the video, so the unlock can
  // be checked right after the press without running a frame.
  ASSERT_EQ(sdk.rewardedShown, std::vector<std::string>{"ad_rewarded_unlock_can"});
  const auto can = Win()->toUnlock;
  EXPECT_TRUE(unlocks->IsUnlocked(*can));
  EXPECT_TRUE(unlocks->IsSelected(*can));
  EXPECT_EQ(game->data.canUnlockProgress, 0);
}

TEST_F(GameWinScreen, AFailedVideoIsANoThanks) {
  // The outcome is false, not empty: the video ends at once without a reward. What follows matches
  // a press on no thanks, with the can still locked, the meter at 0 and another level running.
  sdk.rewardedOutcome = false;
  WinWith(0.91f);
  Run(METER_DONE + 0.5f);
  const int wonId = levels->lastLevelId;
  Press(Win()->getItButton->gameObject());
  PassTransition();
  EXPECT_FALSE(unlocks->IsUnlocked(*Win()->toUnlock));
  EXPECT_EQ(game->data.canUnlockProgress, 0);
  EXPECT_NE(RunningLevelId(), wonId);
}

TEST_F(GameWinScreen, TheChestRoomWaitsForTheWinAfterTheCan) {
  // Three keys are enough for the chest room, but this win also reveals a can, and the can goes
  // first. The restart button stays on offer meanwhile.
  WinWith(0.91f, 3);
  Run(METER_DONE);
  EXPECT_FALSE(Win()->chestRoomAppear);
  EXPECT_FALSE(Active(Win()->chestRoomButton));
  EXPECT_TRUE(Active(Win()->restartButton));
  Run(NO_THANKS_READY);
  Press(Win()->noThanks->gameObject());
  PassTransition();

  // The meter starts again from 0, so this win reveals no can. The chest room button now takes the
  // place of both next and restart.
  WinLevel();
  Run(METER_DONE);
  EXPECT_TRUE(Win()->chestRoomAppear);
  EXPECT_TRUE(Active(Win()->chestRoomButton));
  EXPECT_FALSE(Active(Win()->nextButtonView));
  EXPECT_FALSE(Active(Win()->restartButton));

  // No chest room in this scene yet: the keys are spent and the next level is started.
  const int levelIndex = levels->data.levelIndex;
  Press(Win()->chestRoomButton);
  EXPECT_EQ(game->data.keys, 0);
  PassTransition();
  // The win had already moved the index on before it was noted above, so starting the next level
  // must not move it again. One try means that this is the level's first start.
  EXPECT_EQ(levels->data.levelIndex, levelIndex);
  EXPECT_EQ(levels->currentLevelTries, 1);
  EXPECT_FALSE(levels->currentLevelCompleted);
}

TEST_F(GameWinScreen, TheFirstCanOfferedIsTheSixthOfTheFirstRandomPage) {
  WinWith(0);
  // The pick is repeatable because SetUp seeds the random numbers. Names count from can0, so can5
  // is the sixth.
  EXPECT_EQ(Stored(GameWin::KEY_CAN_UNLOCK_NEXT_CAN), "can5");
  // Eight cans on `Random` pages keep five recent names.
  EXPECT_EQ(Stored(GameWin::KEY_CAN_UNLOCK_LAST_3_CANS), R"(["can5","","","",""])");
}

TEST_F(GameWinScreen, AChosenCanStaysChosenUntilRevealed) {
  store.SetString(GameWin::KEY_CAN_UNLOCK_NEXT_CAN, "can3");
  WinWith(0.2f);
  EXPECT_EQ(Win()->toUnlock->name, "can3");
  // A can carried over from an earlier win is not a new pick, so the list of recent names is never
  // written.
  EXPECT_EQ(Stored(GameWin::KEY_CAN_UNLOCK_LAST_3_CANS), "<none>");
}

TEST_F(GameWinScreen, AChosenCanNoLongerOnTheListIsChosenAgain) {
  // The name matches none of can0 to can7, so a new can is picked and its name replaces the stored
  // one.
  store.SetString(GameWin::KEY_CAN_UNLOCK_NEXT_CAN, "retired_can");
  WinWith(0.2f);
  ASSERT_TRUE(Win()->toUnlock);
  EXPECT_EQ(Stored(GameWin::KEY_CAN_UNLOCK_NEXT_CAN), Win()->toUnlock->name);
  EXPECT_TRUE(Active(Win()->canView));
}

TEST_F(GameWinScreen, WithTheMeterSwitchedOffNextFollowsThePopIn) {
  sdk.ApplyRemoteConfig({{"can_unlock_enabled", 0}}, 1);
  WinWith(0.5f);
  ExpectNoMeter();
}

TEST_F(GameWinScreen, WithoutRandomCansNextFollowsThePopIn) {
  // Launch applies this edit before the controller is initialised. The list has a single page, so
  // blocking it leaves no `Random` page to pick from.
  editCans = [](UnlockListTargets& targets) {
    targets.pages.front().type = UnlockPageType::Blocked;
  };
  WinWith(0.5f);
  ExpectNoMeter();
}

TEST_F(GameWinScreen, NextReturnsToTheMenuWithTheNextLevel) {
  WinWith(0.3f);
  const int wonId = levels->lastLevelId;
  Run(METER_DONE);
  Press(Win()->nextButton->gameObject());
  EXPECT_FALSE(Win()->canvasGroup->interactable);
  PassTransition();
  EXPECT_NE(RunningLevelId(), wonId);
  EXPECT_EQ(sdk.interstitials, std::vector<std::string>{"ad_interstitial_level_completed"});
}

TEST_F(GameWinScreen, RestartReplaysTheWonLevelWithItsOldIndex) {
  Launch();
  const int id = RunningLevelId();
  // Noted before the win, because the win moves the index on and the restart has to bring this
  // value back.
  const int index = levels->data.levelIndex;
  WinLevel();
  Run(METER_DONE);
  Press(Win()->restartButton);

  // These checks follow the press directly: the level is rebuilt, saved and reported without
  // waiting for a transition.
  EXPECT_EQ(RunningLevelId(), id);
  EXPECT_EQ(levels->data.levelIndex, index);
  const auto saved = PersistentData::LoadJsonData<LevelController::Data>(LevelController::DATA_KEY);
  EXPECT_EQ(saved.levelIndex, index);
  EXPECT_EQ(saved.currentLevelId, id);
  EXPECT_EQ(sdk.interstitials, std::vector<std::string>{"ad_interstitial_level_restarted"});
  ASSERT_EQ(sdk.CountTracked("level_failed"), 1);
  for (const auto& event : sdk.trackedEvents())
    if (event["event"] == "level_failed") {
      // The reported level counts from one and is taken while the index still includes the win. An
      // index of 0 before the win becomes 1 and is reported as 2.
      EXPECT_EQ(event["level"], index + 2);
      EXPECT_EQ(event["score"], id);
    }
  EXPECT_TRUE(Panel<Gameplay>()->IsVisible());
  EXPECT_FALSE(Win()->IsVisible());
}

TEST_F(GameWinScreen, RestartIsOfferedOnlyWhenConfigured) {
  sdk.ApplyRemoteConfig({{"gamewin_restart_enabled", 0}}, 1);
  WinWith(0.3f);
  EXPECT_FALSE(Active(Win()->restartButton));
}

TEST_F(GameWinScreen, WithNothingToPopInTheShowEndsAtOnce) {
  Launch();
  // With an empty list there is no animation to wait for, so the shown event fires within the call
  // to Show and no frame is run.
  Win()->objectsToAnimate.clear();
  int shown = 0;
  Win()->OnShown.Add([&shown] { ++shown; });
  Win()->Show(true);
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace game

/*
 * Plays the chest room, the chest panel and the lucky box by winning levels in the result-screen
 * scene, pressing buttons and running time forward. Start applies the remote settings and
 * launches; EnterChestRoom or MakeChestDue then changes the saved counters so that a win leads to
 * the wanted screen. Results are read from gems, keys, unlocks and the list of rewarded videos
 * shown. Time has to run between steps, as rewards and buttons arrive over several frames.
 */
#include <gtest/gtest.h>

#include "GameWinTestScene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/screens/ChestItem.h"
#include "game/screens/ChestPanel.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/GameWin.h"
#include "game/screens/LuckyBox.h"
#include "game/screens/NewBallPopup.h"
#include "game/unlocks/BallVisualData.h"

namespace game::testing {
namespace {

// The reward screens of the shipped interface in the result-screen scene.
class RewardScreensTest : public GameWinTestScene {
 protected:
  // Panels, levels and settings are all in place before Launch, so the game starts with them. The
  // three keys written here replace the caller's values; others, such as chest_ns_enabled, pass
  // through.
  void Start(nlohmann::ordered_json remote = nlohmann::ordered_json::object()) {
    rewardPanels = {"ui/ChestRoom.json", "ui/ChestPanel.json", "ui/LuckyBox.json"};
    shippedBalls = true;
    WriteLevels({1, 2, 3});
    remote["tutorial_levels"] = "[]";
    remote["starting_levels"] = "[]";
    remote["can_unlock_enabled"] = 0;
    sdk.ApplyRemoteConfig(remote, 1);
    Launch();
  }

  // Sets three keys before the win, then enters through the result screen's own button. The
  // visibility check is an EXPECT because a fatal ASSERT cannot be used in a function that returns
  // a value.
  ChestRoom& EnterChestRoom() {
    game->data.keys = 3;
    WinLevel();
    Run(1.5f);
    GameWin* win = Panel<GameWin>();
    Press(win->chestRoomButton.get());
    ChestRoom* room = Panel<ChestRoom>();
    EXPECT_TRUE(room->IsVisible());
    Run(0.7f);
    return *room;
  }

  ChestItem* Chest(ChestRoom& room, int index) {
    return room.allChestItems[static_cast<size_t>(index)]->GetComponent<ChestItem>();
  }

  // Leaves the count one short, so the next win makes the chest due: with a threshold of 6 the
  // count becomes 5. It needs a launched game and must come before WinLevel.
  void MakeChestDue() {
    levels->data.numLevelsAfterChest = levels->data.nextChestAfterLevels - 1;
  }
};

TEST_F(RewardScreensTest, FirstRoomPaysTheFreeChestsOnceAndTheBallNeedsOneVideo) {
  Start();
  ChestRoom& room = EnterChestRoom();
  EXPECT_EQ(game->data.keys, 0);
  EXPECT_EQ(game->data.numChestRoomsSeen, 1);
  ASSERT_EQ(room.allChestItems.size(), 9u);

  // The sum is built from the room's own rewards, so the test holds for whatever amounts were
  // drawn.
  int expected = 0;
  for (int i = 0; i < 3; ++i) {
    Press(room.allChestItems[static_cast<size_t>(i)].get());
    expected += room.currentChestRewards[static_cast<size_t>(i)].currencyAmount;
    // A second tap on an opening chest changes nothing.
    Press(room.allChestItems[static_cast<size_t>(i)].get());
  }
  Run(2.5f);
  EXPECT_EQ(game->data.gems, expected);
  EXPECT_EQ(room.availableKeys, 0);

  // Out of keys: a tap shakes the chest and leaves it closed.
  Press(room.allChestItems[3].get());
  EXPECT_FALSE(Chest(room, 3)->opened);

  ASSERT_TRUE(room.watchAdButton->interactable);
  Press(room.watchAdButton->gameObject());
  EXPECT_EQ(room.availableKeys, 3);
  EXPECT_EQ(sdk.rewardedShown.back(), "ad_rewarded_get_more_keys_1");
  Press(room.allChestItems[3].get());
  EXPECT_TRUE(Chest(room, 3)->opened);
  Press(room.allChestItems[4].get());
  // The second chest opened after the video holds the ball. It is unlocked and worn before Run is
  // called again, while the popup is checked 2.2 seconds later.
  EXPECT_TRUE(Chest(room, 4)->reward.isBestReward);
  auto ball = unlocks->balls.GetByName(Chest(room, 4)->reward.ballID);
  ASSERT_TRUE(ball);
  EXPECT_TRUE(unlocks->IsUnlocked(*ball));
  EXPECT_TRUE(unlocks->IsSelected(*ball));
  Run(2.2f);
  EXPECT_TRUE(room.newBallPopup->gameObject()->activeSelf());
  Run(2.f);
  // Chest 4 held the ball, so only chest 3 adds gems to the first three.
  EXPECT_EQ(game->data.gems, expected + room.currentChestRewards[3].currencyAmount);
}

TEST_F(RewardScreensTest, TwoVideosOpenAllNineChestsAndTheNinthEndsTheRoom) {
  Start();
  ChestRoom& room = EnterChestRoom();
  // Round 0 spends the three starting keys and rounds 1 and 2 those of one video each, 3 + 3 + 3 =
  // 9 chests. Round 1 opens chests 3 to 5. The break comes before a third video could be asked
  // for.
  for (int video = 0; video < 3; ++video) {
    for (int i = 0; i < 3; ++i)
      Press(room.allChestItems[static_cast<size_t>(video) * 3 + static_cast<size_t>(i)].get());
    Run(2.f);
    if (video == 2) break;
    Press(room.watchAdButton->gameObject());
  }
  EXPECT_EQ(sdk.rewardedShown,
            (std::vector<std::string>{"ad_rewarded_get_more_keys_1", "ad_rewarded_get_more_keys_2"}));
  EXPECT_EQ(room.chestsOpened, 9);
  // The buttons are judged by scale: this one has shrunk to almost nothing, and a second later the
  // next button is near full size.
  EXPECT_LT(room.watchAdButton->transform()->localScale().x, 0.01f);
  Run(1.f);
  EXPECT_GT(room.nextButton->transform()->localScale().x, 0.9f);
  Press(room.nextButton->gameObject());
  Run(0.5f);
  EXPECT_FALSE(room.IsVisible());
}

TEST_F(RewardScreensTest, NoVideoForMoreKeysClosesTheRoom) {
  Start();
  ChestRoom& room = EnterChestRoom();
  for (int i = 0; i < 3; ++i) Press(room.allChestItems[static_cast<size_t>(i)].get());
  Run(2.f);
  // Switched off only once the keys are spent, so the press itself meets the missing video.
  sdk.rewardedAvailable = false;
  Press(room.watchAdButton->gameObject());
  Run(0.5f);
  EXPECT_FALSE(room.IsVisible());
  EXPECT_TRUE(sdk.rewardedShown.empty());
}

TEST_F(RewardScreensTest, ChestPanelWatchedEarlyNeverShowsNoThanksAndGrantsTheBall) {
  Start();
  MakeChestDue();
  WinLevel();
  ChestPanel* panel = Panel<ChestPanel>();
  ASSERT_TRUE(panel->IsVisible());
  // By the time the panel is visible the win has already set the count back to 0, and the
  // threshold for the next chest lies between 5 and 8.
  const int nextDue = levels->data.nextChestAfterLevels;
  EXPECT_GE(nextDue, 5);
  EXPECT_LE(nextDue, 8);
  EXPECT_EQ(levels->data.numLevelsAfterChest, 0);
  Run(1.6f);
  auto reward = panel->reward;
  ASSERT_TRUE(reward);
  Press(panel->watchAdButton->gameObject());
  // This runs past the time when the no-thanks button could appear: 1.6 + 3.5 = 5.1 seconds, while
  // the next test presses that button after 3.6.
  Run(3.5f);
  EXPECT_EQ(panel->noThanksButton->alpha, 0);
  EXPECT_TRUE(unlocks->IsSelected(*reward));
  EXPECT_EQ(game->data.numChestsOpened, 1);
  Press(panel->nextButton->gameObject());
  Run(0.5f);
  EXPECT_TRUE(Panel<GameWin>()->IsVisible());
}

TEST_F(RewardScreensTest, DeclinedChestLeavesTheUnlockCountAndWithoutVideoTheChestStaysDue) {
  Start();
  MakeChestDue();
  WinLevel();
  ChestPanel* panel = Panel<ChestPanel>();
  ASSERT_TRUE(panel->IsVisible());
  Run(3.6f);
  Press(panel->noThanksButton->gameObject());
  Run(0.5f);
  EXPECT_EQ(game->data.numChestsOpened, 0);
  EXPECT_TRUE(Panel<GameWin>()->IsVisible());

  sdk.rewardedAvailable = false;
  MakeChestDue();
  levels->StartLevel();
  WinLevel();
  EXPECT_FALSE(panel->IsVisible());
  // The skipped panel does not use up the chest, which remains due.
  EXPECT_TRUE(game->IsChestReached());
}

TEST_F(RewardScreensTest, LuckyBoxMeterShowsHalfAtFirstThenThreeQuarters) {
  // With these settings a due chest opens the lucky box in place of the chest panel.
  Start({{"chest_ns_enabled", 1}, {"chest_ns_rare_meter", 1}});
  MakeChestDue();
  WinLevel();
  LuckyBox* box = Panel<LuckyBox>();
  ASSERT_TRUE(box->IsVisible());
  EXPECT_FALSE(Panel<ChestPanel>()->IsVisible());
  Run(2.5f);
  EXPECT_EQ(box->rareChanceText->text, "50%");
  Run(3.f);
  Press(box->noThanksButton->gameObject());
  Run(0.5f);
  EXPECT_TRUE(Panel<GameWin>()->IsVisible());

  MakeChestDue();
  levels->StartLevel();
  WinLevel();
  ASSERT_TRUE(box->IsVisible());
  Run(2.5f);
  // The first box was declined, which raised the chance by a quarter: 0.5 + 0.25 = 0.75.
  EXPECT_EQ(box->rareChanceText->text, "75%");
  EXPECT_NEAR(box->data.rareChance, 0.75f, 1e-5f);
}

TEST_F(RewardScreensTest, DecliningAFullLuckyBoxResetsTheChanceOnlyWhenSwitchedOn) {
  for (int reset : {0, 1}) {
    Start({{"chest_ns_enabled", 1}, {"chest_ns_rare_meter", 1}, {"chest_ns_rare_reset_enabled", reset}});
    // The record changes after launch, so InitData must load it again before the level is won.
    store.SetString(LuckyBox::KEY_LUCKY_BOX_DATA, R"({"rareChance":1.0,"resetLast":false})");
    Panel<LuckyBox>()->InitData();
    MakeChestDue();
    WinLevel();
    LuckyBox* box = Panel<LuckyBox>();
    ASSERT_TRUE(box->IsVisible());
    Run(4.2f);
    EXPECT_EQ(box->rareChanceText->text, "100%");
    Press(box->noThanksButton->gameObject());
    // A reset returns to the starting 0.5. Without it the chance ends at 1.01, just over full,
    // which PercentOf still caps at 100.
    EXPECT_NEAR(box->data.rareChance, reset ? 0.5f : 1.01f, 1e-5f) << "reset " << reset;
    world.reset();
  }
}

}  // namespace
}  // namespace game::testing

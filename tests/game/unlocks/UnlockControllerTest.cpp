/*
 * Checks what is owned and worn, and how that is stored, by comparing the exact JSON text left in
 * the in-memory store. A test plants a record or alters a list where it needs to, runs Init(),
 * makes changes through SetUnlocked and SetSelected, then reads back the store, the controller's
 * data and the captured log. Planting has to come before Init(), because that call takes in the
 * record and grants the starting skins. The price test adds a local SDK, since gem page prices can
 * come from remote config.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LocalPublisherSdk.h"
#include "game/services/OrlecSdk.h"
#include "game/unlocks/UnlockController.h"
#include "game/unlocks/UnlockFixture.h"

namespace game::unlock_test {
namespace {

using UnlockControllerTest = UnlockFixture;

TEST_F(UnlockControllerTest, FreshStartSavesTheTwoStartingSkinsOwnedAndWorn) {
  controller->Init();
  EXPECT_EQ(Saved(), R"({"ball_unlocked":["b0"],"ball_selected":"b0","target_unlocked":["t0"],)"
                     R"("target_selected":"t0"})");
  EXPECT_EQ(controller->GetSelected<BallVisualData>(), b0);
  EXPECT_EQ(controller->GetSelected<TargetVisualData>(), t0);
}

// The repeated g1 is kept once, at its first place, and b0 is appended because the empty selection
// falls back to it. The can record has a selection but no owned list, so t2 becomes owned through
// being selected and t0 is not granted. The unknown member "extra" is dropped on save.
TEST_F(UnlockControllerTest, EmptySavedSelectionWearsTheStartingBallAfterTheSavedNames) {
  store.SetString(UnlockController::KEY_DATA,
                  R"({"target_selected":"t2","ball_unlocked":["g1","h1","g1"],)"
                  R"("ball_selected":"","extra":1})");
  controller->Init();
  EXPECT_EQ(Saved(),
            R"({"ball_unlocked":["g1","h1","b0"],"ball_selected":"b0","target_unlocked":["t2"],)"
            R"("target_selected":"t2"})");
}

// A non-empty selection blocks the fallback to b0 even when no skin has that name, which is why b0
// is not owned afterwards.
TEST_F(UnlockControllerTest, SavedSelectionOfARemovedSkinStaysOwnedAndSelectsNothing) {
  store.SetString(UnlockController::KEY_DATA,
                  R"({"ball_unlocked":["gone"],"ball_selected":"gone"})");
  controller->Init();
  EXPECT_EQ(controller->GetSelected<BallVisualData>(), nullptr);
  EXPECT_EQ(controller->data.ball_unlocked.names(), std::vector<std::string>{"gone"});
  EXPECT_FALSE(controller->IsUnlocked(*b0));
}

TEST_F(UnlockControllerTest, SettingWhatIsAlreadySoNeitherSavesNorEmitsExceptAnEmittingSelect) {
  controller->Init();
  int events = 0;
  controller->OnDataChanged.Add([&] { ++events; });
  // Init() has already taken in the record, so this marker does not disturb the controller; it
  // stays in the store until something is saved.
  store.SetString(UnlockController::KEY_DATA, "untouched");

  controller->SetUnlocked(*b0, true);
  EXPECT_EQ(events, 0);
  controller->SetSelected(*b0, true);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Saved(), "untouched");

  controller->SetUnlocked(*g1, false);
  EXPECT_EQ(events, 1);
  EXPECT_NE(Saved(), "untouched");
}

TEST_F(UnlockControllerTest, ChangesAreSavedAtOnceInUnlockOrder) {
  controller->Init();
  int events = 0;
  controller->OnDataChanged.Add([&] { ++events; });
  controller->SetUnlocked(*l2, true);
  controller->SetUnlocked(*g1, true);
  controller->SetSelected(*g1, false);
  controller->SetUnlocked(*t1, false);
  controller->SetSelected(*t1, true);
  // The second argument decides whether OnDataChanged fires: three of the five calls pass true,
  // yet all five changes reach the store.
  EXPECT_EQ(events, 3);
  EXPECT_EQ(Saved(), R"({"ball_unlocked":["b0","l2","g1"],"ball_selected":"g1",)"
                     R"("target_unlocked":["t0","t1"],"target_selected":"t1"})");
  EXPECT_TRUE(controller->IsSelected(*g1));
  EXPECT_FALSE(controller->IsSelected(*b0));
  EXPECT_EQ(controller->GetSelected<BallVisualData>(), g1);
}

TEST_F(UnlockControllerTest, FamilyFollowsTheExactClassOfTheSkin) {
  struct OtherBall : BallVisualData {};
  controller->Init();
  // Neither skin is exactly a BallVisualData, so both are looked up among the cans. The can named
  // b0 is therefore not owned, while the derived ball named t0 is.
  auto sameNameCan = Skin<TargetVisualData>("b0");
  auto derived = Skin<OtherBall>("t0");
  EXPECT_TRUE(controller->IsUnlocked(*b0));
  EXPECT_FALSE(controller->IsUnlocked(*sameNameCan));
  EXPECT_TRUE(controller->IsUnlocked(*derived));
  controller->SetSelected(*derived, false);
  EXPECT_EQ(controller->data.target_selected, "t0");
  EXPECT_EQ(controller->data.ball_selected, "b0");
}

TEST_F(UnlockControllerTest, DuplicateSkinNameIsLoggedAndLeavesTheSavedRecordAlone) {
  // g1 now sits on pages 0 and 3. With such a duplicate, neither the starting skins nor the later
  // changes to l2 are written.
  controller->balls.pages[3].visuals.push_back(g1);
  store.SetString(UnlockController::KEY_DATA, R"({"ball_unlocked":["l1"],"ball_selected":"l1"})");
  controller->Init();
  EXPECT_EQ(logged, std::vector<std::string>{R"(unlock list balls contains duplicate "g1")"});
  controller->SetUnlocked(*l2, true);
  controller->SetSelected(*l2, true);
  EXPECT_EQ(Saved(), R"({"ball_unlocked":["l1"],"ball_selected":"l1"})");
}

TEST_F(UnlockControllerTest, ResetForgetsEverythingAndStartsOverFromTheStartingSkins) {
  controller->Init();
  controller->SetUnlocked(*c1, false);
  controller->SetSelected(*c1, false);
  controller->ResetData();
  EXPECT_EQ(Saved(), R"({"ball_unlocked":["b0"],"ball_selected":"b0","target_unlocked":["t0"],)"
                     R"("target_selected":"t0"})");
  EXPECT_FALSE(controller->IsUnlocked(*c1));
}

TEST_F(UnlockControllerTest, TestLogsTheSavedRecord) {
  // No Init() comes first: Test() by itself leads to a record that holds the starting skins.
  controller->Test();
  EXPECT_EQ(logged,
            std::vector<std::string>{R"(save = {"ball_unlocked":["b0"],"ball_selected":"b0",)"
                                     R"("target_unlocked":["t0"],"target_selected":"t0"})"});
}

class UnlockPricesTest : public UnlockFixture {
 protected:
  void SetUp() override {
    UnlockFixture::SetUp();
    // The config has to be in place before a test calls Init(), after which the gem pages are
    // expected to hold their tables.
    sdk.ApplyRemoteConfig({{"customize_gems_1_prices", "[10, 20, 30, 40]"}}, 0);
    OrlecSdk::SetSdk(&sdk);
  }
  void TearDown() override {
    // The SDK is a member of this fixture, so the service must let go of it before the fixture is
    // destroyed.
    OrlecSdk::SetSdk(nullptr);
    UnlockFixture::TearDown();
  }
  engine::LocalPublisherSdk sdk;
};

TEST_F(UnlockPricesTest, FirstTwoGemPagesTakeTheConfiguredTablesAndAShortTableRepeatsItsLast) {
  controller->Init();
  const std::vector<UnlockPage*> gems = controller->balls.GetPagesByType(UnlockPageType::Gems);
  // The config above has no table for gems_0, which still ends up with nine prices; gems_2, the
  // third gem page, keeps its authored 77.
  EXPECT_EQ(gems[0]->values, (std::vector<int>{0, 250, 500, 1000, 1500, 2000, 3000, 4000, 5000}));
  EXPECT_EQ(gems[2]->values, std::vector<int>{77});

  const UnlockPage& page = *gems[1];
  std::vector<int> prices;
  for (const auto& skin : h) {
    // -1 asks for the price at the present owned count, so it is read before the unlock. Counts 0
    // to 3 give 10, 20, 30 and 40; counts 4 and 5 run past the table and stay at 40.
    prices.push_back(page.GetValueForUnlockedCount(-1));
    controller->SetUnlocked(*skin, false);
  }
  EXPECT_EQ(prices, (std::vector<int>{10, 20, 30, 40, 40, 40}));
  // An explicit count wins over the six skins now owned, so 1 gives the second price. Item numbers
  // are clamped at both ends: -3 gives the first price and 9 the last.
  EXPECT_EQ(page.GetValueForUnlockedCount(1), 20);
  EXPECT_EQ(page.GetValueForItem(-3), 10);
  EXPECT_EQ(page.GetValueForItem(9), 40);
}

}  // namespace
}  // namespace game::unlock_test

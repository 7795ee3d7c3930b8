/*
 * Drives the rate panel, the quit dialog and the level header from their UI data in a test world,
 * frame by frame. The fixture swaps the AppLinks backend for lambdas that record opened URLs,
 * report a settable API level and count quits, so each outcome can be read from its fields. Tests
 * show a panel, run frames where it needs time to settle, then tap through the EventSystem or call
 * the panel directly. The backend and StaticHelper::levelController are global, so teardown resets
 * both before the base class cleans up.
 */
#include <gtest/gtest.h>

#include "engine/platform/AppLinks.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIStyle.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"
#include "game/screens/AndroidRate.h"
#include "game/screens/HeaderLevel.h"
#include "game/screens/QuitGame.h"
#include "game/ui/UIDirector.h"
#include "game/ui/UITestWorld.h"

namespace game {
namespace {

// The rate, quit and level-header prefabs of the game's own UI data.
class RateAndQuitTest : public testing::UITestWorld {
 protected:
  void SetUp() override {
    UITestWorld::SetUp();
    UseData("data");
    // Three of the four callbacks capture this, so the backend must not outlive the fixture. The
    // one it replaces is kept for TearDown to put back.
    previousLinks =
        engine::AppLinks::SetBackend({[] { return std::string("com.sniptopple.game"); },
                                      [this](const std::string& url) {
                                        opened.push_back(url);
                                        return true;
                                      },
                                      [this] { return apiLevel; }, [this] { ++quits; }});
    root = Load("ui/demo_canvas.json");
    quitObject = engine::Prefabs::Instantiate(*world, "ui/quit.json", root->transform());
    director = root->GetComponent<UIDirector>();
    // The dialog comes from its own prefab, so it is added to the director's panels by hand before
    // GetPanel asks for it.
    director->panels.emplace_back(quitObject->GetComponent<QuitGame>());
    world->Frame(1.f / 60);
    rate = director->GetPanel<AndroidRate>();
    quit = director->GetPanel<QuitGame>();
  }
  void TearDown() override {
    engine::AppLinks::SetBackend(previousLinks);
    StaticHelper::levelController.reset();
    UITestWorld::TearDown();
  }
  engine::Transform* Stars() { return rate->transform()->Find("Dialog/Stars"); }
  void TapStar(int index) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(world->service<engine::EventSystem>().Tap(Stars()->GetChild(index)->gameObject()));
  }
  engine::Image* StarImage(int index) {
    return Stars()->GetChild(index)->gameObject()->GetComponent<engine::Image>();
  }

  engine::AppLinks::Backend previousLinks;
  std::vector<std::string> opened;
  // Both are read or changed through the backend at the moment of the call, so a test may set
  // apiLevel midway.
  int apiLevel = 0, quits = 0;
  engine::GameObject *root = nullptr, *quitObject = nullptr;
  UIDirector* director = nullptr;
  AndroidRate* rate = nullptr;
  QuitGame* quit = nullptr;
};

TEST_F(RateAndQuitTest, StarsFillUpToTheTappedOneAndEnableRating) {
  rate->Show(false);
  world->Frame(1.f / 60);
  EXPECT_FALSE(rate->rateButton->interactable);
  engine::Color empty = rate->emptyStarColor;
  // Children count from zero and starsSelected from one: tapping child 2 selects 3 stars and
  // lights children 0 to 2.
  TapStar(2);
  EXPECT_EQ(rate->starsSelected, 3);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(StarImage(i)->color, i <= 2 ? engine::Color::white() : empty) << i;
    EXPECT_EQ(StarImage(i)->spriteColor,
              i <= 2 ? engine::UIStyle::PaletteColor("gold") : engine::Color::white())
        << i;
  }
  EXPECT_TRUE(rate->rateButton->interactable);
  EXPECT_EQ(rate->rateButton->gameObject()->GetComponent<engine::Image>()->style(), "button.green");
  // A lower tap takes stars back, so child 1 returns to the empty colour.
  TapStar(0);
  EXPECT_EQ(rate->starsSelected, 1);
  EXPECT_EQ(StarImage(1)->color, empty);
}

TEST_F(RateAndQuitTest, RatingOpensTheStorePageForEveryRatingAndHides) {
  rate->Show(false);
  world->Frame(1.f / 60);
  // One star is the lowest rating a tap can give, and it still opens the store.
  TapStar(0);
  ASSERT_TRUE(world->service<engine::EventSystem>().Tap(rate->rateButton->gameObject()));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=com.sniptopple.game");
  EXPECT_TRUE(Logged("<color=green>[OrlecTracker] </color>Rating app with rating: 1."));
  EXPECT_FALSE(rate->IsInteractable());
  Run(0.3f, 1.f / 60);
  EXPECT_FALSE(rate->IsVisible());
}

TEST_F(RateAndQuitTest, ShowingTheRatePanelKeepsTheCurrentPanelAndRestoresTheUnderlay) {
  UIPanel* current = director->panels[0].get();
  rate->Show(true);
  Run(0.3f, 1.f / 60);
  EXPECT_TRUE(current->IsVisible());
  EXPECT_FLOAT_EQ(rate->popup->transform()->localScale().x, 1);
  rate->Hide(true);
  Run(0.3f, 1.f / 60);
  EXPECT_FLOAT_EQ(rate->underlay->color.a, 0);
  // No frame runs between this call and the checks, so Show itself must restore the colour that
  // the hide faded to zero alpha.
  rate->Show(false);
  EXPECT_EQ(rate->underlay->color, rate->underlayColor);
  EXPECT_FLOAT_EQ(rate->popup->transform()->localScale().x, 1);
}

TEST_F(RateAndQuitTest, ShowingTheRatePanelWhileItHidesStopsTheUnderlayFadingOut) {
  rate->Show(false);
  rate->Hide(true);
  // The hide is still under way after 0.1 seconds. The 0.3 seconds run after the second Show give
  // a leftover fade time to spoil the underlay before its colour is compared.
  Run(0.1f, 1.f / 60);
  rate->Show(true);
  Run(0.3f, 1.f / 60);
  EXPECT_EQ(rate->underlay->color, rate->underlayColor);
  EXPECT_FLOAT_EQ(rate->popup->transform()->localScale().x, 1);
}

TEST_F(RateAndQuitTest, BackKeyClosesTheQuitDialogAtOnceUnlessTheRatePanelTakesInput) {
  auto& events = world->service<engine::EventSystem>();
  ASSERT_TRUE(quit->CanShow());
  quit->Show(true);
  Run(0.3f, 1.f / 60);
  EXPECT_FALSE(quit->CanShow());

  // The input layer reports the key during the frame's input phase.
  bool pressBack = false;
  // The flag is cleared in the same frame, so each setting gives one key press. The hook refers to
  // locals of this test and is valid only while its body runs.
  world->AddHook(engine::World::Phase::Input, 0, [&] {
    if (pressBack) events.PressBack();
    pressBack = false;
  });
  rate->Show(false);
  pressBack = true;
  world->Frame(1.f / 60);
  EXPECT_TRUE(quit->IsVisible());  // left to the rate panel

  rate->Hide(false);
  pressBack = true;
  world->Frame(1.f / 60);
  EXPECT_FALSE(quit->IsVisible());  // at once, without a fade
  EXPECT_FLOAT_EQ(quit->canvasGroup->alpha, 0);
}

TEST_F(RateAndQuitTest, QuitDialogIsNeverOfferedOnApiLevel28AndYesQuits) {
  apiLevel = 28;
  EXPECT_FALSE(quit->CanShow());
  // Of the levels tried only 28 is refused: 29 passes here, and the default 0 passes in the back
  // key test.
  apiLevel = 29;
  EXPECT_TRUE(quit->CanShow());
  quit->Show(false);
  ASSERT_TRUE(world->service<engine::EventSystem>().Tap(quit->yesButton->gameObject()));
  EXPECT_EQ(quits, 1);
}

TEST_F(RateAndQuitTest, LevelHeaderNamesTheLevelAndNeverFades) {
  auto* header = director->GetHeader<HeaderLevel>();
  engine::GameObject* controllerObject = world->CreateGameObject("Levels");
  controllerObject->SetActive(false);  // the header only reads the controller's record
  StaticHelper::levelController = controllerObject->AddComponent<LevelController>();
  EXPECT_FALSE(header->IsVisible());
  header->LevelCreated();  // rewritten while hidden too
  EXPECT_EQ(header->levelLabel->text, "LEVEL 1");
  // levelIndex counts from zero and the label from one, so 11 reads LEVEL 12.
  StaticHelper::levelController->data.levelIndex = 11;
  header->LevelCreated();
  EXPECT_EQ(header->levelLabel->text, "LEVEL 12");

  director->EnterHeader<HeaderLevel>(UIDirector::HeaderLocation::CENTER, false, true);
  EXPECT_FLOAT_EQ(header->canvasGroup->alpha, 1);
  int shown = 0;
  // Added after the first entry, so a count of 0 shows that entering a header already on screen
  // does not raise OnShown again.
  header->OnShown.Add([&] { ++shown; });
  director->EnterHeader<HeaderLevel>(UIDirector::HeaderLocation::CENTER, false, true);
  EXPECT_EQ(shown, 0);
  director->ExitAllCenterHeaders(true);
  EXPECT_FALSE(header->IsVisible());
  EXPECT_FLOAT_EQ(header->canvasGroup->alpha, 0);
}

}  // namespace
}  // namespace game

/*
 * Plays the game scene headless through menu, play, win, loss and popups, and checks what the
 * player would see and what is saved or tracked. A typical case launches the scene, starts the
 * level with a touch of the play area, forces an outcome through the level controller or taps a
 * named button, and then runs frames until the screens have changed. Stored progress, remote
 * config and consent are put in place before Launch, so the scene loads with them. Controllers and
 * panels are reached through the shared StaticHelper references that the loaded scene fills.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "GameSceneFixture.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/OffscreenDisplay.h"
#include "engine/app/ReviewPicture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/math/GameRandom.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/EnergyController.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelController.h"
#include "game/play/Key.h"
#include "game/screens/AndroidRate.h"
#include "game/screens/EnergyHeader.h"
#include "game/screens/EnergyPopup.h"
#include "game/screens/GameOver.h"
#include "game/screens/GameWin.h"
#include "game/screens/Gameplay.h"
#include "game/screens/GemsHeader.h"
#include "game/screens/HeaderLevel.h"
#include "game/screens/KeysHeader.h"
#include "game/screens/MainMenu.h"
#include "game/screens/QuitGame.h"
#include "game/services/OrlecConfigAccess.h"
#include "game/services/OrlecSdk.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/tutorial/TutorialHand.h"
#include "game/ui/UIDirector.h"

namespace game {
namespace {

using testing::FRAME;

class GameScene : public testing::GameSceneFixture {};

TEST_F(GameScene, TheFirstLevelOpensOnTheMainMenuWhileTheHandDemonstratesASwipe) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(OnlyPanel<MainMenu>());
  auto* header = StaticHelper::uiDirector->GetHeader<HeaderLevel>();
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->IsVisible());
  EXPECT_EQ(header->levelLabel->text, "LEVEL 1");
  auto* hand = world->FindObjectOfType<TutorialHand>();
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->hand);
  EXPECT_TRUE(hand->hand->gameObject()->activeSelf());
  // Fade in, drag, fade out and a pause, over and over.
  ASSERT_NE(hand->tutorialSequence, nullptr);
  EXPECT_NEAR(hand->tutorialSequence->Duration(false), 2.4f, 1e-4);
  EXPECT_EQ(hand->tutorialSequence->Loops(), -1);
  EXPECT_EQ(Tracked("level_started"), 1);

  // The touch has to hide the hand at once, with only the tap's own frames gone by. The panel
  // change is checked later because the menu needs time to stop taking input.
  TouchPlayArea();
  EXPECT_FALSE(hand->hand->gameObject()->activeSelf());
  Run(0.7f);
  EXPECT_TRUE(OnlyPanel<Gameplay>());
}

TEST_F(GameScene, TheRegistryHoldsEveryControllerOfTheScene) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The references are read after Launch, since loading the scene is what fills them. Each is
  // paired with its name so that a failure tells which one stayed empty.
  const std::pair<const char*, bool> filled[] = {
      {"cameraController", bool(StaticHelper::cameraController)},
      {"gameController", bool(StaticHelper::gameController)},
      {"energyController", bool(StaticHelper::energyController)},
      {"levelController", bool(StaticHelper::levelController)},
      {"visualController", bool(StaticHelper::visualController)},
      {"uiDirector", bool(StaticHelper::uiDirector)},
      {"audio", bool(StaticHelper::audio)},
      {"debugUI", bool(StaticHelper::debugUI)},
      {"levelTransition", bool(StaticHelper::levelTransition)},
      {"tutorialController", bool(StaticHelper::tutorialController)},
      {"gameInput", bool(StaticHelper::gameInput)},
      {"unlockController", bool(StaticHelper::unlockController)},
  };
  for (const auto& [name, isFilled] : filled) EXPECT_TRUE(isFilled) << name;
}

TEST_F(GameScene, HeadersTheMenuDoesNotEnterNeverFlashUpAtStart) {
  // A settle time of 0 makes Launch return before any frame has run. With the default half second
  // a short flash would be over before the first check.
  ASSERT_NO_FATAL_FAILURE(Launch(1080, 1920, 0));
  UIDirector* director = StaticHelper::uiDirector.get();
  std::vector<UIHeader*> hidden = {director->GetHeader<KeysHeader>(),
                                   director->GetHeader<GemsHeader>()};
  // The check comes before the frame, so round 0 looks at the scene just as it was loaded. Ninety
  // frames of 1/60 s then cover the first 1.5 seconds.
  for (int frame = 0; frame < 90; ++frame) {
    for (UIHeader* header : hidden) {
      ASSERT_NE(header, nullptr);
      // Being inactive and having zero alpha are both accepted ways of hiding a header, so it
      // counts as drawn only if neither applies.
      const bool drawn = header->gameObject()->activeInHierarchy() && header->canvasGroup &&
                         header->canvasGroup->alpha > 0;
      EXPECT_FALSE(drawn) << header->gameObject()->name << " at frame " << frame;
    }
    world->Frame(FRAME);
  }
}

TEST_F(GameScene, OnALaterLevelNoHandPlaysAndTheCustomizeButtonSlidesIn) {
  // The sixth level: past the customize button's level.
  store.SetString(LevelController::DATA_KEY, R"({"levelIndex":5})");
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* hand = world->FindObjectOfType<TutorialHand>();
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->hand->gameObject()->activeSelf());
  EXPECT_EQ(hand->tutorialSequence, nullptr);
  auto* menu = Panel<MainMenu>();
  // The extra second lets the slide finish, because the position is compared with the resting
  // place itself and not with a range.
  Run(1.f);
  EXPECT_FLOAT_EQ(menu->pCustomizeButton->anchoredPosition().x, menu->customizeShowX);
}

TEST_F(GameScene, BeforeItsLevelTheCustomizeButtonStaysHidden) {
  // The stored index counts from zero, so 3 is the fourth level. The wait below matches the
  // previous case, which gives a button that wrongly slides in the time to show it.
  store.SetString(LevelController::DATA_KEY, R"({"levelIndex":3})");
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* menu = Panel<MainMenu>();
  Run(1.f);
  EXPECT_FLOAT_EQ(menu->pCustomizeButton->anchoredPosition().x, menu->customizeHiddenX);
}

// The drawer's bottom edge, less the bottom edge of the last button it shows, in canvas units.
class SettingsDrawer : public GameScene, public ::testing::WithParamInterface<bool> {
 protected:
  float MarginBelow(const std::string& button) const {
    auto* settings =
        world->FindObjectOfType<engine::Canvas>()->transform()->Find("Panels/MainMenu/Settings");
    // Paths are looked up beneath Settings. Corner 0 is the lower left one, so subtracting the
    // drawer's y from the button's gives the gap, which turns negative if the button sticks out
    // below the drawer.
    auto corners = [&](const std::string& path) {
      return settings->Find(path)
          ->gameObject()
          ->GetComponent<engine::RectTransform>()
          ->GetWorldCorners();
    };
    return corners("Drawer/" + button)[0].y - corners("Drawer")[0].y;
  }
};

TEST_P(SettingsDrawer, EndsJustBelowTheLastButtonItShows) {
  const bool consent = GetParam();
  sdk.SetConsentApplicable(consent);
  ASSERT_NO_FATAL_FAILURE(Launch());
  Tap("Gear");
  Run(0.5f);
  auto* privacy = Panel<MainMenu>()->gdprButton.get();
  ASSERT_NE(privacy, nullptr);
  EXPECT_EQ(privacy->activeSelf(), consent);
  // Which button comes last depends on consent: Privacy when it applies, otherwise Haptic, with
  // Privacy inactive. A drawer of fixed height would leave the wrong gap in one of the two runs.
  const float margin = MarginBelow(consent ? "Privacy" : "Haptic");
  EXPECT_GT(margin, 0);
  EXPECT_LT(margin, 60);
}

INSTANTIATE_TEST_SUITE_P(Consent, SettingsDrawer, ::testing::Bool());

TEST_F(GameScene, AWinGoesThroughTheLevelCompleteScreenToTheNextLevelBehindTheMenu) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  TouchPlayArea();
  // Read before the win, since the running level is a different one afterwards. The same id is
  // expected again below as the score of the completion event.
  const int firstId = RunningLevelId();
  WinAndPressNext();
  EXPECT_TRUE(OnlyPanel<MainMenu>());
  EXPECT_EQ(Levels().data.levelIndex, 1);
  EXPECT_NE(RunningLevelId(), firstId);
  EXPECT_EQ(StaticHelper::uiDirector->GetHeader<HeaderLevel>()->levelLabel->text, "LEVEL 2");

  const auto& events = sdk.trackedEvents();
  // One event comes from the launch, one from the win and one from the next level. Tracked levels
  // count from 1 while levelIndex counts from 0, so index 1 goes with level 2 in the last event.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].value("event", ""), "level_completed");
  EXPECT_EQ(events[1].value("level", 0), 1);
  EXPECT_EQ(events[1].value("score", 0), firstId);
  EXPECT_EQ(events[2].value("level", 0), 2);
}

TEST_F(GameScene, APickedUpKeyFliesToTheKeysCounterShrinksAndFillsItsSlotOnLanding) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* header = StaticHelper::uiDirector->GetHeader<KeysHeader>();
  ASSERT_NE(header, nullptr);
  engine::GameObject* keyObject = engine::Prefabs::Instantiate(*world, "templates/key.json",
                                                               Levels().currentLevel->transform());
  ASSERT_NE(keyObject, nullptr);
  keyObject->transform()->setPosition({0, 0, 0});
  // This reference turns false once the key object is destroyed, which is how the loop below
  // notices the landing. The plain pointers keyObject and key may be used only while it is true.
  engine::Ref<engine::GameObject> alive = keyObject;
  auto* key = keyObject->GetComponent<Key>();
  const int keysBefore = StaticHelper::gameController->data.keys;
  key->OnPickedUp();
  EXPECT_EQ(StaticHelper::gameController->data.keys, keysBefore + 1);
  // Counted in the saved data at once, on the counter only once it lands.
  EXPECT_EQ(header->GetCurrentAmount(), keysBefore);

  world->Frame(FRAME);
  ASSERT_TRUE(alive && key->IsPickedUpAndFlying());
  // Distances stay squared so that they compare directly with SHRINK_SQR_DISTANCE. The flight has
  // to begin outside that range, or the shrinking could not be shown to start on the way.
  float closest = (key->targetFlyPosition - keyObject->transform()->position()).sqrMagnitude();
  EXPECT_GT(closest, Key::SHRINK_SQR_DISTANCE);
  bool shrank = false;
  // Each round measures first and steps the world last, so the loop condition sees a destroyed key
  // before it is touched again. The distance may not grow from one round to the next beyond a
  // small tolerance, and 600 frames, or 10 seconds, bound a key that never lands.
  for (int frame = 0; frame < 600 && alive; ++frame) {
    const float d = (key->targetFlyPosition - keyObject->transform()->position()).sqrMagnitude();
    EXPECT_LE(d, closest + 1e-4f) << "frame " << frame;
    closest = d;
    if (d < Key::SHRINK_SQR_DISTANCE && key->visual->localScale().x < 1) shrank = true;
    EXPECT_EQ(header->GetCurrentAmount(), keysBefore) << "frame " << frame;
    world->Frame(FRAME);
  }
  EXPECT_FALSE(alive);
  EXPECT_TRUE(shrank);
  EXPECT_EQ(header->GetCurrentAmount(), keysBefore + 1);
  EXPECT_EQ(header->lastAmount, keysBefore + 1);
}

TEST_F(GameScene, AFailShowsTheGameOverPanelAndRestartBringsTheSameLevelBack) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  TouchPlayArea();
  const int id = RunningLevelId();
  Levels().LevelFailed();
  Run(0.3f);
  EXPECT_TRUE(OnlyPanel<GameOver>());
  Run(0.6f);
  Tap("RestartButton");
  Run(1.2f);
  EXPECT_TRUE(OnlyPanel<MainMenu>());
  EXPECT_EQ(RunningLevelId(), id);
  // A restart repeats the level, so the saved index stays at 0. The launch counted as the first
  // try and the restart makes it 2.
  EXPECT_EQ(Levels().data.levelIndex, 0);
  EXPECT_EQ(Levels().currentLevelTries, 2);
  EXPECT_EQ(Tracked("level_failed"), 1);
}

TEST_F(GameScene, WithEnergyOnEachNewLevelCostsOneUnitAndAVideoRefillsAnEmptyStock) {
  sdk.ApplyRemoteConfig({{"energy_enabled", 1}}, 1);
  // No rate prompt over the third level's menu.
  sdk.SetCustomRatePopupResult(false);
  ASSERT_NO_FATAL_FAILURE(Launch());
  EnergyController& energy = *StaticHelper::energyController;
  auto* header = StaticHelper::uiDirector->GetHeader<EnergyHeader>();
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->IsVisible());
  EXPECT_EQ(header->energyFillLabel->text, "30/30");

  TouchPlayArea();
  // The second touch falls in a level that is already paid for, so the stock goes from 30 to 29
  // and stays there.
  TouchPlayArea();
  EXPECT_EQ(energy.GetData().energyCurrent, 29);
  EXPECT_EQ(header->energyFillLabel->text, "29/30");
  // Winning and returning to the menu costs nothing. The next unit goes with the first touch of
  // the new level, which takes 29 to 28.
  WinAndPressNext();
  EXPECT_EQ(energy.GetData().energyCurrent, 29);
  TouchPlayArea();
  EXPECT_EQ(energy.GetData().energyCurrent, 28);

  // A level won with the last unit leaves none for the next one.
  WinAndPressNext();
  // Removing the whole current amount empties the stock whatever it is. The touch that follows
  // must then open the popup and leave the menu in charge instead of starting the level.
  energy.RemoveEnergy(energy.GetData().energyCurrent);
  TouchPlayArea();
  Run(0.7f);
  auto* popup = StaticHelper::uiDirector->GetPopup<EnergyPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_TRUE(OnlyPanel<MainMenu>());

  Tap("Refill");
  // Six seconds leave room for the video, the reward and the closing of the popup. The refill adds
  // 5 units to the empty stock and does not fill it up to 30.
  Run(6.f);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_EQ(energy.GetData().energyCurrent, 5);
}

TEST_F(GameScene, TheEnergyHeaderLeftAfterTheFirstTouchCoversNoInPlayButton) {
  sdk.ApplyRemoteConfig({{"energy_enabled", 1}}, 1);
  ASSERT_NO_FATAL_FAILURE(Launch());
  TouchPlayArea();
  auto* header = StaticHelper::uiDirector->GetHeader<EnergyHeader>();
  ASSERT_TRUE(header->IsVisible());  // kept a moment with its change label
  // Corners 0 and 2 are the lower left and upper right ones, so their difference gives the width
  // and height.
  auto rectOf = [](engine::GameObject* object) {
    const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                        corners[2].y - corners[0].y};
  };
  // Both rectangles are taken without running more frames, while the header is still there. They
  // count as apart if one lies wholly above, below, left or right of the other, and touching edges
  // are allowed.
  const engine::Rect headerRect = rectOf(header->gameObject());
  auto* play = Panel<Gameplay>();
  ASSERT_TRUE(play->IsVisible());
  ASSERT_TRUE(play->restartButton);
  const engine::Rect restart = rectOf(play->restartButton->gameObject());
  // The restart button once lay under the header for the second the header stays.
  EXPECT_TRUE(restart.y >= headerRect.yMax() || restart.yMax() <= headerRect.y ||
              restart.x >= headerRect.xMax() || restart.xMax() <= headerRect.x);
}

TEST_F(GameScene, EachBackPressOnTheMenuOpensOrClosesTheQuitDialogOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto& events = world->service<engine::EventSystem>();
  bool pressBack = false;
  // The hook sends the press during the input phase and then clears the request, so the 30 or so
  // frames of each Run contain exactly one press. It holds references to locals of this test, so
  // the world must not run frames after the body ends.
  world->AddHook(engine::World::Phase::Input, 0, [&] {
    if (pressBack) events.PressBack();
    pressBack = false;
  });
  auto* quit = Panel<QuitGame>();
  ASSERT_NE(quit, nullptr);
  // The menu's press and the dialog's own once met in one frame and cancelled.
  for (int round = 0; round < 3; ++round) {
    pressBack = true;
    Run(0.5f);
    EXPECT_TRUE(quit->IsVisible()) << "round " << round;
    pressBack = true;
    Run(0.5f);
    EXPECT_FALSE(quit->IsVisible()) << "round " << round;
  }
}

TEST_F(GameScene, TheRatePanelWaitsForTheInterstitialToClose) {
  sdk.ApplyRemoteConfig({{"rate_us_after_level", 1}}, 1);
  sdk.SetHeadless(false);  // videos play for their real length
  ASSERT_NO_FATAL_FAILURE(Launch());
  TouchPlayArea();
  // The helper runs 1.2 seconds after tapping the button, and the video must still be playing at
  // that point for the next checks to mean anything.
  WinAndPressNext();
  auto* rate = Panel<AndroidRate>();
  ASSERT_NE(rate, nullptr);
  ASSERT_TRUE(sdk.IsVideoPlaying());
  EXPECT_FALSE(rate->IsVisible());  // it once showed through the video
  // Part of the video has already played, so running its full length from here is certain to go
  // past its end.
  Run(engine::VideoAdPlayer::kInterstitialSeconds);
  EXPECT_FALSE(sdk.IsVideoPlaying());
  EXPECT_TRUE(rate->IsVisible());
}

TEST_F(GameScene, MusicSavedOffNeverSoundsNotEvenAtLoad) {
  ASSERT_NO_FATAL_FAILURE(Launch(1080, 1920, 0.f));
  engine::AudioSource* music = nullptr;
  // The music is recognised by being the looping source. If several sources loop, the last one
  // found is used.
  for (auto* source : world->FindObjectsOfType<engine::AudioSource>())
    if (source->loop) music = source;
  ASSERT_NE(music, nullptr);
  // It once played at its authored volume from the load until the switch was applied.
  EXPECT_TRUE(!music->isPlaying() || music->volume == 0.f);
  Run(0.5f);
  // Switched off means playing at volume 0, not stopped. Switching it on is checked without a
  // frame in between, so saving the state has to reach the source at once.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume, 0.f);
  PersistentData::SaveMusicState(true);
  EXPECT_FLOAT_EQ(music->volume, 0.45f);
}

// The name becomes part of the picture's file name, so two sizes sharing a name would write to the
// same pictures.
struct ScreenSize {
  int width;
  int height;
  const char* name;
};

class GameSceneScreens : public GameScene, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // Needs drawn to be set before Launch, because the display is created there and stays null
  // otherwise. One more frame runs first so that the picture shows the current state, saved for
  // example as game_540x1080_menu.png.
  void Save(const std::string& screen) {
    world->Frame(FRAME);
    EXPECT_TRUE(display->SavePng(engine::testing::ReviewPicturePath(
        std::string("game_") + GetParam().name + "_" + screen + ".png")));
  }
  // Where a named interface object sits on screen, in pixels from the bottom left.
  engine::Rect Place(const std::string& path) const {
    auto* object = world->FindObjectOfType<engine::Canvas>()->transform()->Find(path);
    EXPECT_NE(object, nullptr) << path;
    // The expectation above records the missing object but does not stop the test, so this return
    // keeps the null pointer from being used.
    if (!object) return {};
    const auto corners =
        object->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  }
  // The edges themselves count as inside: at a width of 540, an object reaching from x 0 to 540
  // still fits.
  void ExpectOnScreen(const std::string& path) const {
    const engine::Rect r = Place(path);
    EXPECT_GE(r.x, 0) << path;
    EXPECT_GE(r.y, 0) << path;
    EXPECT_LE(r.x + r.width, GetParam().width) << path;
    EXPECT_LE(r.y + r.height, GetParam().height) << path;
  }
};

TEST_P(GameSceneScreens, EveryScreenOfALevelFitsTheScreen) {
  drawn = true;
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam().width, GetParam().height));
  Run(1.f);
  Save("menu");
  ExpectOnScreen("Panels/MainMenu/Logo");
  ExpectOnScreen("Panels/MainMenu/Settings");
  ExpectOnScreen("Headers/HeaderLevel");

  TouchPlayArea();
  Run(1.f);
  Save("play");
  ExpectOnScreen("Panels/Gameplay/RestartButton");

  Levels().LevelCompleted();
  Run(3.f);
  Save("win");
  ExpectOnScreen("Panels/GameWin/Buttons/NextButtonView");
  ExpectOnScreen("Panels/GameWin/Stars");
  Tap("NextButton");
  // This wait is short on purpose, to catch the change to the next level while it is under way.
  // The following second lets it finish before the menu is saved.
  Run(0.45f);
  Save("wipe");
  Run(1.f);
  Save("menu_level2");

  TouchPlayArea();
  // The level is failed right after the touch that starts it, and the wait below gives the panel
  // time to settle before it is measured.
  Levels().LevelFailed();
  Run(1.5f);
  Save("fail");
  ExpectOnScreen("Panels/GameOver/RestartState");
  ExpectOnScreen("Panels/GameOver/Title");
}

// Phones, and a desktop window wider than tall.
INSTANTIATE_TEST_SUITE_P(Screens, GameSceneScreens,
                         ::testing::Values(ScreenSize{540, 1080, "540x1080"},
                                           ScreenSize{540, 1170, "540x1170"},
                                           ScreenSize{960, 600, "960x600"}));

}  // namespace
}  // namespace game

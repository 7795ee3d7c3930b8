/*
 * Tests the controller that links levels, energy, rewards and screens. Launch builds a small game
 * scene with simple components as screens, points the StaticHelper globals at it and runs a frame;
 * tests then raise touches or level results and step frames until the expected panel takes input.
 * Remote config and the withChestPanel switch are set before Launch, while the answers of the SDK
 * and the lucky box may still change after it. Tests that launch once per case destroy the world
 * before the next one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DevelopmentBuild.h"
#include "engine/app/EngineSystems.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTestGlobals.h"
#include "game/flow/GameController.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/economy/EnergyController.h"
#include "game/screens/EnergyPopup.h"
#include "game/levels/CameraController.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelRoot.h"
#include "game/screens/AndroidRate.h"
#include "game/ui/UIDirector.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/UnlockController.h"

namespace game {
namespace {

// Stand-ins for the level and the screens the flow moves between.
class FlowLevel : public engine::Component, public LevelRoot {
 public:
  // Nothing to build: a level here ends when a test calls LevelCompleted or LevelFailed.
  void Setup() override {}
};
class FlowMenu : public UIPanel, public GameController::PlayMenu {
 public:
  int energyHideDelays = 0;
  void DelayEnergyHide() override { ++energyHideDelays; }
};
class FlowPlay : public UIPanel {};
class FlowWin : public UIPanel {};
class FlowOver : public UIPanel {};
class FlowChest : public UIPanel {};
class FlowLucky : public UIPanel, public GameController::LuckyBoxOffer {
 public:
  bool enabledBox = false;
  bool due = false;
  // Being switched on and being due are separate answers, so tests can check that neither is
  // enough alone.
  bool IsEnabled() const override { return enabledBox; }
  bool ShouldShowLuckyBox() const override { return due; }
};
class FlowGems : public UIHeader, public GameController::GemsCounter {
 public:
  // -1 means that no value has been shown yet, which 0 could not express because it is a valid
  // number of gems.
  int shown = -1;
  void SetValue(int value, bool) override { shown = value; }
};
class FlowPiece : public engine::Component, public GameController::FlyInPiece {
 public:
  int reward = 0;
  // Starts away from 1 so that the factor can be read from the result: a factor of 2 leaves 20.
  float acceleration = 10;
  int spawnsUI = 0;
  int spawnsInRect = 0;
  void SetRewardAmount(int amount) override { reward = amount; }
  void ScaleFlyAcceleration(float factor) override { acceleration *= factor; }
  void AnimateSpawnUI() override { ++spawnsUI; }
  void AnimateSpawnUIInRect() override { ++spawnsInRect; }
};

// Makes the types available under their names, which the levels written in SetUp and the screen
// names set in Launch refer to.
SNIP_REGISTER_COMPONENT(FlowLevel);
SNIP_REGISTER_COMPONENT(FlowMenu);
SNIP_REGISTER_COMPONENT(FlowPlay);
SNIP_REGISTER_COMPONENT(FlowWin);
SNIP_REGISTER_COMPONENT(FlowOver);
SNIP_REGISTER_COMPONENT(FlowChest);
SNIP_REGISTER_COMPONENT(FlowLucky);
SNIP_REGISTER_COMPONENT(FlowGems);
SNIP_REGISTER_COMPONENT(FlowPiece);

// The local SDK with scripted videos that records the ads and rate prompts asked of it.
class RecordingSdk : public engine::LocalPublisherSdk {
 public:
  // The answer for rewarded videos at any placement; false plays the part of a device with no
  // video ready.
  bool videos = true;
  // Returned by the rate prompt. With true the game goes on to show its own rate panel, with false
  // the panel stays hidden.
  bool rateLeftToGame = true;
  std::vector<std::string> interstitials;
  int ratePrompts = 0;
  bool IsRewardedAvailable(const std::string&) const override { return videos; }
  void ShowInterstitial(const std::string& placement) override {
    interstitials.push_back(placement);
  }
  bool ShowCustomRatePopup(int) override {
    ++ratePrompts;
    return rateLeftToGame;
  }
};

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(store, sdk, nullptr, "snip_flow");
    globals.WriteLevels({11, 12, 13, 14}, "FlowLevel");
    // A fixed seed repeats the same random draws on each run.
    GameRandom::Seed(3);
    // Tween state is global, so whatever an earlier test left running is cleared here.
    engine::tween::Reset();
    // The clock stands still, so no energy comes back by time while tests count what was spent.
    engine::DeviceClock::SetSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); });
  }
  void TearDown() override {
    // The world goes first, while the store, SDK and clock that its components may use are still
    // in place.
    world.reset();
    engine::DeviceClock::SetSource(nullptr);
    // The flag is static and some tests change it, so the value from before the test is put back.
    engine::DevelopmentBuild::enabled = developmentBefore;
    globals.Reset();
  }

  template <class T>
  T* Element(const std::string& name) {
    engine::GameObject* object = world->CreateGameObject(name);
    // Added before the panel, so the group is already on the object when the panel component is
    // created.
    object->AddComponent<engine::CanvasGroup>();
    return object->AddComponent<T>();
  }

  // The game scene: level sequencing, energy, the director with every screen, the controller.
  void Launch() {
    world = std::make_unique<engine::World>();
    engine::InstallEngineSystems(*world);
    // Holds back the start of the components until ResumeCreation, because they refer to one
    // another through fields and StaticHelper entries that are filled in further down.
    world->SuspendCreation();
    levels = world->CreateGameObject("Levels")->AddComponent<LevelController>();
    energy = world->CreateGameObject("Energy")->AddComponent<EnergyController>();
    cameras = world->CreateGameObject("Cameras")->AddComponent<CameraController>();
    uiCamera = world->CreateGameObject("UICamera")->AddComponent<engine::Camera>();
    cameras->uiCam = uiCamera;
    director = world->CreateGameObject("Director")->AddComponent<UIDirector>();
    director->startPanel = "FlowMenu";
    menu = Element<FlowMenu>("Menu");
    play = Element<FlowPlay>("Play");
    win = Element<FlowWin>("Win");
    over = Element<FlowOver>("Over");
    rate = Element<AndroidRate>("Rate");
    lucky = Element<FlowLucky>("Lucky");
    director->panels = {menu, play, win, over, rate, lucky};
    // Without the panel, screens.chestPanel still names FlowChest, but the director has nothing
    // under that name. The tests for a screen that is not built rely on this.
    if (withChestPanel) director->panels.push_back(chest = Element<FlowChest>("Chest"));
    popup = Element<EnergyPopup>("EnergyPopup");
    director->popups = {popup};
    gems = Element<FlowGems>("Gems");
    director->headersLeft = {gems};
    if (withUnlocks) {
      unlocks = world->CreateGameObject("Unlocks")->AddComponent<UnlockController>();
      UnlockPage page;
      page.type = UnlockPageType::LuckyBox;
      // The page holds a single ball, so marking it as unlocked leaves the chest with nothing to
      // give.
      auto ball = std::make_shared<BallVisualData>();
      ball->name = "lucky_ball";
      page.visuals = {ball};
      unlocks->balls.pages = {page};
      StaticHelper::unlockController = unlocks;
    }
    game = world->CreateGameObject("Game")->AddComponent<GameController>();
    game->screens.mainMenu = "FlowMenu";
    game->screens.gameplay = "FlowPlay";
    game->screens.gameWin = "FlowWin";
    game->screens.gameOver = "FlowOver";
    game->screens.chestPanel = "FlowChest";
    game->screens.luckyBox = "FlowLucky";
    engine::GameObject* piece = world->CreateGameObject("GemTemplate");
    // One template serves both gems and energy, so Pieces finds the pieces of either burst.
    piece->AddComponent<FlowPiece>();
    game->pUIGem = piece;
    game->pUIEnergy = piece;

    StaticHelper::levelController = levels;
    StaticHelper::energyController = energy;
    StaticHelper::uiDirector = director;
    StaticHelper::gameController = game;
    StaticHelper::cameraController = cameras;
    world->ResumeCreation();
    // After this frame the menu takes input and the first level has started, so tests begin with
    // one level_started event already tracked.
    Frame();
  }

  void Frame() { world->Frame(1.f / 60.f); }
  // Advances in frames of 1/60 s, so a call may run over by up to about a frame. Checks on either
  // side of a delay therefore leave a margin of 0.05 s.
  void RunRealSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60.f) Frame();
  }
  // The panel that takes input now, or nullptr.
  UIPanel* Current() const {
    UIPanel* found = nullptr;
    // Goes on after the first match on purpose: a transition that leaves two panels interactive
    // fails the test.
    for (const auto& panel : director->panels)
      if (panel->IsInteractable()) {
        EXPECT_EQ(found, nullptr) << "two panels take input";
        found = panel.get();
      }
    return found;
  }
  int Tracked(const std::string& event) const {
    int count = 0;
    // Each comparison adds 0 or 1. The total covers all events since the SDK was created, those of
    // Launch included.
    for (const auto& e : sdk.trackedEvents()) count += e["event"] == event;
    return count;
  }
  // One attempt at the running level: the first touch, then a win or a fail, the result screen
  // and the way back to the menu.
  void Attempt(bool win) {
    game->OnPlayerUsedInput();
    if (win)
      levels->LevelCompleted();
    else
      levels->LevelFailed();
    // Long enough for either result screen, as the win screen is up within 0.55 s and the fail
    // screen within 0.25 s.
    RunRealSeconds(0.6f);
    game->LoadMainMenuAfterGame(win);
    Frame();
  }
  std::vector<FlowPiece*> Pieces() const {
    // Spawned pieces are placed below the UI camera's object, so the template itself is not
    // counted.
    return uiCamera->gameObject()->GetComponentsInChildren<FlowPiece>(true);
  }

  // Initialised when the fixture is constructed, before a test body can change the flag.
  const bool developmentBefore = engine::DevelopmentBuild::enabled;
  testing::GameTestGlobals globals;
  engine::MemoryPreferenceStore store;
  RecordingSdk sdk;
  bool withChestPanel = true;
  bool withUnlocks = true;
  std::unique_ptr<engine::World> world;
  LevelController* levels = nullptr;
  EnergyController* energy = nullptr;
  CameraController* cameras = nullptr;
  engine::Camera* uiCamera = nullptr;
  UIDirector* director = nullptr;
  UnlockController* unlocks = nullptr;
  GameController* game = nullptr;
  FlowMenu* menu = nullptr;
  FlowPlay* play = nullptr;
  FlowWin* win = nullptr;
  FlowOver* over = nullptr;
  FlowChest* chest = nullptr;
  AndroidRate* rate = nullptr;
  FlowLucky* lucky = nullptr;
  EnergyPopup* popup = nullptr;
  FlowGems* gems = nullptr;
};

TEST_F(GameControllerTest, LevelEventsAreTrackedWithNumberAndId) {
  Launch();
  ASSERT_EQ(sdk.trackedEvents().size(), 1u);
  EXPECT_EQ(sdk.trackedEvents()[0]["event"], "level_started");
  EXPECT_EQ(sdk.trackedEvents()[0]["level"], 1);

  const int first = levels->GetCurrentLevelId();
  levels->LevelCompleted();
  EXPECT_EQ(sdk.trackedEvents().back()["event"], "level_completed");
  EXPECT_EQ(sdk.trackedEvents().back()["level"], 1);
  // The event's score field carries the level id, while its level field carries the number counted
  // from 1.
  EXPECT_EQ(sdk.trackedEvents().back()["score"], first);

  levels->StartLevel();
  EXPECT_EQ(sdk.trackedEvents().back()["level"], 2);
  const int second = levels->GetCurrentLevelId();
  levels->LevelFailed();
  EXPECT_EQ(sdk.trackedEvents().back()["event"], "level_failed");
  EXPECT_EQ(sdk.trackedEvents().back()["level"], 2);
  EXPECT_EQ(sdk.trackedEvents().back()["score"], second);
}

TEST_F(GameControllerTest, ResultScreensFollowOnRealTimeEvenWhenPaused) {
  Launch();
  ASSERT_EQ(Current(), menu);
  // Stops game time, so a delay measured in scaled time would never end.
  engine::Time::timeScale = 0;
  levels->LevelCompleted();
  // The two checks enclose the delay: still the menu after 0.45 s, the win screen by 0.55 s. The
  // fail screen is enclosed in the same way between 0.15 and 0.25 s.
  RunRealSeconds(0.45f);
  EXPECT_EQ(Current(), menu);
  RunRealSeconds(0.1f);
  EXPECT_EQ(Current(), win);
  // The wallet record is in the store by now even though nothing was earned, with all its fields
  // at zero.
  EXPECT_EQ(store.GetString(GameController::DATA_KEY, ""),
            R"({"gems":0,"numChestsOpened":0,"numCansSeen":0,"canUnlockProgress":0.0,"keys":0,)"
            R"("totalPickedUpKeys":0,"numChestRoomsSeen":0})");

  levels->StartLevel();
  levels->LevelFailed();
  RunRealSeconds(0.15f);
  // Starting a level does not leave the result screen by itself, so the win panel is still up
  // until the delay after the fail has passed.
  EXPECT_EQ(Current(), win);
  RunRealSeconds(0.1f);
  EXPECT_EQ(Current(), over);
}

TEST_F(GameControllerTest, TheScreenAfterAWinDependsOnTheChestAndTheLuckyBox) {
  struct Case {
    const char* name;
    bool videos;
    bool luckyEnabled;
    bool luckyDue;
    bool chestPanelExists;
    bool ballLeft;
    const char* expected;
  };
  // With the lucky box on, the chest is not considered: in the sixth case a chest is due and a
  // video is ready, yet the plain win screen follows. A chest needs a video, a ball still to win
  // and a panel to show it.
  for (const Case& c : std::vector<Case>{
           {"chest due with a video", true, false, false, true, true, "FlowChest"},
           {"chest due without a video", false, false, false, true, true, "FlowWin"},
           {"no ball left for the chest", true, false, false, true, false, "FlowWin"},
           {"no chest panel yet", true, false, false, false, true, "FlowWin"},
           {"lucky box on and due", true, true, true, true, true, "FlowLucky"},
           {"lucky box on, not due", true, true, false, true, true, "FlowWin"},
           {"lucky box off but due", true, false, true, false, true, "FlowWin"},
       }) {
    SCOPED_TRACE(c.name);
    withChestPanel = c.chestPanelExists;
    Launch();
    // Set after Launch, which works because these answers are asked for when the level ends.
    sdk.videos = c.videos;
    lucky->enabledBox = c.luckyEnabled;
    lucky->due = c.luckyDue;
    if (!c.ballLeft) unlocks->data.ball_unlocked.Add("lucky_ball");
    // One level short of the chest, so the completion below is the one that makes it due.
    levels->data.numLevelsAfterChest = levels->data.nextChestAfterLevels - 1;
    levels->LevelCompleted();
    RunRealSeconds(0.55f);
    UIPanel* shown = Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->typeName(), c.expected);
    const bool chestShown = shown != win;
    // chestShown is also true for the lucky box, because showing either screen sets the counter
    // back to 0. After the plain win screen the counter keeps its value, so the chest is offered
    // again after a later win.
    EXPECT_EQ(levels->data.numLevelsAfterChest == 0, chestShown) << "a chest not shown stays due";
    world.reset();
  }
}

TEST_F(GameControllerTest, EnergyIsChargedOncePerWonLevelOrOncePerAttempt) {
  for (int perAttempt : {0, 1}) {
    SCOPED_TRACE(perAttempt);
    sdk.ApplyRemoteConfig({{"energy_enabled", 1}, {"energy_decrease_on_lose", perAttempt}}, 1);
    // Replaces the contents and not the object, so the second pass starts without the first one's
    // saved energy and levels while the installed store stays the same.
    store = engine::MemoryPreferenceStore();
    Launch();
    ASSERT_EQ(energy->data.energyCurrent, 30);
    // Three fails and a win are four attempts. Charged per attempt they cost 4; otherwise the
    // first touch pays for the level, the fails leave it paid, and the total is 1.
    for (int fail = 0; fail < 3; ++fail) Attempt(false);
    Attempt(true);
    EXPECT_EQ(30 - energy->data.energyCurrent, perAttempt ? 4 : 1);
    game->OnPlayerUsedInput();
    EXPECT_EQ(30 - energy->data.energyCurrent, perAttempt ? 5 : 2) << "the next level costs one";
    world.reset();
  }
}

TEST_F(GameControllerTest, FirstTouchStartsPlayOrAsksForEnergy) {
  sdk.ApplyRemoteConfig({{"energy_enabled", 1}}, 1);
  Launch();
  game->OnPlayerUsedInput();
  EXPECT_EQ(Current(), play);
  EXPECT_EQ(menu->energyHideDelays, 1);
  EXPECT_EQ(energy->data.energyCurrent, 29);
  game->OnPlayerUsedInput();
  EXPECT_EQ(energy->data.energyCurrent, 29) << "later touches of the same level are free";

  // Both steps are needed: units left over or a level still marked as paid would each let play
  // begin.
  energy->data.energyCurrent = 0;
  energy->ResetEnergyConsumed();
  director->EnterPanel("FlowMenu", false);
  game->OnPlayerUsedInput();
  // The touch is turned down: the menu keeps the input, the energy popup is shown from the front
  // of the queue, and no unit is taken.
  EXPECT_EQ(Current(), menu);
  EXPECT_TRUE(popup->IsVisible());
  ASSERT_FALSE(director->popupQueue.empty());
  EXPECT_EQ(director->popupQueue.front().popup.get(), popup);
  EXPECT_EQ(energy->data.energyCurrent, 0);
}

TEST_F(GameControllerTest, WithoutEnergyTheFirstTouchCostsNothing) {
  Launch();
  game->OnPlayerUsedInput();
  EXPECT_EQ(Current(), play);
  EXPECT_EQ(energy->data.energyCurrent, 30);
  EXPECT_FALSE(popup->IsVisible());
}

TEST_F(GameControllerTest, BackToTheMenuShowsInterstitialsAndTheRatePanelFromTheirLevels) {
  struct Case {
    int levelIndex;
    bool completed;
    bool rateLeftToGame;
    std::vector<std::string> interstitials;
    bool ratePanel;
  };
  // Both limits include their own level: index 1 shows neither, 2 brings the first interstitial,
  // and 3 adds the rate panel unless the SDK's prompt returns false.
  sdk.ApplyRemoteConfig({{"no_interstitials_before_level", 2}, {"rate_us_after_level", 3}}, 1);
  for (const Case& c : std::vector<Case>{
           {1, true, true, {}, false},
           {2, true, true, {"ad_interstitial_level_completed"}, false},
           {2, false, true, {"ad_interstitial_level_failed"}, false},
           {3, true, true, {"ad_interstitial_level_completed"}, true},
           {3, true, false, {"ad_interstitial_level_completed"}, false},
       }) {
    SCOPED_TRACE(c.levelIndex);
    Launch();
    // The SDK outlives the world, so ads recorded for the previous case are removed first.
    sdk.interstitials.clear();
    sdk.rateLeftToGame = c.rateLeftToGame;
    levels->data.levelIndex = c.levelIndex;
    game->LoadMainMenuAfterGame(c.completed);
    EXPECT_EQ(Current(), menu);
    EXPECT_EQ(sdk.interstitials, c.interstitials);
    // The rate panel follows the menu after about half a second: hidden at 0.45 s, decided by 0.55
    // s.
    RunRealSeconds(0.45f);
    EXPECT_FALSE(rate->IsVisible());
    RunRealSeconds(0.1f);
    EXPECT_EQ(rate->IsVisible(), c.ratePanel);
    world.reset();
  }
}

TEST_F(GameControllerTest, RewardsSplitIntoPiecesThatAddUpToTheAmount) {
  struct Case {
    int amount;
    int maxPieces;
    std::vector<int> shares;
  };
  std::vector<int> fiftyFive(49, 1);
  fiftyFive.push_back(6);
  // Each piece gets the amount divided by the number of pieces, rounded down, and the last one
  // also takes the rest: 7 over 3 gives 2, 2 and 2 + 1. There are never more pieces than units, so
  // 2 over 5 gives two pieces. A limit of 0 still gives one piece with everything, and an amount
  // of 0 gives none.
  for (const Case& c : std::vector<Case>{{7, 3, {2, 2, 3}},
                                         {2, 5, {1, 1}},
                                         {5, 3, {1, 1, 3}},
                                         {55, 50, fiftyFive},
                                         {3, 3, {1, 1, 1}},
                                         {4, 0, {4}},
                                         {0, 5, {}}})
    EXPECT_EQ(GameController::SplitIntoPieces(c.amount, c.maxPieces), c.shares)
        << c.amount << " over " << c.maxPieces;
}

TEST_F(GameControllerTest, GemBurstCreditsAtOnceAndSpawnsPiecesOverTheDelay) {
  Launch();
  game->data.gems = 10;
  gems->shown = 10;
  // Seven gems in at most three pieces, spread over 1 s and flying with doubled acceleration. The
  // first piece appears at once and the others a third of a second apart, so each 0.34 s below
  // brings one more.
  game->SpawnUIGems(7, 3, 27.f, 1.f, 2.f);
  // The wallet has the full amount before a piece has landed, so it does not depend on the
  // animation finishing.
  EXPECT_EQ(game->data.gems, 17);
  EXPECT_EQ(gems->shown, 10) << "the header counts up as the pieces land";
  EXPECT_EQ(Pieces().size(), 1u);
  RunRealSeconds(0.34f);
  EXPECT_EQ(Pieces().size(), 2u);
  RunRealSeconds(0.34f);
  std::vector<FlowPiece*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 3u);
  std::vector<int> rewards;
  for (FlowPiece* piece : pieces) {
    rewards.push_back(piece->reward);
    EXPECT_EQ(piece->spawnsUI, 1);
    EXPECT_FLOAT_EQ(piece->acceleration, 20.f);
    EXPECT_EQ(piece->gameObject()->layer(), 5);
  }
  EXPECT_EQ(rewards, (std::vector<int>{2, 2, 3}));
}

TEST_F(GameControllerTest, EnergyBurstIsCreditedByThePiecesNotAtOnce) {
  sdk.ApplyRemoteConfig({{"energy_enabled", 1}}, 1);
  Launch();
  energy->RemoveEnergy(10);
  game->SpawnUIEnergy(5, 3, 27.f);
  RunRealSeconds(1.f);
  // 30 less the 10 removed. FlowPiece stores its reward without crediting it, so 20 shows that the
  // burst itself adds nothing.
  EXPECT_EQ(energy->data.energyCurrent, 20);
  std::vector<int> rewards;
  for (FlowPiece* piece : Pieces()) rewards.push_back(piece->reward);
  EXPECT_EQ(rewards, (std::vector<int>{1, 1, 3}));

  game->pUIEnergy.reset();
  // With no template there is no piece to carry the units, so the controller credits them
  // directly: 20 + 4 = 24.
  game->SpawnUIEnergy(4, 3, 27.f);
  EXPECT_EQ(energy->data.energyCurrent, 24) << "without a piece template nothing is lost";
}

TEST_F(GameControllerTest, WalletChangesAreSavedAndShownOnRequest) {
  Launch();
  game->AddGems(99, false);
  EXPECT_EQ(gems->shown, -1);
  const std::string saved = store.GetString(GameController::DATA_KEY, "");
  // Asking for 100 of 99 gems is refused as a whole and not clamped to 0. The header is left alone
  // although the call asks for it to be updated, and the saved text stays the same.
  game->RemoveGems(100, true);
  EXPECT_EQ(game->data.gems, 99);
  EXPECT_EQ(gems->shown, -1);
  EXPECT_EQ(store.GetString(GameController::DATA_KEY, ""), saved);
  game->RemoveGems(40, true);
  EXPECT_EQ(game->data.gems, 59);
  EXPECT_EQ(gems->shown, 59);
  EXPECT_EQ(PersistentData::LoadJsonData<GameController::Data>(GameController::DATA_KEY).gems, 59);
}

TEST_F(GameControllerTest, KeysAndTheCanMeterThresholds) {
  Launch();
  for (int keys : {0, 2, 3, 4}) {
    game->data.keys = keys;
    EXPECT_EQ(game->HaveKeysToStartOpeningChests(), keys >= 3) << keys;
    // The difference is not clamped: with four keys the result is -1.
    EXPECT_EQ(game->KeysLeftToStartOpeningChests(), 3 - keys) << keys;
  }
  struct Case {
    float progress;
    bool willUnlock;
  };
  // The progress is compared in whole percent: 0.894 rounds to 89 and is not enough, while 0.896
  // rounds to 90 and is.
  for (const Case& c : std::vector<Case>{{0.f, false},
                                         {0.87f, false},
                                         {0.894f, false},
                                         {0.896f, true},
                                         {0.9f, true},
                                         {0.91f, true}}) {
    game->data.canUnlockProgress = c.progress;
    EXPECT_EQ(game->WillUnlockCanNextTime(), c.willUnlock) << c.progress;
  }
}

TEST_F(GameControllerTest, DebugKeysStepThroughLevels) {
  Launch();
  engine::DevelopmentBuild::enabled = true;
  // Q steps one level back and W one forward; E completes the running level and T brings up the
  // rate panel.
  game->OnDebugKey('Q');
  EXPECT_EQ(levels->data.levelIndex, 0) << "never below the first level";
  game->OnDebugKey('W');
  game->OnDebugKey('W');
  EXPECT_EQ(levels->data.levelIndex, 2);
  // One start from Launch, one from Q and two from W. Q at the first level cannot lower the index
  // but still starts the level again.
  EXPECT_EQ(Tracked("level_started"), 4);
  game->OnDebugKey('Q');
  EXPECT_EQ(levels->data.levelIndex, 1);
  // E takes the normal path of a won level, so the index rises from 1 to 2 and the win is tracked.
  game->OnDebugKey('E');
  EXPECT_EQ(levels->data.levelIndex, 2);
  EXPECT_EQ(Tracked("level_completed"), 1);
  game->OnDebugKey('T');
  RunRealSeconds(0.05f);
  EXPECT_TRUE(rate->IsVisible());
}

TEST_F(GameControllerTest, DebugKeysDoNothingInAPlayersReleaseRun) {
  Launch();
  engine::DevelopmentBuild::enabled = false;
  // Launch tracks a start of its own, so the later count is compared with this one and not with
  // zero.
  const int startedAtLaunch = Tracked("level_started");
  for (char key : std::string_view("ERTQWBNM")) game->OnDebugKey(key);
  RunRealSeconds(0.05f);
  EXPECT_EQ(levels->data.levelIndex, 0);
  EXPECT_EQ(Tracked("level_started"), startedAtLaunch);
  EXPECT_EQ(Tracked("level_completed"), 0);
  EXPECT_FALSE(rate->IsVisible());
  EXPECT_EQ(Current(), menu);
}

TEST_F(GameControllerTest, DebugKeyForAScreenNotBuiltKeepsTheCurrentPanel) {
  withChestPanel = false;
  Launch();
  engine::DevelopmentBuild::enabled = true;
  // Neither key has a built screen to go to in this scene. Leaving the menu anyway would leave the
  // player with no panel that takes input.
  for (char key : {'B', 'N'}) {
    game->OnDebugKey(key);
    // Leaves time for a delayed panel change to happen before the check.
    RunRealSeconds(0.6f);
    EXPECT_EQ(Current(), menu) << key;
  }
  game->OnDebugKey('M');
  RunRealSeconds(0.6f);
  EXPECT_EQ(Current(), lucky) << "a built screen is still entered";
}

TEST_F(GameControllerTest, LevelCompleteParticlesRestartAndHide) {
  Launch();
  engine::GameObject* particles = world->CreateGameObject("WinParticles");
  game->winParticles = particles;
  int enables = 0;
  struct Probe : engine::Component {
    int* count = nullptr;
    void OnEnable() override {
      if (count) ++*count;
    }
  };
  // The count pointer is set after AddComponent returns, so an OnEnable during the adding finds
  // null and is not counted.
  particles->AddComponent<Probe>()->count = &enables;
  // The object is already active, so one more OnEnable shows that it was switched off and on
  // again, not merely set active.
  game->SpawnLevelCompleteParticles();
  EXPECT_EQ(enables, 1);
  EXPECT_TRUE(particles->activeSelf());
  game->HideLevelCompleteParticles();
  EXPECT_FALSE(particles->activeSelf());
  game->winParticles.reset();
  // With no particles assigned the call has nothing to do, and the test passes if it simply
  // returns.
  game->SpawnLevelCompleteParticles();
}

}  // namespace
}  // namespace game

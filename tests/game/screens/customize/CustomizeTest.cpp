/*
 * Runs the game scene headless and checks the customize screen: its pages, buying and wearing ball
 * skins, and the roulette that lands on a bought skin. A test writes its saves into the in-memory
 * store, calls Launch or Open, taps objects by name through scripted input and steps frames of a
 * sixtieth of a second. Results are read from the live screen, the stored JSON and the textures on
 * the balls. Saves must be written before the launch that is to load them. The Roulette fixture
 * calls PlayUnlockAnimation directly to time each highlight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/GameTestGlobals.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/audio/RecordingHapticDevice.h"
#include "game/audio/SoundEffect.h"
#include "game/flow/GameController.h"
#include "game/services/PersistentData.h"
#include "game/screens/DebugUI.h"
#include "game/services/StaticHelper.h"
#include "game/screens/GemsHeader.h"
#include "game/screens/MainMenu.h"
#include "game/levels/LevelController.h"
#include "game/play/Ball.h"
#include "game/screens/customize/Customize.h"
#include "game/screens/customize/FloatingErrorText.h"
#include "game/screens/HeaderLevel.h"
#include "game/ui/UIDirector.h"
#include "game/unlocks/BallVisualData.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/UnlockController.h"

namespace game {
namespace {

constexpr float FRAME = 1.f / 60;
using State = CustomizeCell::State;

// The shipped game scene, headless, opened on the customize screen from the main menu.
class CustomizeScreen : public ::testing::Test {
 protected:
  testing::GameTestGlobals globals;
  engine::MemoryPreferenceStore store;
  engine::LocalPublisherSdk sdk;
  std::unique_ptr<engine::World> world;
  std::vector<std::string> logged;

  void SetUp() override {
    globals.Set(store, sdk, &logged, "customize");
    sdk.SetHeadless(true);
    // A fixed seed makes the random draws repeat from run to run.
    GameRandom::Seed(5);
    store.SetString(LevelController::DATA_KEY, R"({"levelIndex":4})");
  }
  void TearDown() override {
    // The world goes first, while the store, the SDK and the haptic device are still there for its
    // objects. The device is set statically but owned by this fixture, so it has to be unset
    // before the fixture ends.
    world.reset();
    HapticFeedback::SetDevice(nullptr);
    globals.Reset();
  }
  // Pulses reach `haptics` from now on, with the player's switch on.
  void RecordHaptics() {
    store.SetInt(PersistentData::DATA_FIRST_LAUNCH, 0);
    store.SetInt("HAPTIC", 1);
    HapticFeedback::SetDevice(&haptics);
  }
  // Takes a pointer to a member of Audio, so a caller names the sound, as in
  // LastPlayed(&Audio::customizeSelect). The result is a time stamp, not a count, and tests
  // compare it with engine::Time::time to see whether the sound has just played.
  static float LastPlayed(std::shared_ptr<SoundEffect> Audio::*sound) {
    return (StaticHelper::audio.get()->*sound)->lastPlayTime;
  }
  testing::RecordingHapticDevice haptics;

  void SetGems(int gems) {
    store.SetString(GameController::DATA_KEY, "{\"gems\":" + std::to_string(gems) + "}");
  }
  // Owns (and wears the first of) these skins besides the starting one.
  void Own(const std::vector<std::string>& skins) {
    // ball_selected stays ball_classic whatever the list holds, so a test that calls this still
    // starts out in the starting skin.
    nlohmann::json record = {{"ball_unlocked", nlohmann::json::array({"ball_classic"})},
                             {"ball_selected", "ball_classic"}};
    for (const std::string& skin : skins) record["ball_unlocked"].push_back(skin);
    store.SetString(UnlockController::KEY_DATA, record.dump());
  }

  // The shipped first page's skins other than the starting one, in page order.
  std::vector<std::string> FirstPageSkinsToBuy() {
    // Launches a world only to read the page list and destroys it again. Tests call this before
    // Own, and their later Open builds a fresh world that loads the new saves.
    std::vector<std::string> skins;
    Launch();
    for (const auto& skin : Unlocks().balls.pages[0].visuals)
      if (skin->name != "ball_classic") skins.push_back(skin->name);
    world.reset();
    return skins;
  }

  void Launch() {
    world = std::make_unique<engine::World>();
    engine::InstallEngineSystems(*world);
    // Steps the SDK once in each frame by unscaled time, so a changed time scale does not slow it
    // down.
    world->AddHook(engine::World::Phase::Input, -100,
                   [this] { sdk.Tick(engine::Time::unscaledDeltaTime); });
    world->service<engine::Input>().SetScreenSize(1080, 1920);
    // Scenes are found by name: GameScene is built from scenes/GameScene.json.
    world->SetSceneBuilder([](engine::World& w, const std::string& name) {
      return engine::Prefabs::BuildScene(w, "scenes/" + name + ".json");
    });
    ASSERT_TRUE(world->LoadSceneNow("GameScene")) << engine::Prefabs::lastError();
    Run(1.f);
  }
  void Open() {
    // A failed ASSERT inside Launch would leave only Launch. The wrapper ends Open as well, so
    // nothing is tapped in a world without a scene.
    ASSERT_NO_FATAL_FAILURE(Launch());
    Tap("Customize");
    Run(0.8f);
    ASSERT_TRUE(Screen()->IsInteractable());
  }

  void Run(float seconds) {
    // The small margin keeps rounding in the summed time from adding a frame: Run(0.5f) makes 30
    // frames, though thirty sixtieths may add up to slightly less than 0.5.
    for (float t = 0; t < seconds - 1e-4f; t += FRAME) world->Frame(FRAME);
  }
  // Plays a script with a single tap at time 0. One frame starts it, up to 60 more wait for it to
  // finish, and a last one lets the screen react. A tap therefore moves time by at least two
  // frames, which is why the sound checks after it allow a few frames of difference.
  void Tap(const std::string& objectName) {
    std::string error;
    auto script = engine::InputScript::Parse({{{"at", 0}, {"tap", objectName}}}, error);
    ASSERT_TRUE(script) << error;
    engine::Input& input = world->service<engine::Input>();
    input.Play(*script);
    world->Frame(FRAME);
    for (int i = 0; i < 60 && !input.scriptFinished(); ++i) world->Frame(FRAME);
    world->Frame(FRAME);
  }

  Customize* Screen() const { return StaticHelper::uiDirector->GetPanel<Customize>(); }
  UnlockController& Unlocks() const { return *StaticHelper::unlockController; }
  CustomizePage& Page(int index) const { return *Screen()->pages.at(index); }
  CustomizeCell* Cell(int page, const std::string& skin) const {
    // A slot may be empty or a cell may have no data, so both are checked before the name. The
    // result is null when the page has no such skin.
    for (const auto& cell : Page(page).cells)
      if (cell && cell->data && cell->data->name == skin) return cell.get();
    return nullptr;
  }
  void ShowPage(int page) {
    Screen()->scroll->ScrollToPage(page, true);
    Run(0.5f);
  }

  nlohmann::json Saved(const char* key) const {
    return nlohmann::json::parse(store.GetString(key, "{}"));
  }
  // A key that was never saved reads as an empty object, so the result is -1 and cannot be
  // mistaken for a balance of 0.
  int SavedGems() const { return Saved(GameController::DATA_KEY).value("gems", -1); }
  std::string PriceText() const {
    auto* block = Screen()->info->GetBlockForType(UnlockPageType::Gems);
    return block->group->transform()
        ->Find("Button/Gem/Price")
        ->gameObject()
        ->GetComponent<engine::Text>()
        ->text;
  }
  bool BlockShown(UnlockPageType type) const {
    // A type without a block counts as not shown.
    auto* block = Screen()->info->GetBlockForType(type);
    return block && block->group->gameObject()->activeSelf();
  }
  bool AllUnlockedShown() const { return Screen()->info->allUnlocked->gameObject()->activeSelf(); }
  // Skins are compared by texture pointer: two balls wear the same skin when their materials share
  // one texture object. A ball without a renderer or material gives null, which matches no loaded
  // skin texture.
  static const engine::Texture* TextureOf(const BallVisual& ball) {
    auto material = ball.mr ? ball.mr->sharedMaterial() : nullptr;
    return material ? material->mainTexture().get() : nullptr;
  }
  const engine::Texture* PreviewTexture() const { return TextureOf(*Screen()->previewVisual); }
  const engine::Texture* SkinTexture(const std::string& skin) const {
    return Unlocks().balls.GetByName(skin)->texture.get();
  }
  std::string Worn() const { return Unlocks().data.ball_selected; }
  // The balls of the running level.
  std::vector<BallVisual*> LevelBalls() const {
    // The preview and the balls inside the cells carry BallVisual too. Only those that also have a
    // Ball component belong to the level.
    std::vector<BallVisual*> balls;
    for (BallVisual* ball : world->FindObjectsOfType<BallVisual>())
      if (ball->gameObject()->GetComponent<Ball>()) balls.push_back(ball);
    return balls;
  }
};

TEST_F(CustomizeScreen, TheMenuButtonOpensTheFirstPageWithThePreviewInTheWornSkin) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* menu = StaticHelper::uiDirector->GetPanel<MainMenu>();
  EXPECT_FLOAT_EQ(menu->pCustomizeButton->anchoredPosition().x, menu->customizeShowX);
  Tap("Customize");
  Run(0.8f);
  Customize* screen = Screen();
  ASSERT_TRUE(screen->IsInteractable());
  EXPECT_FALSE(menu->IsInteractable());
  EXPECT_EQ(screen->scroll->currentPage, 0);
  EXPECT_EQ(screen->pages.size(), Unlocks().balls.pages.size());
  EXPECT_EQ(screen->customizeBubbleController->bubbles.size(), screen->pages.size());
  EXPECT_TRUE(BlockShown(UnlockPageType::Gems));
  EXPECT_EQ(PriceText(), "250");
  // The saves name no skin in this test, so the preview falls back to the starting one.
  EXPECT_EQ(PreviewTexture(), SkinTexture("ball_classic"));
  EXPECT_TRUE(StaticHelper::uiDirector->GetHeader<GemsHeader>()->IsVisible());
  EXPECT_FALSE(StaticHelper::uiDirector->GetHeader<HeaderLevel>()->IsInteractable());
  EXPECT_FALSE(screen->inputBlock->activeSelf());

  // Leaving on another page and coming back starts on the first page again.
  Tap("PageBubble3");
  Run(0.5f);
  // Bubbles count from zero like the pages, so PageBubble3 leads to page 3, the chest room page.
  EXPECT_EQ(screen->scroll->currentPage, 3);
  EXPECT_TRUE(BlockShown(UnlockPageType::ChestRoom));
  screen->OnCloseButton();
  Run(0.6f);
  Tap("Customize");
  Run(0.8f);
  EXPECT_EQ(screen->scroll->currentPage, 0);
  EXPECT_TRUE(BlockShown(UnlockPageType::Gems));
}

TEST_F(CustomizeScreen, EachPageTypeShowsItsBlockAndGemPagesTheirNextPrice) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // price is null for pages that show no gem price, and the loop then skips that check.
  struct Case {
    int page;
    UnlockPageType block;
    const char* price;
  } cases[] = {{0, UnlockPageType::Gems, "250"},
               {1, UnlockPageType::Gems, "1000"},
               {2, UnlockPageType::LuckyBox, nullptr},
               {3, UnlockPageType::ChestRoom, nullptr},
               {4, UnlockPageType::ComingSoon, nullptr}};
  for (const Case& c : cases) {
    ShowPage(c.page);
    EXPECT_TRUE(BlockShown(c.block)) << c.page;
    EXPECT_FALSE(AllUnlockedShown()) << c.page;
    if (c.price) {
      EXPECT_EQ(PriceText(), c.price) << c.page;
    }
  }
}

TEST_F(CustomizeScreen, BuyingRunsTheRouletteOnTheChosenSkinAndDressesTheLevelAfterClosing) {
  SetGems(300);
  RecordHaptics();
  ASSERT_NO_FATAL_FAILURE(Open());
  // The label lies inside the button, at Button/Gem/Price, so a tap on it presses the button.
  Tap("Price");
  EXPECT_EQ(haptics.pulses.size(), 1u);
  // Paid and recorded before the roulette starts; the screen ignores taps while it runs.
  EXPECT_EQ(SavedGems(), 50);
  const std::string bought = Worn();
  // Any other skin than the starting one shows that the purchase already counts as worn in the
  // data. The preview follows only after the roulette, as checked further down.
  ASSERT_NE(bought, "ball_classic");
  const nlohmann::json saved = Saved(UnlockController::KEY_DATA);
  EXPECT_EQ(saved["ball_selected"], bought);
  EXPECT_EQ(saved["ball_unlocked"].back(), bought);
  EXPECT_TRUE(Screen()->inputBlock->activeSelf());
  EXPECT_NE(std::find(logged.begin(), logged.end(), "UnlockBall = " + bought), logged.end());

  // The roulette lights the page's locked cells and ends on the bought one.
  CustomizeCell* target = Cell(0, bought);
  ASSERT_NE(target, nullptr);
  int frames = 0;
  // Runs until the screen takes input again, for at most 720 frames or 12 seconds. A roulette that
  // never ended would then fail at the ASSERT below instead of hanging the test.
  while (Screen()->inputBlock->activeSelf() && frames++ < 60 * 12) {
    for (const auto& cell : Page(0).cells)
      if (cell->state == State::HIGHLIGHTED) {
        // This holds for the bought skin as well: the data already lists it as unlocked, but its
        // cell keeps its locked state while the highlight can still land on it.
        EXPECT_TRUE(cell->locked);
      }
    world->Frame(FRAME);
  }
  ASSERT_FALSE(Screen()->inputBlock->activeSelf());
  // The unlock sound belongs to the end of the roulette, so its stamp must lie within two frames
  // of now.
  EXPECT_NEAR(LastPlayed(&Audio::customizeUnlock), engine::Time::time, 2 * FRAME);
  EXPECT_GT(LastPlayed(&Audio::customizeRandomBleep), 0);
  // The price rises with each purchase on the page: 250 for the first, 500 for the second.
  EXPECT_EQ(PriceText(), "500");
  EXPECT_EQ(PreviewTexture(), SkinTexture("ball_classic"));
  Run(0.6f);
  // The preview changes between 0.6 and 0.7 seconds after the roulette. It still wears the old
  // skin here and has the new one after 0.1 seconds more.
  EXPECT_EQ(PreviewTexture(), SkinTexture("ball_classic"));
  Run(0.1f);
  EXPECT_EQ(PreviewTexture(), SkinTexture(bought));
  Run(0.7f);
  // By now 0.6 + 0.1 + 0.7 = 1.4 seconds have passed since the roulette, enough for the cell to
  // finish opening and show itself as worn.
  EXPECT_FALSE(target->locked);
  EXPECT_EQ(target->state, State::SELECTED);
  EXPECT_TRUE(target->sSelected->gameObject()->activeSelf());

  Tap("CustomizeClose");
  Run(0.5f);
  EXPECT_TRUE(StaticHelper::uiDirector->GetPanel<MainMenu>()->IsInteractable());
  const std::vector<BallVisual*> balls = LevelBalls();
  // With an empty list the loop below would pass without checking a single ball.
  ASSERT_FALSE(balls.empty());
  for (BallVisual* ball : balls) EXPECT_EQ(TextureOf(*ball), SkinTexture(bought));
}

TEST_F(CustomizeScreen, TooFewGemsFloatTheErrorAndChangeNothingSaved) {
  SetGems(100);
  ASSERT_NO_FATAL_FAILURE(Open());
  // Kept as raw text, so any change to the unlock record shows up, whichever field it touches.
  const std::string unlocksBefore = store.GetString(UnlockController::KEY_DATA, "");
  Tap("Price");
  auto* error = world->FindObjectOfType<FloatingErrorText>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->label->text, "NOT ENOUGH GEMS!");
  EXPECT_EQ(SavedGems(), 100);
  EXPECT_EQ(store.GetString(UnlockController::KEY_DATA, ""), unlocksBefore);
  EXPECT_FALSE(Screen()->inputBlock->activeSelf());
  // It rises, fades and goes.
  Run(1.5f);
  EXPECT_EQ(world->FindObjectOfType<FloatingErrorText>(), nullptr);
}

TEST_F(CustomizeScreen, TheLastLockedSkinEndsAtOnceAndTheBlockSaysAllUnlocked) {
  // Every skin of the first page but one is owned.
  SetGems(10000);
  std::vector<std::string> owned = FirstPageSkinsToBuy();
  // Taken off the list before Own, this skin is the only one on the page left to buy, so the draw
  // has a single possible result.
  const std::string last = owned.back();
  owned.pop_back();
  Own(owned);
  ASSERT_NO_FATAL_FAILURE(Open());
  Tap("Price");
  // No roulette for a single skin: it is worn and the screen is free at once.
  EXPECT_EQ(Worn(), last);
  EXPECT_FALSE(Screen()->inputBlock->activeSelf());
  EXPECT_TRUE(AllUnlockedShown());
  EXPECT_FALSE(BlockShown(UnlockPageType::Gems));
  // Even without a roulette the preview does not change at once. It needs the same wait as after
  // one, which 0.7 seconds covers.
  EXPECT_EQ(PreviewTexture(), SkinTexture("ball_classic"));
  Run(0.7f);
  EXPECT_EQ(PreviewTexture(), SkinTexture(last));
  // A tap on the buy button of a page with nothing left does nothing.
  const int gems = SavedGems();
  // The gem block is hidden by now, so the handler is called directly instead of through a tap.
  Screen()->Info_OnClickUnlockGems();
  EXPECT_EQ(SavedGems(), gems);
}

TEST_F(CustomizeScreen, ClosingRebuildsTheLevelOnlyWhenConfigured) {
  for (int restart : {1, 0}) {
    sdk.ApplyRemoteConfig({{"restart_level_after_close_customize", restart}}, 1 + restart);
    ASSERT_NO_FATAL_FAILURE(Open());
    // Kept only to compare addresses, never to read through, because with the setting at 1 the
    // level object is replaced on closing. With 0 the same address must still be current.
    engine::GameObject* before = StaticHelper::levelController->currentLevel.get();
    Tap("CustomizeClose");
    Run(0.5f);
    EXPECT_TRUE(StaticHelper::uiDirector->GetPanel<MainMenu>()->IsInteractable()) << restart;
    EXPECT_EQ(StaticHelper::levelController->currentLevel.get() == before, restart == 0)
        << restart;
    // Each round needs its own launch, so the old world goes before Open builds the next.
    world.reset();
  }
}

TEST_F(CustomizeScreen, TappingAnOwnedCellWearsItAndTappingTheWornCellCloses) {
  Own({"ball_zebra"});
  RecordHaptics();
  ASSERT_NO_FATAL_FAILURE(Open());
  // The zebra skin is on the lucky box page, which sells nothing for gems. Owning it in the save
  // is enough to wear it.
  ShowPage(2);
  Tap("Cell_ball_zebra");
  EXPECT_EQ(Worn(), "ball_zebra");
  EXPECT_EQ(haptics.pulses.size(), 1u);
  EXPECT_NEAR(LastPlayed(&Audio::customizeSelect), engine::Time::time, 3 * FRAME);
  EXPECT_EQ(PreviewTexture(), SkinTexture("ball_zebra"));
  EXPECT_TRUE(Screen()->IsInteractable());
  // The screen is still open here, so choosing an owned skin dresses the level's balls without
  // waiting for it to close.
  for (BallVisual* ball : LevelBalls()) EXPECT_EQ(TextureOf(*ball), SkinTexture("ball_zebra"));
  // The display balls keep their own skins.
  EXPECT_EQ(TextureOf(*Cell(0, "ball_classic")->display), SkinTexture("ball_classic"));

  // A locked cell only answers with a sound.
  Tap("Cell_ball_checker");
  EXPECT_EQ(Worn(), "ball_zebra");
  EXPECT_NEAR(LastPlayed(&Audio::customizeLocked), engine::Time::time, 3 * FRAME);
  EXPECT_TRUE(Screen()->IsInteractable());

  Tap("Cell_ball_zebra");
  Run(0.5f);
  EXPECT_FALSE(Screen()->IsVisible());
  EXPECT_TRUE(StaticHelper::uiDirector->GetPanel<MainMenu>()->IsInteractable());
}

TEST_F(CustomizeScreen, WithDevCustomizeATappedLockedCellIsUnlockedButNotWorn) {
  ASSERT_NO_FATAL_FAILURE(Open());
  StaticHelper::debugUI->values.devCustomize = true;
  ShowPage(2);
  Tap("Cell_ball_checker");
  // The skin joins the unlocked list, but otherwise the tap is answered as on a locked cell: the
  // locked sound plays and the worn skin stays.
  EXPECT_TRUE(Unlocks().data.ball_unlocked.Contains("ball_checker"));
  EXPECT_NE(Worn(), "ball_checker");
  EXPECT_NEAR(LastPlayed(&Audio::customizeLocked), engine::Time::time, 3 * FRAME);
}

TEST_F(CustomizeScreen, APageRefreshReusesItsCellsSoANewlyOwnedSkinPopsAndThenTurns) {
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<CustomizeCell*> before;
  // The addresses are kept to show that the refresh caused by the two calls below updates the
  // cells in place. The flag for the pop is held by the cell itself, so the cell has to survive
  // the refresh.
  for (const auto& cell : Page(0).cells) before.push_back(cell.get());
  CustomizeCell* cell = Page(0).cells.at(4).get();
  auto skin = Unlocks().balls.GetByName(cell->data->name);
  Unlocks().SetUnlocked(*skin, false);
  Unlocks().SetSelected(*skin, true);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Page(0).cells[i].get(), before[i]);
  EXPECT_TRUE(cell->recentlyUnlocked);
  // The decoration it had stays until the pop's end.
  Run(0.5f);
  EXPECT_TRUE(cell->sLocked->gameObject()->activeSelf());
  // Half a second in, the pop is still running, with the cell below full size.
  EXPECT_LT(cell->transform()->localScale().x, 1.f);
  // Half a second has already run, so this waits for the rest of the animation and 0.05 seconds,
  // or three frames, beyond it.
  Run(CustomizeCell::UNLOCK_ANIMATION_DURATION - 0.5f + 0.05f);
  EXPECT_FALSE(cell->recentlyUnlocked);
  EXPECT_TRUE(cell->sSelected->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.f);
  // About its up axis, or its forward axis for skins whose pattern needs it.
  const float start = cell->rotationY + cell->rotationZ;
  Run(1.f);
  // One second of turning adds SPIN_DEGREES_PER_SECOND. Summing both angles lets the check hold
  // whichever axis the skin turns about.
  EXPECT_NEAR(cell->rotationY + cell->rotationZ - start, CustomizeCell::SPIN_DEGREES_PER_SECOND,
              0.5f);
}

// The roulette on the first page, driven directly with the skin it must land on.
class Roulette : public CustomizeScreen {
 protected:
  // One entry for each time a cell lights up, with its skin and the seconds since Play began the
  // roulette.
  struct Jump {
    std::string skin;
    float at;
  };
  std::vector<Jump> jumps;
  // Negative until onDone is called, which is how the loop in Play knows when to stop.
  float doneAt = -1;
  std::string doneWith;
  std::string startedWith;

  // Plays the roulette for `skin`, recording each highlight, until onDone.
  void Play(const std::string& skin, int steps = 0) {
    // With a count given, seeds are tried from 1 until the first draw equals it. The + 1 is there
    // because Range leaves out its upper end. The count must lie between MIN_STEPS and MAX_STEPS,
    // or the search does not end. It also relies on the roulette drawing its step count first and
    // with the same range, so a draw added before that one would break tests that ask for a count.
    if (steps)
      for (uint64_t seed = 1;; ++seed) {
        GameRandom::Seed(seed);
        if (GameRandom::Range(CustomizePage::MIN_STEPS, CustomizePage::MAX_STEPS + 1) != steps)
          continue;
        // The trial draw has moved the generator on, so the seed is set again for the roulette to
        // draw the same number.
        GameRandom::Seed(seed);
        break;
      }
    const float start = engine::Time::unscaledTime;
    Page(0).PlayUnlockAnimation(
        skin,
        [this, start](const std::string& id) {
          doneAt = engine::Time::unscaledTime - start;
          doneWith = id;
        },
        [this](const std::string& id) { startedWith = id; });
    std::vector<std::string> lit;
    // If onDone is called within PlayUnlockAnimation, as with a single locked skin, doneAt is
    // already 0 and the loop is skipped. Otherwise it runs for at most 720 frames, or 12 seconds.
    for (int frame = 0; frame < 60 * 12 && doneAt < 0; ++frame) {
      std::vector<std::string> now;
      for (const auto& cell : Page(0).cells)
        if (cell->state == State::HIGHLIGHTED) now.push_back(cell->data->name);
      // A highlight lasts several frames but counts once: only cells that were not lit at the last
      // look add a jump. The look comes before the frame is stepped, so a cell lit by the call
      // itself is stamped 0.
      for (const std::string& name : now)
        if (std::find(lit.begin(), lit.end(), name) == lit.end())
          jumps.push_back({name, engine::Time::unscaledTime - start});
      lit = now;
      world->Frame(FRAME);
    }
  }
};

TEST_F(Roulette, OneLockedSkinEndsAtOnceWithoutHighlighting) {
  std::vector<std::string> owned = FirstPageSkinsToBuy();
  const std::string last = owned.back();
  owned.pop_back();
  Own(owned);
  ASSERT_NO_FATAL_FAILURE(Open());
  Play(last);
  // Both callbacks are still made with the skin's name, although nothing was lit.
  EXPECT_EQ(startedWith, last);
  EXPECT_EQ(doneWith, last);
  EXPECT_FLOAT_EQ(doneAt, 0);
  EXPECT_TRUE(jumps.empty());
}

TEST_F(Roulette, TwoLockedSkinsAlternateAndTheLastJumpLandsOnTheTarget) {
  std::vector<std::string> owned = FirstPageSkinsToBuy();
  const std::string target = owned.back();
  owned.pop_back();
  const std::string other = owned.back();
  owned.pop_back();
  Own(owned);
  ASSERT_NO_FATAL_FAILURE(Open());
  Play(target);
  ASSERT_GE(jumps.size(), static_cast<size_t>(CustomizePage::MIN_STEPS));
  EXPECT_EQ(jumps.back().skin, target);
  // Never the same cell twice in a row; the jump before the last is never the target.
  for (size_t i = 1; i < jumps.size(); ++i) EXPECT_NE(jumps[i].skin, jumps[i - 1].skin) << i;
  // With two locked skins and no repeats, the jump before the target can only be the other one.
  EXPECT_EQ(jumps[jumps.size() - 2].skin, other);
  EXPECT_EQ(doneWith, target);
}

TEST_F(Roulette, TwentyFiveStepsSlowDownAndOnDoneFollowsTheLastByAQuarterSecond) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The wait grows from about 0.05 seconds after the first highlight to 0.35 after the last, which
  // is step 24 when counting from zero.
  EXPECT_NEAR(CustomizePage::StepInterval(0, 25), 0.0506f, 1e-4f);
  EXPECT_FLOAT_EQ(CustomizePage::StepInterval(24, 25), 0.35f);
  const std::string target = Page(0).cells.at(5)->data->name;
  Play(target, 25);
  ASSERT_EQ(jumps.size(), 25u);
  EXPECT_EQ(jumps.back().skin, target);
  float total = 0;
  for (int c = 0; c < 25; ++c) {
    // Highlight c is due at the sum of the waits before it: 0 for the first, about 0.05 seconds
    // for the second. The slack of 1.5 frames covers changes that can only happen on whole frames.
    EXPECT_NEAR(jumps[c].at, total, 1.5f * FRAME) << c;
    total += CustomizePage::StepInterval(c, 25);
  }
  // total now includes the wait after the last highlight, so onDone comes 0.35 seconds plus
  // DONE_DELAY after the target lights up.
  EXPECT_NEAR(doneAt, total + CustomizePage::DONE_DELAY, 1.5f * FRAME);
  // The worn cell shows plain while the highlight runs, and the target stays lit at the end.
  EXPECT_EQ(Cell(0, "ball_classic")->state, State::DEFAULT);
  EXPECT_EQ(Cell(0, target)->state, State::HIGHLIGHTED);
}

}  // namespace
}  // namespace game

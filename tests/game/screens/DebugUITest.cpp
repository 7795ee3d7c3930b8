/*
 * Drives the developer menu through a launched game scene with taps and drags, as a user would,
 * and checks what each row changes. The fixture turns the development build on, opens the menu by
 * its button and finds rows by the start of their label; a press scrolls the row into view before
 * tapping it. Results are read from the menu's values, from the level, game and unlock
 * controllers, and from the store. The build flag and the time scale are shared by the whole
 * process, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/DevelopmentBuild.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSceneFixture.h"
#include "game/play/TimeScaleController.h"
#include "game/screens/ChestPanel.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/DebugUI.h"
#include "game/screens/GameWin.h"
#include "game/screens/LuckyBox.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockController.h"

namespace game {
namespace {

using testing::FRAME;

// Returns null when there is no child of that name, so callers can tell a missing part from a
// wrong one.
engine::GameObject* Child(engine::GameObject& item, const char* name) {
  engine::Transform* found = item.transform()->Find(name);
  return found ? found->gameObject() : nullptr;
}

// A row without a label, or with a label that has no text component, gives an empty string, so a
// search through the rows can pass over it.
std::string LabelOf(engine::GameObject& item) {
  engine::GameObject* label = Child(item, "Label");
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

class DebugMenu : public testing::GameSceneFixture {
 protected:
  // Read when the fixture is constructed, before SetUp changes the flag, so TearDown can put the
  // real value back.
  bool developmentBefore = engine::DevelopmentBuild::enabled;

  // The menu is a development tool: these tests run it as a development build would, whatever
  // build runs them; the release cases switch it off themselves.
  void SetUp() override {
    engine::DevelopmentBuild::enabled = true;
    GameSceneFixture::SetUp();
  }
  void TearDown() override {
    engine::DevelopmentBuild::enabled = developmentBefore;
    // An open menu leaves the scale at 0 and the slow motion test lowers it. Without this reset
    // the next test would start with its time stopped or slowed.
    TimeScaleController::SetTimeScale(1);
    GameSceneFixture::TearDown();
  }

  // Dereferences the registered menu, so the scene has to be launched first, and as a development
  // build.
  DebugUI& Menu() const { return *StaticHelper::debugUI; }
  bool Open() const { return Menu().gameObject()->activeSelf(); }

  void OpenMenu() {
    Tap("DebugButton");
    // A failed assertion leaves just this helper, not the test. That is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Open());
  }

  std::vector<engine::GameObject*> Items() const {
    std::vector<engine::GameObject*> items;
    for (engine::Transform* child : Menu().itemList->transform()->children())
      items.push_back(child->gameObject());
    return items;
  }

  // Compares the start of the label because many labels end in a value that changes: "Level "
  // finds the row whether it reads "Level 0 [35]" or names another level. "UI HideLevel 0" is not
  // mistaken for it, as the match must begin at the first character. The first fitting row wins,
  // and null means there is none.
  engine::GameObject* Item(const std::string& labelStart) const {
    for (engine::GameObject* item : Items())
      if (LabelOf(*item).rfind(labelStart, 0) == 0) return item;
    return nullptr;
  }

  // Scrolls the list until the item is inside its window, then taps it (or its part).
  void Press(const std::string& labelStart, const char* part = nullptr) {
    engine::GameObject* item = Item(labelStart);
    ASSERT_NE(item, nullptr) << labelStart;
    auto* scroll = Menu().gameObject()->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    engine::UISystem& ui = world->service<engine::UISystem>();
    auto* view = scroll->GetComponent<engine::RectTransform>();
    // Tries offsets in steps of 50 from the top of the list. The extra 1 at the end keeps rounding
    // from cutting off an offset that equals the full range.
    for (float y = 0; y <= scroll->scrollRange() + 1; y += 50) {
      scroll->content->setAnchoredPosition({0, y});
      // The layout has to be refreshed after moving the content; otherwise the row's centre would
      // be read from its old place.
      ui.UpdateLayout();
      const engine::Vector2 centre = engine::EventSystem::ScreenCenterOf(item);
      const auto corners = view->GetWorldCorners();
      // Corner 0 is the bottom left and corner 1 the top left. The row counts as visible when its
      // centre is more than 60 away from both edges, so the tap does not land on a row cut off by
      // the window.
      if (centre.y - 60 > corners[0].y && centre.y + 60 < corners[1].y) break;
    }
    // Rows with two buttons are pressed on a named child such as "Left"; the others take the tap
    // themselves.
    engine::GameObject* target = part ? Child(*item, part) : item;
    ASSERT_TRUE(world->service<engine::EventSystem>().Tap(target)) << labelStart;
  }
};

TEST_F(DebugMenu, TheDebugButtonOpensItOverAPausedGameAndClosingResumesAndSaves) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Found by the registry while its object is inactive.
  ASSERT_TRUE(StaticHelper::debugUI);
  EXPECT_FALSE(Open());
  // Nothing is stored by launching alone; the values are written when the menu is closed.
  EXPECT_FALSE(store.HasKey(DebugUI::DATA_KEY));

  // Opened in slow motion, it still stops the game; closing gives full speed back.
  TimeScaleController::SetTimeScale(0.2f);
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  EXPECT_EQ(engine::Time::timeScale, 0);
  // Scaled time must not move while half a second of frames runs, which shows that the level
  // itself stands still and not just that the scale reads 0.
  const float levelTime = engine::Time::time;
  Run(0.5f);
  EXPECT_EQ(engine::Time::time, levelTime);

  Press("No Finish Checks");
  Press("CLOSE");
  EXPECT_FALSE(Open());
  // The scale was 0.2 before the menu opened, but closing sets 1 and does not return to the old
  // value. The physics step has to follow, or it would stay at its slow motion length.
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, TimeScaleController::BASE_FIXED_DELTA_TIME);
  // Compared as exact text, so renaming, adding or reordering a saved field breaks this check. Of
  // the five values, just the pressed switch is true.
  EXPECT_EQ(store.GetString(DebugUI::DATA_KEY, ""),
            R"({"devCustomize":false,"noFinishChecks":true,"useMainListIndex":false,)"
            R"("alwaysSpawnKeys":false,"selectedCanIterator":0})");

  // Opened again, the switches show what was saved, and the rows are not built twice.
  const size_t rows = Items().size();
  // Opening the menu a second time must reuse the existing rows, so the count stays what it was
  // before.
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  EXPECT_EQ(Items().size(), rows);
  EXPECT_TRUE(Item("No Finish Checks")->GetComponent<engine::Toggle>()->isOn);
  EXPECT_FALSE(Item("Dev Customize")->GetComponent<engine::Toggle>()->isOn);
}

TEST_F(DebugMenu, EveryRowInOrderWithItsKindAndColour) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  enum Kind { BUTTON, LEFT_RIGHT, TOGGLE };
  const engine::Color red = engine::Color::FromRgba8(0xff, 0x5b, 0x52);
  const engine::Color green = engine::Color::FromRgba8(0x5f, 0xd3, 0x4b);
  const engine::Color white = engine::Color::white();
  const engine::Color cyan = engine::Color::FromRgba8(0x40, 0xd8, 0xff);
  const engine::Color yellow = engine::Color::FromRgba8(0xff, 0xd3, 0x3d);
  // The table is in display order. Toggle rows leave the colour empty because it is not compared
  // for them; their label is checked to be white instead.
  struct Row {
    std::string label;
    Kind kind;
    engine::Color color;
  };
  const std::vector<Row> rows = {
      {"CLOSE", BUTTON, red},
      {"UI HideLevel 0", LEFT_RIGHT, green},
      {"Open LuckyBox", BUTTON, white},
      {"Level 0 [35]", LEFT_RIGHT, white},
      {"Dev Customize", TOGGLE, {}},
      {"Can can_classic ", LEFT_RIGHT, cyan},
      {"Visual Preset 0", LEFT_RIGHT, cyan},
      {"Environment 0", LEFT_RIGHT, cyan},
      {"Reset unlocks", BUTTON, red},
      {"Add 500 gems", BUTTON, white},
      {"Can unlock next win", BUTTON, white},
      {"No Finish Checks", TOGGLE, {}},
      {"Use Main List Index", TOGGLE, {}},
      {"Always Spawn Keys", TOGGLE, {}},
      {"Complete level", BUTTON, white},
      {"Win And Open Chest", BUTTON, yellow},
      {"Win And Chest Room", BUTTON, yellow},
  };
  const std::vector<engine::GameObject*> items = Items();
  // Must hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(items.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject& item = *items[i];
    const Row& row = rows[i];
    // Labels are compared in full, so the trailing space of the can row counts too.
    EXPECT_EQ(LabelOf(item), row.label) << i;
    switch (row.kind) {
      case BUTTON:
        EXPECT_NE(item.GetComponent<engine::Button>(), nullptr) << row.label;
        EXPECT_EQ(Child(item, "Background")->GetComponent<engine::Image>()->color, row.color)
            << row.label;
        break;
      case LEFT_RIGHT:
        for (const char* side : {"Left", "Right"}) {
          // A row of this kind has no single button: both sides need their own, and both carry the
          // row's colour.
          EXPECT_NE(Child(item, side)->GetComponent<engine::Button>(), nullptr) << row.label;
          EXPECT_EQ(Child(item, side)->GetComponent<engine::Image>()->color, row.color)
              << row.label << " " << side;
        }
        break;
      case TOGGLE:
        EXPECT_FALSE(item.GetComponent<engine::Toggle>()->isOn) << row.label;
        EXPECT_EQ(Child(item, "Label")->GetComponent<engine::Text>()->color, white);
        break;
    }
  }
}

TEST_F(DebugMenu, SavedValuesAreLoadedBeforeTheFirstLevelOnlyWhereTheMenuExists) {
  struct Case {
    bool saved;
    bool development;
    bool loaded;
  };
  // Values load only when they were saved and the build is a development one. With saved values in
  // a release run, the switches stay false and the can index stays 0, as if nothing had been
  // stored.
  for (const Case& c :
       std::vector<Case>{{false, true, false}, {true, true, true}, {true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "saved " << c.saved << ", development " << c.development);
    // The store lives on from one case to the next, so the key is cleared before each.
    store.DeleteKey(DebugUI::DATA_KEY);
    if (c.saved)
      store.SetString(DebugUI::DATA_KEY,
                      R"({"devCustomize":true,"noFinishChecks":true,"useMainListIndex":true,)"
                      R"("alwaysSpawnKeys":true,"selectedCanIterator":3})");
    // Set before the launch, because the values are loaded on the way to the first level.
    engine::DevelopmentBuild::enabled = c.development;
    ASSERT_NO_FATAL_FAILURE(Launch());
    const DebugValues& values = DebugValues::Current();
    EXPECT_EQ(values.devCustomize, c.loaded);
    EXPECT_EQ(values.noFinishChecks, c.loaded);
    EXPECT_EQ(values.useMainListIndex, c.loaded);
    EXPECT_EQ(values.alwaysSpawnKeys, c.loaded);
    EXPECT_EQ(values.selectedCanIterator, c.loaded ? 3 : 0);
    // Drops the scene so that the next case launches into a fresh world.
    world.reset();
  }
}

TEST_F(DebugMenu, InAPlayersReleaseRunThereIsNoButtonAndNoSlowMotionKey) {
  for (bool development : {true, false}) {
    SCOPED_TRACE(development ? "development" : "release");
    engine::DevelopmentBuild::enabled = development;
    ASSERT_NO_FATAL_FAILURE(Launch());
    engine::EventSystem& events = world->service<engine::EventSystem>();
    // The button must exist in the development run and be absent in the other, so one comparison
    // covers both.
    EXPECT_EQ(events.FindByName("DebugButton") != nullptr, development);
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = 's';
    world->service<engine::Input>().HandleEvent(key);
    world->Frame(FRAME);
    // Holding the key slows time to 0.2 in development and does nothing in release. The frame in
    // between is needed for the game to see the key.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, development ? 0.2f : 1.f);
    key.type = engine::InputEvent::Type::KeyUp;
    world->service<engine::Input>().HandleEvent(key);
    world->Frame(FRAME);
    // Letting go of the key brings full speed back, and in release the scale never left 1.
    EXPECT_EQ(engine::Time::timeScale, 1);
    world.reset();
  }
}

TEST_F(DebugMenu, TheListScrollsByDragNeverPastItsEndsAndADragPressesNoRow) {
  for (auto [width, height] : {std::pair{540, 1080}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(::testing::Message() << width << "x" << height);
    ASSERT_NO_FATAL_FAILURE(Launch(width, height));
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    auto* scroll = Menu().gameObject()->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_GT(scroll->scrollRange(), 0);
    engine::EventSystem& events = world->service<engine::EventSystem>();
    // Drags by dy in ten moves, starting half the distance before the centre so that the path is
    // centred on the list. On a height of 1080 a drag of 270 runs from 135 below the centre to 135
    // above it.
    auto drag = [&](float dy) {
      const engine::Vector2 start =
          engine::EventSystem::ScreenCenterOf(scroll->gameObject()) - engine::Vector2{0, dy / 2};
      events.PointerDown(start);
      for (int step = 1; step <= 10; ++step)
        events.PointerMove(start + engine::Vector2{0, dy * static_cast<float>(step) / 10});
      events.PointerUp(start + engine::Vector2{0, dy});
    };
    drag(static_cast<float>(height) / 4);
    EXPECT_GT(scroll->content->anchoredPosition().y, 0);
    EXPECT_TRUE(Open()) << "the drag started on a row and pressed none";
    // Twelve more drags of a quarter screen add up to three screen heights, enough to run past the
    // end. The position must then equal the range exactly, not overshoot it; the same number of
    // drags back must stop at 0.
    for (int i = 0; i < 12; ++i) drag(static_cast<float>(height) / 4);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, scroll->scrollRange());
    for (int i = 0; i < 12; ++i) drag(-static_cast<float>(height) / 4);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 0);
    world.reset();
  }
}

TEST_F(DebugMenu, LevelRowNeverGoesBelowTheFirstLevelAndRestartsWithAFreshChoice) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  // Launching has already started a level, so the later check compares with this count and not
  // with zero.
  const int started = Tracked("level_started");
  // At level 0 the left button cannot go lower, yet it still restarts the level: the index stays 0
  // and one more start is tracked.
  Press("Level ", "Left");
  EXPECT_EQ(Levels().data.levelIndex, 0);
  EXPECT_EQ(Tracked("level_started"), started + 1);
  EXPECT_EQ(LabelOf(*Item("Level ")), "Level 0 [35]");
  Press("Level ", "Right");
  EXPECT_EQ(Levels().data.levelIndex, 1);
  // The number in brackets is the ID of the level now running, which differs from the index in
  // front of it. Here the index is 1, and the ID is whatever was chosen for it.
  EXPECT_EQ(LabelOf(*Item("Level ")), "Level 1 [" + std::to_string(RunningLevelId()) + "]");
  EXPECT_NE(RunningLevelId(), 35);
}

TEST_F(DebugMenu, CanCyclerWrapsFromTheFirstSkinToTheLast) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  std::vector<std::string> skins;
  // Joins the skins of all pages into one list in page order, which is the order the row steps
  // through.
  for (const UnlockPage& page : StaticHelper::unlockController->targets.pages)
    for (const auto& visual : page.visuals) skins.push_back(visual->name);
  // With three or more skins the last one is not also the next one, so landing on it proves a step
  // backwards with a wrap.
  ASSERT_GT(skins.size(), 2u);
  Press("Can ", "Left");
  // From index 0 a step left wraps to the last index; the step right further down wraps from there
  // to 0. The chosen skin must follow in the unlock data as well as in the menu's own counter.
  EXPECT_EQ(Menu().values.selectedCanIterator, static_cast<int>(skins.size()) - 1);
  EXPECT_EQ(StaticHelper::unlockController->data.target_selected, skins.back());
  EXPECT_EQ(LabelOf(*Item("Can ")), "Can " + skins.back() + " ");
  Press("Can ", "Right");
  EXPECT_EQ(Menu().values.selectedCanIterator, 0);
  EXPECT_EQ(StaticHelper::unlockController->data.target_selected, skins.front());
}

TEST_F(DebugMenu, HideLevelWrapsAndFadesTheInterfaceButNotTheMenu) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  // The row has two values, so left from 0 wraps to 1, and right from 1 wraps back to 0.
  Press("UI HideLevel", "Left");
  EXPECT_EQ(Menu().uiHideLevel, 1);
  EXPECT_EQ(LabelOf(*Item("UI HideLevel")), "UI HideLevel 1");
  auto* group = StaticHelper::uiDirector->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // An alpha of 0 hides the game's interface through its canvas group. The menu must not be faded
  // along with it, or there would be no visible way back; the next press uses the same row.
  EXPECT_EQ(group->alpha, 0);
  Press("UI HideLevel", "Right");
  EXPECT_EQ(Menu().uiHideLevel, 0);
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(DebugMenu, WalletAndMeterRowsSave) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Press("Add 500 gems");
  Press("Can unlock next win");
  GameController& game = *StaticHelper::gameController;
  EXPECT_EQ(game.data.gems, 500);
  EXPECT_TRUE(game.WillUnlockCanNextTime());
  // Parses what was written to the store, since the checks above see just the values in memory.
  // Both rows must save at once, as the menu is still open here.
  const auto saved = nlohmann::json::parse(store.GetString(GameController::DATA_KEY, "{}"));
  EXPECT_EQ(saved["gems"], 500);
  EXPECT_FLOAT_EQ(saved["canUnlockProgress"].get<float>(), game.data.canUnlockProgress);
}

TEST_F(DebugMenu, WinAndChestRoomEndsTheLevelWithThreeKeysAndTheChestRoomFollows) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Press("Win And Chest Room");
  EXPECT_FALSE(Open());
  EXPECT_EQ(engine::Time::timeScale, 1);
  // The row supplies the three keys itself, so no level has to be played for them, and it closes
  // the menu and restores full speed before the win goes on.
  EXPECT_EQ(StaticHelper::gameController->data.keys, 3);
  EXPECT_EQ(Tracked("level_completed"), 1);
  // Gives the win panel time to appear. The chest room is then reached by its button on that
  // panel, not directly from the menu.
  Run(3.f);
  ASSERT_TRUE(OnlyPanel<GameWin>());
  Tap("ChestRoomButton");
  Run(1.f);
  EXPECT_TRUE(OnlyPanel<ChestRoom>());
}

TEST_F(DebugMenu, WinAndOpenChestMakesTheChestDue) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  Press("Win And Open Chest");
  EXPECT_FALSE(Open());
  EXPECT_EQ(Tracked("level_completed"), 1);
  Run(1.f);
  // A chest that is due can be shown by either panel, so both are accepted.
  EXPECT_TRUE(OnlyPanel<ChestPanel>() || OnlyPanel<LuckyBox>());
  // Shown, the chest reward starts the count again.
  EXPECT_EQ(Levels().data.numLevelsAfterChest, 0);
}

}  // namespace
}  // namespace game

/*
 * Checks which level comes next, how it is built and what is saved about it. Levels come from the
 * tutorial list, then the starting list, then the first never-started entry of the main list, and
 * at last a random one that was not played recently. Tests write a level list and remote settings
 * into a test world, launch it, and complete levels or call single steps of the choice. The
 * controller's data carries the state from level to level and across launches, so many tests set
 * its lists by hand to reach a late stage at once. Log lines are checked wherever a fallback is
 * taken.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "LevelTestWorld.h"
#include "game/services/DataUtils.h"
#include "game/flow/GameController.h"
#include "game/services/OrlecGameConfig.h"
#include "game/services/PersistentData.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"
#include "game/screens/ClosedDebugMenu.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Both ends are included, so Range(3, 5) gives 3, 4, 5. The last value may not be more than one
// below the first, or the size wraps around to a huge number.
std::vector<int> Range(int first, int last) {
  std::vector<int> ids(static_cast<std::size_t>(last - first + 1));
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

// Remote settings hold id lists as JSON text, such as "[1,2,3]".
std::string Text(const std::vector<int>& ids) { return Json(ids).dump(); }

class LevelControllerTest : public ::testing::Test {
 protected:
  LevelTestWorld game;
};

TEST_F(LevelControllerTest, FreshInstallPlaysTutorialsThenStartingLevelsInOrder) {
  OrlecGameConfig defaults;
  std::vector<int> ids = DataUtils::JsonWrap<int>::FromJson(defaults.tutorial_levels);
  std::vector<int> starting = DataUtils::JsonWrap<int>::FromJson(defaults.starting_levels);
  ids.insert(ids.end(), starting.begin(), starting.end());
  // Sorting the main list makes its order differ from the expected play order, so the result can
  // only come from the two configured lists.
  std::sort(ids.begin(), ids.end());
  game.WriteLevels(ids);

  LevelController& levels = game.Launch();
  EXPECT_TRUE(game.Logged("<color=orange>[Levels] </color>Level check passed successfully."));
  EXPECT_EQ(game.PlaySequence(7), (std::vector<int>{35, 36, 34, 3, 5, 6, 7}));
  // Seven levels were completed, so the eighth, index 7, is already in play.
  EXPECT_EQ(levels.data.levelIndex, 7);
  EXPECT_EQ(levels.GetCurrentLevelId(), 8);
}

TEST_F(LevelControllerTest, LevelIsBuiltUnderTheControllerAndSetUp) {
  game.WriteLevels({1, 2});
  game.Remote({{"tutorial_levels", "[2]"}});
  LevelController& levels = game.Launch();
  ASSERT_TRUE(levels.currentLevel);
  EXPECT_EQ(levels.currentLevel->name, "2");
  EXPECT_EQ(levels.currentLevel->transform()->parent(), levels.transform());
  EXPECT_EQ(levels.currentLevel->GetComponent<TestLevel>()->setups, 1);
  EXPECT_EQ(levels.currentLevelTries, 1);
  EXPECT_EQ(levels.data.currentLevelId, 2);
  // The whole record is compared as text, so a renamed, added or reordered field fails here. A
  // launch already saves the first key distance: 5 wins, with the first-key position moved on to
  // 1.
  EXPECT_EQ(game.store.GetString("LEVEL_DATA", ""),
            R"({"levelIndex":0,"currentLevelId":2,"disabledLevelSkipIndex":0,)"
            R"("numLevelsAfterChest":0,"nextChestAfterLevels":10,"playedLevels":[2],)"
            R"("recentLevels":[2],"numPickedUpKeys":0,"keyDataGenerated":true,)"
            R"("numKeysInLevel":0,"numLevelsWithoutKeys":0,"nextKeyAfterLevels":5,)"
            R"("nextKeyAfterLevelsIndex":1})");

  levels.StartLevel();
  // The old level object must be gone after a restart, or two copies would stand under the
  // controller.
  EXPECT_EQ(levels.transform()->children().size(), 1u);
  EXPECT_EQ(levels.currentLevelTries, 2);
}

TEST_F(LevelControllerTest, SavedCountersOutsideTheirRangeAreWarnedAboutAndBroughtBack) {
  struct Case {
    const char* saved;
    int levelIndex;
    int numKeysInLevel;
    int numPickedUpKeys;
    const char* warning;
  };
  const Case cases[] = {
      // Showing the level number (index + 1) overflowed.
      {R"({"levelIndex":2147483647})", 1000000, 0, 0,
       "Saved record LEVEL_DATA: levelIndex 2147483647 is outside 0..1000000; 1000000 is used."},
      {R"({"levelIndex":-5})", 0, 0, 0,
       "Saved record LEVEL_DATA: levelIndex -5 is outside 0..1000000; 0 is used."},
      // Keys left to place (in level - picked up) overflowed.
      {R"({"numKeysInLevel":2147483647,"numPickedUpKeys":-5,"keyDataGenerated":true})", 0,
       1000000, 0,
       "Saved record LEVEL_DATA: numPickedUpKeys -5 is outside 0..1000000; 0 is used."},
  };
  // The saved record is read at launch, so each case needs a world of its own with the text stored
  // beforehand.
  for (const Case& c : cases) {
    LevelTestWorld fresh;
    fresh.WriteLevels({1, 2});
    fresh.store.SetString("LEVEL_DATA", c.saved);
    LevelController& levels = fresh.Launch();
    EXPECT_TRUE(fresh.Logged(c.warning)) << c.saved;
    EXPECT_EQ(levels.data.levelIndex, c.levelIndex) << c.saved;
    EXPECT_EQ(levels.data.numKeysInLevel, c.numKeysInLevel) << c.saved;
    EXPECT_EQ(levels.data.numPickedUpKeys, c.numPickedUpKeys) << c.saved;
    ASSERT_TRUE(levels.currentLevel) << c.saved;
  }
}

TEST_F(LevelControllerTest, DisabledStartingLevelIsSkippedForGood) {
  game.WriteLevels(Range(1, 9));
  game.Remote(
      {{"tutorial_levels", "[1]"}, {"starting_levels", "[2,5,3,4]"}, {"disabled_levels", "[5,7]"}});
  LevelController& levels = game.Launch();
  EXPECT_EQ(game.PlaySequence(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(levels.GetCurrentLevelId(), 3);
  // Index 2 points at the second starting entry, 5, which is disabled. The skip index rises to 1
  // and shifts the lookup to the third entry, 3. It is saved, since without it a relaunch would be
  // one place behind.
  EXPECT_EQ(levels.data.disabledLevelSkipIndex, 1);

  LevelController& relaunched = game.Relaunch();
  EXPECT_EQ(relaunched.data.disabledLevelSkipIndex, 1);
  EXPECT_EQ(relaunched.GetCurrentLevelId(), 3);
  // Main list after the lists: never-started ids in list order, disabled ones passed over.
  EXPECT_EQ(game.PlaySequence(5), (std::vector<int>{3, 4, 6, 8, 9}));
  // Passing over 5 and 7 in the main list leaves the skip index alone: there the played list keeps
  // the place, not a position.
  EXPECT_EQ(relaunched.data.disabledLevelSkipIndex, 1);
}

TEST_F(LevelControllerTest, AfterTheListsTheFirstNeverStartedLevelOfTheListComes) {
  game.WriteLevels({4, 1, 2, 3, 5});
  game.Remote({{"tutorial_levels", "[3]"}, {"starting_levels", "[1]"}});
  game.Launch();
  // Once 3 and 1 are played, the rest follow in the order of the list, 4, 2, 5, and not by number.
  EXPECT_EQ(game.PlaySequence(5), (std::vector<int>{3, 1, 4, 2, 5}));
}

TEST_F(LevelControllerTest, RemoteFileWithMalformedStartingLevelsGivesNoStartingLevels) {
  game.WriteLevels({8, 3, 5, 35, 36, 34});
  ASSERT_TRUE(game.sdk.LoadRemoteConfigFile(
      std::string(SNIP_SOURCE_DIR) + "/tests/fixtures/config/malformed_starting_levels.json"));
  LevelController& levels = game.Launch();
  // One malformed list becomes empty as a whole, without keeping the ids that could be read. The
  // tutorial list is not affected, and play goes from it straight to the main list in its own
  // order.
  EXPECT_TRUE(levels.startingLevelIds.empty());
  EXPECT_EQ(levels.tutorialLevelIds, (std::vector<int>{35, 36, 34}));
  EXPECT_TRUE(game.Logged("Failed To parse [3,5,6,, with default "));
  EXPECT_EQ(game.PlaySequence(6), (std::vector<int>{35, 36, 34, 8, 3, 5}));
}

TEST_F(LevelControllerTest, BrokenDisabledListDisablesNothing) {
  game.WriteLevels({1, 2});
  game.Remote({{"tutorial_levels", "[]"}, {"starting_levels", "[]"}, {"disabled_levels", "[1"}});
  LevelController& levels = game.Launch();
  EXPECT_TRUE(levels.disabledLevelIds.empty());
  // Level 1 is playable although the broken text names it.
  EXPECT_EQ(levels.GetCurrentLevelId(), 1);
}

TEST_F(LevelControllerTest, EveryPassDisabledEndsOnTheFiftiethCandidate) {
  game.WriteLevels(Range(1, 60));
  game.Remote({{"tutorial_levels", Text(Range(1, 60))},
               {"starting_levels", "[]"},
               {"disabled_levels", Text(Range(1, 60))}});
  LevelController& levels = game.Launch();
  // Ids 1 to 50 are tried in turn and each raises the skip index by one. The search then stops and
  // plays the fiftieth although it is disabled, so a list with everything disabled cannot keep it
  // running forever.
  EXPECT_EQ(levels.GetCurrentLevelId(), 50);
  EXPECT_EQ(levels.data.disabledLevelSkipIndex, 50);
}

TEST_F(LevelControllerTest, MainListIndexModeTakesPlainPositionsWithDisabledIds) {
  game.WriteLevels({10, 20, 30});
  game.Remote(
      {{"tutorial_levels", "[20]"}, {"starting_levels", "[]"}, {"disabled_levels", "[30]"}});
  LevelController& levels = game.Launch();
  // The menu is installed after the launch, so the first level, 20, still comes from the tutorial
  // list. From then on the level index modulo 3 is the position: 1, 2, 0, 1.
  testing::InstallClosedDebugMenu(*game.world).values.useMainListIndex = true;
  // Positions 1, 2, 3, 4 of the list, wrapping: 20, 30 (disabled, still played), 10, 20.
  EXPECT_EQ(game.PlaySequence(5), (std::vector<int>{20, 20, 30, 10, 20}));
  EXPECT_EQ(levels.data.disabledLevelSkipIndex, 0);
}

TEST_F(LevelControllerTest, WhenAllWereStartedRandomLevelsAvoidRecentTutorialAndDisabled) {
  game.WriteLevels(Range(1, 100));
  game.Remote(
      {{"tutorial_levels", "[1,2]"}, {"starting_levels", "[]"}, {"disabled_levels", "[3]"}});
  LevelController& levels = game.Launch();
  levels.TestAddAllLevelsToPlayed();
  // These 90 ids leave 1 to 10; without tutorials 1 and 2 and the disabled 3, the seven ids 4 to
  // 10 remain. With 300 draws, missing one of them by chance is practically impossible.
  levels.data.recentLevels = Range(11, 100);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) seen.insert(levels.GetRandomNonRecentLevelId());
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
  EXPECT_FALSE(game.Logged("Sanity check failed!"));

  // Index 2 lies past both configured lists, and a current id of 0 makes the start choose a new
  // level instead of replaying one.
  levels.data.levelIndex = 2;
  levels.data.currentLevelId = 0;
  levels.StartLevel();
  EXPECT_EQ(seen.count(levels.GetCurrentLevelId()), 1u);
  EXPECT_EQ(levels.data.recentLevels.front(), levels.GetCurrentLevelId());
  // The new id joins at the front and the oldest drops off the end, so the list stays at 90.
  EXPECT_EQ(levels.data.recentLevels.size(), 90u);
}

TEST_F(LevelControllerTest, WhenEveryCandidateIsRecentTheLeastRecentIsTakenAfterTheSanityCheck) {
  game.WriteLevels(Range(1, 20));
  game.Remote({{"tutorial_levels", "[1]"}, {"starting_levels", "[]"}, {"disabled_levels", "[2]"}});
  LevelController& levels = game.Launch();
  levels.data.recentLevels = Range(3, 20);
  // Launch messages are cleared so that the count covers this one draw.
  game.logged.clear();
  // Levels 3 to 20 are all recent, with the newest first, so the last entry, 20, was played
  // longest ago.
  EXPECT_EQ(levels.GetRandomNonRecentLevelId(), 20);
  EXPECT_EQ(game.CountLogged("Sanity check failed!"), 1);
}

TEST(LevelControllerFallbackTest, TakesTheLeastRecentlyPlayedEligibleLevel) {
  struct Case {
    const char* what;
    int levels;
    const char* disabled;
    std::vector<int> recent;  // newest first
    int lastLevelId;
    int expected;
  };
  // Level 1 is the tutorial in each case and so is not eligible. In the second case 2, 4 and 3
  // have all been played and 3 stands last, so it is taken. In the third, 3 also stands last but
  // was just played, so 2 is taken. A result of 0 means that no level is left.
  const Case cases[] = {
      {"a level never played comes first", 4, "[]", {4, 3}, 4, 2},
      {"else the one furthest back", 4, "[]", {2, 4, 3}, 0, 3},
      {"never the level just played", 3, "[]", {2, 3}, 3, 2},
      {"never a disabled level", 4, "[3]", {2, 4}, 2, 4},
      {"nothing left", 2, "[2]", {}, 0, 0},
  };
  for (const Case& c : cases) {
    LevelTestWorld world;
    world.WriteLevels(Range(1, c.levels));
    world.Remote(
        {{"tutorial_levels", "[1]"}, {"starting_levels", "[]"}, {"disabled_levels", c.disabled}});
    LevelController& levels = world.Launch();
    levels.data.recentLevels = c.recent;
    levels.lastLevelId = c.lastLevelId;
    EXPECT_EQ(levels.GetLeastRecentEligibleLevelId(), c.expected) << c.what;
  }
}
TEST_F(LevelControllerTest, RelaunchInTheMiddleOfALevelReplaysItAndCountsATry) {
  game.WriteLevels(Range(1, 12));
  game.Remote({{"tutorial_levels", "[]"}, {"starting_levels", "[9,4,7,3,12,1,8]"}});
  game.Launch();
  game.PlaySequence(6);
  LevelController& before = *game.controller;
  EXPECT_EQ(before.data.levelIndex, 6);
  EXPECT_EQ(before.GetCurrentLevelId(), 8);
  before.StartLevel();
  EXPECT_EQ(before.currentLevelTries, 2);

  LevelController& after = game.Relaunch();
  EXPECT_EQ(after.GetCurrentLevelId(), 8);
  // The number of tries lives only in memory, so a relaunch counts from 1 again, while the level
  // itself is restored from the saved id.
  EXPECT_EQ(after.currentLevelTries, 1);
  // Level 8 was started three times but is listed once.
  EXPECT_EQ(after.data.playedLevels, (std::vector<int>{9, 4, 7, 3, 12, 1, 8}));
}

TEST_F(LevelControllerTest, RecentLevelsKeepTheirPlaceAndHoldNinety) {
  game.WriteLevels(Range(1, 95));
  LevelController& levels = game.Launch();
  levels.data.playedLevels.clear();
  levels.data.recentLevels = {5, 4, 3};
  levels.AddLevelToPlayedLists(*levels.GetLevelFromId(4));
  // An id already in the recent list does not move to the front: 4 stays between 5 and 3. The
  // played list is kept separately and gains it all the same.
  EXPECT_EQ(levels.data.recentLevels, (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(levels.data.playedLevels, std::vector<int>{4});
  levels.AddLevelToPlayedLists(*levels.GetLevelFromId(6));
  EXPECT_EQ(levels.data.recentLevels, (std::vector<int>{6, 5, 4, 3}));

  levels.data.recentLevels = Range(1, 90);
  levels.AddLevelToPlayedLists(*levels.GetLevelFromId(95));
  ASSERT_EQ(levels.data.recentLevels.size(), 90u);
  EXPECT_EQ(levels.data.recentLevels.front(), 95);
  // Adding 95 in front of 1 to 90 pushes out 90, so 89 becomes the last.
  EXPECT_EQ(levels.data.recentLevels.back(), 89);
}

TEST_F(LevelControllerTest, OnlyTheFirstOutcomeOfAStartCounts) {
  game.WriteLevels({1, 2, 3});
  game.Remote({{"tutorial_levels", "[]"}, {"starting_levels", "[]"}});
  LevelController& levels = game.Launch();
  std::vector<std::string> events;
  levels.OnLevelCompleted.Add(
      [&] { events.push_back("completed " + std::to_string(levels.data.levelIndex)); });
  levels.OnLevelFailed.Add([&] { events.push_back("failed"); });

  // The failure settles this start, so the completion after it neither raises the index nor fires
  // its event. Only a new start accepts an outcome again.
  levels.LevelFailed();
  levels.LevelCompleted();
  levels.LevelFailed();
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_EQ(levels.data.levelIndex, 0);
  EXPECT_TRUE(levels.currentLevelFailed);

  levels.StartLevel();
  EXPECT_FALSE(levels.currentLevelFailed);
  EXPECT_EQ(levels.GetCurrentLevelId(), 1);
  EXPECT_EQ(levels.currentLevelTries, 2);
  levels.LevelCompleted();
  levels.LevelFailed();
  levels.LevelCompleted();
  // The index is raised before the completed event fires, so listeners already see 1 and not 0.
  EXPECT_EQ(events, (std::vector<std::string>{"failed", "completed 1"}));
  EXPECT_EQ(levels.data.levelIndex, 1);
  // An id of 0 means that the next level has not been chosen yet. The finished level moves to
  // lastLevelId and its tries to completedLevelTries before the running count returns to 0.
  EXPECT_EQ(levels.data.currentLevelId, 0);
  EXPECT_EQ(levels.lastLevelId, 1);
  EXPECT_EQ(levels.completedLevelTries, 2);
  EXPECT_EQ(levels.currentLevelTries, 0);
  EXPECT_EQ(levels.data.numLevelsAfterChest, 1);
  EXPECT_EQ(levels.data.numLevelsWithoutKeys, 1);
  // Reading the record back from the store shows that completion saves at once, without waiting
  // for the next level to start.
  EXPECT_EQ(PersistentData::LoadJsonData<LevelController::Data>("LEVEL_DATA").levelIndex, 1);
}

TEST_F(LevelControllerTest, LoadedEventComesAfterSetUp) {
  game.WriteLevels({1});
  LevelController& levels = game.Launch();
  // The value -1 stands for an event that was not raised, which keeps it apart from one raised
  // before the set-up, which would give 0.
  int setupsSeen = -1;
  levels.OnLevelLoaded.Add(
      [&] { setupsSeen = levels.currentLevel->GetComponent<TestLevel>()->setups; });
  levels.StartLevel();
  EXPECT_EQ(setupsSeen, 1);
}

TEST_F(LevelControllerTest, RebuildingALevelClearsTheBallsAndLinksOfTheLastAttempt) {
  game.WriteLevels({1});
  LevelController& levels = game.Launch();
  engine::World& world = *game.world;
  auto* flow = world.CreateGameObject("Game")->AddComponent<GameController>();
  flow->ballsParent = world.CreateGameObject("Balls");
  flow->linksParent = world.CreateGameObject("Links");
  world.CreateGameObject("Ball", flow->ballsParent->transform());
  world.CreateGameObject("Link", flow->linksParent->transform());
  // The controller reaches the balls and links through this static pointer, so it must be set
  // before the level is built again.
  StaticHelper::gameController = flow;
  levels.StartLevel();
  // A frame runs before the check, so removals that are finished during a frame count too.
  game.Frame();
  StaticHelper::gameController.reset();
  EXPECT_TRUE(flow->ballsParent->transform()->children().empty());
  EXPECT_TRUE(flow->linksParent->transform()->children().empty());
  EXPECT_EQ(levels.currentLevel->name, "1");
}

// Unlike -5, which is brought back to 0, a stored -1 is kept and means that no level is to be
// started.
TEST_F(LevelControllerTest, StoredLevelIndexMinusOneStartsNothing) {
  game.WriteLevels({1});
  game.store.SetString("LEVEL_DATA", R"({"levelIndex":-1})");
  LevelController& levels = game.Launch();
  EXPECT_FALSE(levels.currentLevel);
  EXPECT_EQ(levels.currentLevelTries, 0);
}

TEST_F(LevelControllerTest, PreviousLevelReplaysTheLevelCompletedLast) {
  game.WriteLevels({1, 2, 3});
  game.Remote({{"tutorial_levels", "[]"}, {"starting_levels", "[]"}});
  LevelController& levels = game.Launch();
  game.PlaySequence(2);
  // Two completions put level 3 in play at index 2. Going back sets index 1, and the start then
  // picks level 2 again.
  levels.PreviousLevel();
  levels.StartLevel();
  EXPECT_EQ(levels.data.levelIndex, 1);
  EXPECT_EQ(levels.GetCurrentLevelId(), 2);
}

TEST_F(LevelControllerTest, ChosenIdWithoutTemplateFallsBackToTheLeastRecentEligibleLevel) {
  game.WriteLevels(Range(1, 5));
  game.Remote({{"tutorial_levels", "[1]"}, {"starting_levels", "[99]"}, {"disabled_levels", "[2]"}});
  LevelController& levels = game.Launch();
  ASSERT_EQ(levels.GetCurrentLevelId(), 1);
  // Eligible are 3, 4 and 5, since 1 is a tutorial and 2 is disabled. Of these 5 stands last in
  // the recent list, so it replaces the unknown 99.
  levels.data.recentLevels = {1, 4, 3, 5};
  game.CompleteAndNext();
  EXPECT_TRUE(
      game.Logged("Level id 99 has no template in levels/index.json; playing a random level "
                  "instead."));
  EXPECT_EQ(levels.GetCurrentLevelId(), 5);
}

TEST_F(LevelControllerTest, RandomDrawOfAMissingEntryEndsInTheSuperSafetyChoice) {
  // An id of 0 writes an empty place into the list. Level 1 is then the only one that can be
  // played, even right after itself.
  game.WriteLevels({1, 0});
  game.Remote({{"tutorial_levels", "[]"}, {"starting_levels", "[]"}});
  LevelController& levels = game.Launch();
  EXPECT_TRUE(game.Logged("levels/index.json index 1 is null!!!"));
  EXPECT_FALSE(game.Logged("<color=orange>[Levels] </color>Level check passed successfully."));
  // The draws are random, so the level is completed many times to make it likely that one of them
  // hits the empty place.
  for (int i = 0; i < 20; ++i) {
    game.CompleteAndNext();
    EXPECT_EQ(levels.GetCurrentLevelId(), 1);
  }
  EXPECT_TRUE(game.Logged("Level id is 0 at this point!"));
}

TEST_F(LevelControllerTest, MissingEntriesOfAnAuthoredListAreReported) {
  game.UseFixtureList("levels/index.json");
  LevelController& levels = game.Launch();
  for (int index : {1, 2, 3})
    EXPECT_TRUE(game.Logged("levels/index.json index " + std::to_string(index) + " is null!!!"))
        << index;
  // Missing entries keep their places in the list, so positions stay those of the file and the
  // last entry is still at index 5.
  ASSERT_EQ(levels.levelList().levels.size(), 6u);
  EXPECT_EQ(levels.levelList().levels[5]->name, "broken");
}

TEST_F(LevelControllerTest, LevelThatCannotBeBuiltIsSkipped) {
  game.UseFixtureList("levels/broken_first.json");
  game.Remote({{"tutorial_levels", "[5]"}, {"starting_levels", "[]"}});
  LevelController& levels = game.Launch();
  EXPECT_TRUE(game.Logged("Level 5 (levels/5.json) cannot be built; playing another level."));
  ASSERT_TRUE(levels.currentLevel);
  EXPECT_EQ(levels.currentLevel->name, "1");
  EXPECT_EQ(levels.data.currentLevelId, 1);
  // Only the level that was really built is recorded. The failed 5 appears neither as the current
  // id nor among the played levels.
  EXPECT_EQ(levels.data.playedLevels, std::vector<int>{1});
}

TEST_F(LevelControllerTest, ALevelAlreadyInTheSceneIsAdopted) {
  game.WriteLevels({1, 2});
  // The world is put together by hand instead of launched, because the level has to be in the
  // scene before the controller first runs.
  game.world = std::make_unique<engine::World>();
  auto* placed = game.world->CreateGameObject("My Test Level")->AddComponent<TestLevel>();
  game.controller =
      game.world->CreateGameObject("LevelController")->AddComponent<LevelController>();
  game.Frame();
  LevelController& levels = *game.controller;
  EXPECT_EQ(levels.currentLevel.get(), placed->gameObject());
  EXPECT_EQ(levels.testLevelName, "My Test Level");
  EXPECT_EQ(placed->setups, 1);
  // The adopted level's name is not a number, so it has no id: the played list stays empty and the
  // current id stays 0, though the try is counted.
  EXPECT_TRUE(levels.data.playedLevels.empty());
  EXPECT_EQ(levels.data.currentLevelId, 0);
  EXPECT_EQ(levels.currentLevelTries, 1);
}

TEST_F(LevelControllerTest, DevelopmentOperations) {
  game.WriteLevels({7, 0, 3});
  game.Remote({{"tutorial_levels", "[]"}, {"starting_levels", "[3,4]"}});
  LevelController& levels = game.Launch();
  levels.data.playedLevels.clear();
  levels.data.recentLevels.clear();
  levels.TestAddStartingLevelsToPlayed();
  // Id 4 is added although the main list has no such level; the starting list is taken as it is
  // written.
  EXPECT_EQ(levels.data.playedLevels, (std::vector<int>{3, 4}));
  levels.TestAddAllLevelsToPlayed();
  // Only 7 is new here: 3 is not added twice and the empty place is left out.
  EXPECT_EQ(levels.data.playedLevels, (std::vector<int>{3, 4, 7}));
  levels.PrintMainLevelIdsArray();
  EXPECT_EQ(game.logged.back(), "[7,0,3]");
}

TEST(LevelsDataTest, IdsAreWholeDecimalNames) {
  struct Case {
    const char* name;
    int id;
  };
  // A leading zero is accepted, so "035" and "35" are the same level. Anything besides digits,
  // even a leading space, gives 0, and so does a number too large for an int.
  for (const Case& c : {Case{"35", 35}, Case{"035", 35}, Case{"35a", 0}, Case{"", 0},
                        Case{"Level 3", 0}, Case{" 3", 0}, Case{"99999999999", 0}})
    EXPECT_EQ(LevelsData::IdFromName(c.name), c.id) << c.name;
}

}  // namespace
}  // namespace game

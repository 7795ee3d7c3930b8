/*
 * Checks when levels are given keys and when a chest falls due. Each test launches a sequence of
 * forty levels with empty tutorial and starting lists, then adds a game controller, whose saved
 * data takes part in the decision. Some tests play level after level and note which had a key;
 * others set the counters directly and ask for a single decision. Level 1 is decided during the
 * launch, before the game controller exists, so a test that cares about the current level must
 * have it decided again.
 */
#include <gtest/gtest.h>

#include "LevelTestWorld.h"
#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"

namespace game {
namespace {

// A level sequence with the game controller beside it, so keys held, chest rooms seen and the
// unlock meter take part in the schedule.
class KeyScheduleTest : public ::testing::Test {
 protected:
  // The two list settings are written over whatever the caller passes, so levels come from the
  // main list. Levels and remote values must be in place before the launch, which already chooses
  // and builds the first level.
  LevelController& Launch(nlohmann::ordered_json remote = nlohmann::ordered_json::object()) {
    std::vector<int> ids;
    for (int id = 1; id <= 40; ++id) ids.push_back(id);
    game.WriteLevels(ids);
    remote["tutorial_levels"] = "[]";
    remote["starting_levels"] = "[]";
    game.Remote(remote);
    LevelController& levels = game.Launch();
    controller = game.world->CreateGameObject("GameController")->AddComponent<GameController>();
    StaticHelper::gameController = controller;
    StaticHelper::levelController = &levels;
    return levels;
  }

  // Plays `count` levels and returns the level numbers that were given a key.
  std::vector<int> LevelsWithKeys(LevelController& levels, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
      // The level is looked at before it is completed, because completing it moves the data on to
      // the next one. The index counts from 0, hence the + 1.
      if (levels.data.numKeysInLevel > 0) numbers.push_back(levels.data.levelIndex + 1);
      game.CompleteAndNext();
    }
    return numbers;
  }

  LevelTestWorld game;
  GameController* controller = nullptr;
};

TEST_F(KeyScheduleTest, FirstKeysComeAtLevelsSixNineAndTwelveThenEveryThreeToSixLevels) {
  LevelController& levels = Launch();
  // Level 1 was built before the controller joined: it is decided again with it.
  levels.data.keyDataGenerated = false;
  levels.StartLevel();
  const std::vector<int> keyed = LevelsWithKeys(levels, 40);
  // Even with the longest gaps, keys fall at 6, 9, 12, 18, 24, 30 and 36, so forty levels give at
  // least seven.
  ASSERT_GE(keyed.size(), 6u);
  EXPECT_EQ(std::vector<int>(keyed.begin(), keyed.begin() + 3), (std::vector<int>{6, 9, 12}));
  for (size_t i = 3; i < keyed.size(); ++i) {
    const int gap = keyed[i] - keyed[i - 1];
    EXPECT_GE(gap, 3) << "key at level " << keyed[i];
    EXPECT_LE(gap, 6) << "key at level " << keyed[i];
  }
}

TEST_F(KeyScheduleTest, NextKeyDistance) {
  LevelController& levels = Launch();
  struct Case {
    int levelIndex;
    int firstKeysUsed;
    int chestRoomsSeen;
    int low;
    int high;
  };
  // Index 0 is level 1, so level 6 lies 6 - 1 = 5 wins ahead; at index 5 the second entry gives 9
  // - 6 = 3. Where the bounds are equal the first-key list decides; where they are 3 and 6 the
  // distance is drawn at random.
  const Case cases[] = {
      {0, 0, 0, 5, 5},  // fresh install: level 6 is five wins away
      {5, 1, 0, 3, 3},  // after the key of level 6: level 9
      {7, 0, 0, 2, 2},  // the entry of level 6 is already passed
      {11, 2, 0, 2, 2}, // level 12 while playing it
      {12, 3, 0, 3, 6}, // first keys used up: the cooldown
      {0, 0, 1, 3, 6},  // a chest room seen: the first-key list no longer applies
  };
  for (const Case& c : cases) {
    // All three inputs are set again for each case, because generating a distance can itself move
    // the first-key position forward.
    levels.data.levelIndex = c.levelIndex;
    levels.data.nextKeyAfterLevelsIndex = c.firstKeysUsed;
    controller->data.numChestRoomsSeen = c.chestRoomsSeen;
    levels.GenerateKeyLevelAfterLevels();
    EXPECT_GE(levels.data.nextKeyAfterLevels, c.low) << "level index " << c.levelIndex;
    EXPECT_LE(levels.data.nextKeyAfterLevels, c.high) << "level index " << c.levelIndex;
  }
}

TEST_F(KeyScheduleTest, KeyDueWhileTheMeterWillCompleteWaitsForTheNextLevel) {
  LevelController& levels = Launch();
  levels.data.numLevelsWithoutKeys = 4;
  levels.data.nextKeyAfterLevels = 5;
  controller->data.canUnlockProgress = 0.9f;
  game.CompleteAndNext();
  // The win raises the count from 4 to 5, so a key is due, but the nearly full meter holds it
  // back. The count stays at 5 instead of starting again, which is why the very next level gets
  // the key.
  EXPECT_EQ(levels.data.numKeysInLevel, 0);
  EXPECT_EQ(levels.data.numLevelsWithoutKeys, 5);
  controller->data.canUnlockProgress = 0;
  game.CompleteAndNext();
  EXPECT_EQ(levels.data.numKeysInLevel, 1);
  EXPECT_EQ(levels.data.numLevelsWithoutKeys, 0);
}

TEST_F(KeyScheduleTest, PlayerHoldingThreeKeysGetsNoneButTheCooldownStartsAgain) {
  LevelController& levels = Launch();
  controller->data.keys = 3;
  levels.data.numLevelsWithoutKeys = 9;
  levels.data.nextKeyAfterLevels = 3;
  // Position 3 is past the three first-key entries, so the ordinary cooldown applies.
  levels.data.nextKeyAfterLevelsIndex = 3;
  levels.GenerateKeyData();
  EXPECT_EQ(levels.data.numKeysInLevel, 0);
  EXPECT_EQ(levels.data.numLevelsWithoutKeys, 0);
  EXPECT_TRUE(levels.data.keyDataGenerated);
}

TEST_F(KeyScheduleTest, WithResetOnPickupAnIgnoredKeyComesBackUntilItIsTaken) {
  LevelController& levels = Launch({{"gameplay_always_key_after_not_picking_up", 1}});
  // One chest room seen takes the first-key list out of play.
  controller->data.numChestRoomsSeen = 1;
  levels.data.levelIndex = 3;
  levels.data.numLevelsWithoutKeys = 5;
  levels.data.nextKeyAfterLevels = 5;
  ASSERT_TRUE(levels.KeyCooldownResetsOnPickup());
  levels.data.keyDataGenerated = false;
  levels.StartLevel();
  // A key left lying does not restart the cooldown, so three levels in a row have one. The helper
  // completes all three and leaves a fourth in play, whose key is picked up next.
  EXPECT_EQ(LevelsWithKeys(levels, 3).size(), 3u);

  levels.OnKeyPickedUp();
  EXPECT_EQ(levels.data.numLevelsWithoutKeys, 0);
  EXPECT_GE(levels.data.nextKeyAfterLevels, 3);
  game.CompleteAndNext();
  EXPECT_EQ(levels.data.numKeysInLevel, 0);
}

TEST_F(KeyScheduleTest, ChestIsFirstDueAfterTenWinsThenAfterFiveToEight) {
  LevelController& levels = Launch();
  EXPECT_EQ(levels.data.nextChestAfterLevels, 10);
  for (int i = 0; i < 9; ++i) game.CompleteAndNext();
  EXPECT_FALSE(controller->IsChestReached());
  game.CompleteAndNext();
  EXPECT_TRUE(controller->IsChestReached());
  // The distance is random, so twenty draws give a value outside 5 to 8 a fair chance to show.
  for (int draw = 0; draw < 20; ++draw) {
    levels.GenerateChestAfterLevels();
    EXPECT_GE(levels.data.nextChestAfterLevels, 5);
    EXPECT_LE(levels.data.nextChestAfterLevels, 8);
  }
}

}  // namespace
}  // namespace game

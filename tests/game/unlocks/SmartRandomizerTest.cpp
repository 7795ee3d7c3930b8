/*
 * Checks a randomizer that avoids repeats by steering its weights. It keeps stored chances that
 * add up to 1, and after a pick moves part of the picked item's weight to the others. A draw uses
 * adjusted chances, in which the last pick counts as 0. Some tests call AdjustInternalChances
 * directly to follow the arithmetic, others draw many times and check properties that hold for any
 * sequence.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/GameRandom.h"
#include "game/unlocks/SmartRandomizer.h"

namespace game {
namespace {

class SmartRandomizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generator is global, so seeding it here keeps a test's draws independent of the tests
    // that ran before.
    GameRandom::Seed(7);
    previousSink = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& message) { logged.push_back(message); });
  }
  void TearDown() override { engine::Log::SetSink(previousSink); }
  std::vector<std::string> logged;
  engine::Log::Sink previousSink;
};

float Sum(const std::vector<float>& weights) {
  return std::accumulate(weights.begin(), weights.end(), 0.f);
}

TEST_F(SmartRandomizerTest, StartsUniformAndAdjustedChancesEqualStoredBeforeTheFirstDraw) {
  SmartRandomizer<int> randomizer(std::vector<int>{1, 2, 3, 4});
  // -1 stands for no last pick, so there is nothing to exclude and the adjusted chances equal the
  // stored ones.
  EXPECT_EQ(randomizer.lastReturned(), -1);
  EXPECT_EQ(randomizer.GetAdjustedChances(), std::vector<float>(4, 0.25f));
  EXPECT_EQ(randomizer.chances(), std::vector<float>(4, 0.25f));
}

TEST_F(SmartRandomizerTest, PickLosesAQuarterAndSharesItsWeightWithTheOthers) {
  SmartRandomizer<int> randomizer(std::vector<int>{1, 2, 3, 4});
  // The pick gives up a quarter of its own 0.25, which is 0.0625, and each of the other three
  // gains about 0.0208.
  randomizer.AdjustInternalChances(2);
  const std::vector<float>& w = randomizer.chances();
  EXPECT_FLOAT_EQ(w[2], 0.1875f);
  for (int i : {0, 1, 3}) EXPECT_NEAR(w[i], 0.25f + 0.0625f / 3, 1e-6f);
  EXPECT_NEAR(Sum(w), 1.f, 1e-6f);
}

TEST_F(SmartRandomizerTest, WeightFarAboveUniformFallsBackToTheUniformShare) {
  SmartRandomizer<int> randomizer(std::vector<int>{1, 2, 3, 4});
  randomizer.AdjustInternalChances(0);  // 0.1875, the others 0.2708
  randomizer.AdjustInternalChances(1);  // 0.2031, the others grow further
  randomizer.AdjustInternalChances(0);
  randomizer.AdjustInternalChances(1);
  // Items 2 and 3 gained in all four steps: 0.2708, 0.2934, 0.3109 and now about 0.3293, just
  // above the 0.325 required below.
  const float grown = randomizer.chances()[3];
  ASSERT_GT(grown, 0.25f + 0.075f);
  randomizer.AdjustInternalChances(3);
  // Losing a quarter would leave about 0.247, so exactly 0.25 shows that the other rule applied.
  // The surplus of about 0.079 goes to the other items.
  EXPECT_FLOAT_EQ(randomizer.chances()[3], 0.25f);
  EXPECT_NEAR(Sum(randomizer.chances()), 1.f, 1e-6f);
}

TEST_F(SmartRandomizerTest, AdjustedChancesGiveTheLastPickNothing) {
  SmartRandomizer<int> randomizer(std::vector<int>{1, 2, 3, 4});
  const int first = randomizer.GetRandomIterator();
  const std::vector<float> adjusted = randomizer.GetAdjustedChances();
  EXPECT_EQ(adjusted[first], 0.f);
  for (int i = 0; i < 4; ++i) {
    if (i == first) continue;
    // Each of the others holds about 0.2708 and takes a third of the excluded 0.1875, which gives
    // 0.3333.
    EXPECT_NEAR(adjusted[i], 1.f / 3, 1e-6f);
  }
  // The exclusion exists only in the adjusted copy; the stored weight keeps its ordinary loss of a
  // quarter.
  EXPECT_EQ(randomizer.chances()[first], 0.1875f);
}

// With the last pick at 0, the other item has the whole weight, so the order is fixed after the
// first draw.
TEST_F(SmartRandomizerTest, TwoItemsStrictlyAlternate) {
  SmartRandomizer<std::string> randomizer(std::vector<std::string>{"a", "b"});
  std::string previous = randomizer.GetRandomItem();
  for (int i = 0; i < 50; ++i) {
    const std::string next = randomizer.GetRandomItem();
    ASSERT_NE(next, previous);
    previous = next;
  }
}

TEST_F(SmartRandomizerTest, ThreeItemsNeverRepeatAndAllAppear) {
  const std::array<int, 3> items{10, 20, 30};
  SmartRandomizer<int> randomizer{std::span<const int>(items)};
  std::set<int> seen;
  // Also makes the first round fail if the very first draw misses and returns -1.
  int previous = -1;
  for (int i = 0; i < 300; ++i) {
    const int it = randomizer.GetRandomIterator();
    ASSERT_NE(it, previous);
    ASSERT_GE(it, 0);
    seen.insert(randomizer.GetItemByIterator(it));
    previous = it;
    // Wider tolerance than in the single-step tests, as rounding errors add up over 300
    // adjustments.
    ASSERT_NEAR(Sum(randomizer.chances()), 1.f, 1e-4f);
  }
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  // A missed draw would have logged an out-of-range index.
  EXPECT_TRUE(logged.empty());
}

TEST_F(SmartRandomizerTest, GetItemByIteratorClampsAndDoesNotDraw) {
  SmartRandomizer<int> randomizer(std::vector<int>{5, 6, 7});
  EXPECT_EQ(randomizer.GetItemByIterator(-1), 5);
  EXPECT_EQ(randomizer.GetItemByIterator(3), 7);
  EXPECT_EQ(randomizer.GetItemByIterator(1), 6);
  // Reading by index is not a draw, so it must not change which item is excluded next.
  EXPECT_EQ(randomizer.lastReturned(), -1);
  EXPECT_EQ(randomizer.GetItemCount(), 3);
}

TEST_F(SmartRandomizerTest, OutOfRangeAdjustLogsAndChangesNothing) {
  SmartRandomizer<int> randomizer(std::vector<int>{1, 2, 3});
  randomizer.AdjustInternalChances(3);
  randomizer.AdjustInternalChances(-1);
  EXPECT_EQ(logged,
            (std::vector<std::string>{"Iterator out of range: 3 for array _chanceArray[3].",
                                      "Iterator out of range: -1 for array _chanceArray[3]."}));
  EXPECT_EQ(randomizer.chances(), std::vector<float>(3, 1.f / 3));
}

// After the first draw the only item is also the last pick and has chance 0, so a draw can find
// nothing and return -1. GetRandomItem still yields 42, since -1 is clamped to index 0, while the
// weight adjustment rejects -1 and logs it.
TEST_F(SmartRandomizerTest, SingleItemMissesAfterItsFirstDrawAndStillYieldsTheItem) {
  SmartRandomizer<int> randomizer(std::vector<int>{42});
  EXPECT_EQ(randomizer.GetRandomIterator(), 0);
  int misses = 0;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(randomizer.GetRandomItem(), 42);
    if (randomizer.lastReturned() == -1) ++misses;
  }
  EXPECT_GT(misses, 0);
  EXPECT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), "Iterator out of range: -1 for array _chanceArray[1].");
}

TEST_F(SmartRandomizerTest, InitNewArraayResetsWeightsAndKeepsTheLastIndexSafely) {
  SmartRandomizer<int> randomizer(std::vector<int>{1, 2, 3, 4});
  // Draws until index 3 is the last pick, an index that the two-item list below does not have.
  while (randomizer.GetRandomIterator() != 3) {
  }
  randomizer.InitNewArraay({8, 9});
  EXPECT_EQ(randomizer.lastReturned(), 3);
  EXPECT_EQ(randomizer.chances(), std::vector<float>(2, 0.5f));
  // The kept index 3 lies outside the new list, so nothing is excluded and both items stay at 0.5.
  EXPECT_EQ(randomizer.GetAdjustedChances(), std::vector<float>(2, 0.5f));
  const int drawn = randomizer.GetRandomItem();
  EXPECT_TRUE(drawn == 8 || drawn == 9);
}

TEST_F(SmartRandomizerTest, SameSeedSameSequence) {
  auto run = [] {
    // Seeding inside the lambda, along with a new randomizer, gives both runs the same start;
    // weights left over from the first run would change the second.
    GameRandom::Seed(99);
    SmartRandomizer<int> randomizer(std::vector<int>{0, 1, 2, 3, 4});
    std::vector<int> picks;
    picks.reserve(30);
    for (int i = 0; i < 30; ++i) picks.push_back(randomizer.GetRandomIterator());
    return picks;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace game

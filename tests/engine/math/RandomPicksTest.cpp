/*
 * Tests the random pick, shuffle and extract helpers, the element visitor and the bounds of
 * GameRandom. The fixture reseeds the shared generator before each of its tests, and the last test
 * seeds it by itself, so the draws do not hang on which tests ran earlier. Random results are
 * judged by contents, counts and ranges rather than by one exact sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/ArrayExtensions.h"
#include "engine/math/EnumerableExtension.h"
#include "engine/math/GameRandom.h"

namespace game {
namespace {

class RandomPicksTest : public ::testing::Test {
 protected:
  void SetUp() override { GameRandom::Seed(3); }
};

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(RandomPicksTest, ShuffleIsAPermutationAndVisitsEveryOrder) {
  const std::list<int> source{1, 2, 3};
  std::map<std::vector<int>, int> orders;
  // Three elements have 3! = 6 orders, so 600 shuffles give about 100 each. The floor of 50 leaves
  // room for chance but still catches an order that is missing or rare.
  for (int i = 0; i < 600; ++i) {
    const std::vector<int> shuffled = EnumerableExtension::Shuffle(source);
    ASSERT_EQ(Sorted(shuffled), (std::vector<int>{1, 2, 3}));
    ++orders[shuffled];
  }
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) EXPECT_GT(count, 50);
}

TEST_F(RandomPicksTest, PickRandomTakesDistinctPositionsAndNoMoreThanThereAre) {
  const std::vector<int> three{4, 5, 6};
  // Asking for 5 of 3 elements gives all 3 back; the count is capped rather than refused.
  EXPECT_EQ(Sorted(EnumerableExtension::PickRandom(three, 5)), three);
  const std::vector<int> two = EnumerableExtension::PickRandom(three, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  EXPECT_TRUE(EnumerableExtension::PickRandom(three, 0).empty());
  const int one = EnumerableExtension::PickRandom(three);
  EXPECT_TRUE(one >= 4 && one <= 6);
}

TEST_F(RandomPicksTest, PickRandomOfNothingIsAnError) {
  EXPECT_THROW(EnumerableExtension::PickRandom(std::vector<int>{}), std::invalid_argument);
}

TEST_F(RandomPicksTest, RandomIsNoneForAnEmptyListAndCoversEveryIndex) {
  EXPECT_EQ(ArrayExtensions::Random(std::vector<int>{}), std::nullopt);
  const std::vector<int> list{0, 1, 2, 3};
  std::vector<int> hits(4);
  // Each element equals its own index, so the value drawn serves as the index to count. About 100
  // hits are expected for each of the four.
  for (int i = 0; i < 400; ++i) ++hits.at(*ArrayExtensions::Random(list));
  for (int h : hits) EXPECT_GT(h, 50);
}

TEST_F(RandomPicksTest, ExtractRandomValueRemovesUnlessKeepingTheLastOne) {
  std::vector<int> list{1, 2, 3};
  const int taken = ArrayExtensions::ExtractRandomValue(list, true);
  EXPECT_EQ(list.size(), 2u);
  // The values are distinct, so a count of zero shows that the element returned is the one
  // removed.
  EXPECT_EQ(std::count(list.begin(), list.end(), taken), 0);

  std::vector<int> last{9};
  // With true the sole element is returned but stays in the list; with false it is taken out, and
  // a further call on the empty list throws.
  EXPECT_EQ(ArrayExtensions::ExtractRandomValue(last, true), 9);
  EXPECT_EQ(last, std::vector<int>{9});
  EXPECT_EQ(ArrayExtensions::ExtractRandomValue(last, false), 9);
  EXPECT_TRUE(last.empty());
  EXPECT_THROW(ArrayExtensions::ExtractRandomValue(last, false), std::invalid_argument);
}

TEST_F(RandomPicksTest, ActionVisitsElementsAppendedOnTheWay) {
  std::vector<int> list{1};
  std::vector<int> visited;
  ArrayExtensions::Action(list, [&](int v) {
    visited.push_back(v);
    // The callback grows the list being walked, which may move its storage. Visiting 1 appends 2,
    // then 3, then 4, where the growth stops.
    if (v < 4) list.push_back(v + 1);
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));

  int array[] = {1, 2, 3};
  ArrayExtensions::Action(std::span<int>(array), [](int& v) { v *= 10; });
  EXPECT_EQ(array[2], 30);
}

TEST(GameRandom, RangesHonourTheirBounds) {
  GameRandom::Seed(11);
  bool sawMin = false;
  for (int i = 0; i < 1000; ++i) {
    const int r = GameRandom::Range(2, 5);
    ASSERT_GE(r, 2);
    ASSERT_LT(r, 5);
    sawMin |= r == 2;
    const float v = GameRandom::Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
  EXPECT_TRUE(sawMin);
  // An empty range returns its bound.
  EXPECT_EQ(GameRandom::Range(7, 7), 7);
}

}  // namespace
}  // namespace game

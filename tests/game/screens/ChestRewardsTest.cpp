/*
 * Builds the nine chest rewards for different numbers of visits and lucky chances, then checks
 * their amounts, their kinds and the place of the best one. The layout decides the order of the
 * rewards, while a random generator picks amounts within fixed ranges, so the tests seed it first
 * and check ranges or places. The ball offered as the best reward comes from a callback, which
 * lets a test choose whether there is one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/GameRandom.h"
#include "game/screens/ChestRewards.h"

namespace game {
namespace {

using Type = ChestReward::RewardType;

// Gives the place of the first reward flagged as best, counted from 0, or -1 if none is flagged.
int BestIndex(const std::vector<ChestReward>& rewards) {
  const auto best = std::find_if(rewards.begin(), rewards.end(),
                                 [](const ChestReward& r) { return r.isBestReward; });
  return best == rewards.end() ? -1 : static_cast<int>(best - rewards.begin());
}

std::string Ball() { return "ball_gold"; }

TEST(ChestRewardsTest, FirstVisitGivesFAndEForFreeAndTheBallFifth) {
  // Amounts are drawn at random, so thirty seeds are tried and the checks name the bounds that
  // must hold for each of them.
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    GameRandom::Seed(seed);
    const std::vector<ChestReward> rewards = ChestRewards::Build(0, Ball, 0.05f);
    ASSERT_EQ(rewards.size(), 9u);
    EXPECT_EQ(rewards[0].type, Type::GEMS_MEDIUM);
    EXPECT_TRUE(rewards[0].currencyAmount == 50 || rewards[0].currencyAmount == 55);
    EXPECT_EQ(rewards[1].type, Type::GEMS_SMALL);
    EXPECT_GE(rewards[1].currencyAmount, 10);
    EXPECT_LE(rewards[1].currencyAmount, 35);
    EXPECT_GE(rewards[2].currencyAmount, 25);
    EXPECT_LE(rewards[2].currencyAmount, 45);
    EXPECT_EQ(rewards[2].currencyAmount % 5, 0);
    // Index 4 is the fifth place. This is asserted, as the checks after it read that same entry as
    // the ball.
    ASSERT_EQ(BestIndex(rewards), 4);
    EXPECT_EQ(rewards[4].type, Type::BALL);
    EXPECT_EQ(rewards[4].ballID, "ball_gold");
    EXPECT_EQ(rewards[4].currencyAmount, 0);
    EXPECT_EQ(std::count_if(rewards.begin(), rewards.end(),
                            [](const ChestReward& r) { return r.isBestReward; }),
              1);
  }
}

TEST(ChestRewardsTest, TheBestRewardsPlaceFollowsTheLayout) {
  struct Case {
    int visits;
    float luckyChance;
    int bestIndex;  // -1: any of the seven regular layouts
  };
  // A lucky chance of 1 does not change the first two visits, whose best places are fixed at 4 and
  // 5. From the third visit on it forces the lucky layout with place 2, and a chance of 0 leaves a
  // regular layout.
  const Case cases[] = {{0, 1, 4}, {1, 1, 5}, {2, 1, 2}, {7, 1, 2}, {2, 0, -1}};
  for (const Case& c : cases) {
    GameRandom::Seed(3);
    const int best = BestIndex(ChestRewards::Build(c.visits, Ball, c.luckyChance));
    if (c.bestIndex >= 0) {
      EXPECT_EQ(best, c.bestIndex) << "visits " << c.visits;
    } else {
      // Regular layouts need at least one video for the best reward.
      EXPECT_GE(best, 3) << "visits " << c.visits;
    }
  }
}

TEST(ChestRewardsTest, WithoutABallLeftTheBestRewardIsALargeHeapOfGems) {
  GameRandom::Seed(11);
  // With no ball to offer, the best place holds gems instead: 500 to 750 in steps of 50, and no
  // ball ID.
  const std::vector<ChestReward> rewards = ChestRewards::Build(0, [] { return std::string(); }, 0);
  const ChestReward& best = rewards[static_cast<size_t>(BestIndex(rewards))];
  EXPECT_EQ(best.type, Type::GEMS_LARGE);
  EXPECT_GE(best.currencyAmount, 500);
  EXPECT_LE(best.currencyAmount, 750);
  EXPECT_EQ(best.currencyAmount % 50, 0);
  EXPECT_TRUE(best.ballID.empty());
}

TEST(ChestRewardsTest, EveryLayoutUsesEachRewardOnce) {
  using Layout = ChestRewards::Layout;
  for (Layout layout : {Layout::First, Layout::Second, Layout::Lucky, Layout::L0, Layout::L1,
                        Layout::L2, Layout::L3, Layout::L4, Layout::L5, Layout::L6}) {
    std::string order = ChestRewards::Order(layout);
    // Sorting removes the order that differs between layouts. A letter that is missing or used
    // twice would still show up as a different string.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, "ABCDEFGHX");
  }
}

TEST(ChestRewardsTest, TextFormNamesTypeAmountFlagAndBall) {
  // The amount is left unset, so the text also shows that it starts at 0.
  ChestReward reward;
  reward.type = Type::BALL;
  reward.isBestReward = true;
  reward.ballID = "ball_gold";
  EXPECT_EQ(reward.ToString(), "Reward type BALL, currency amount: 0, best ? True, ballID: ball_gold");
}

}  // namespace
}  // namespace game

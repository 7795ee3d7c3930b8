/*
 * Builds the list of rewards for one chest room visit. Build draws eight gem amounts and one best
 * reward, then ChooseLayout picks an order string whose letters place them in the list. The draws
 * share GameRandom and follow a fixed sequence, so moving one changes what the same random stream
 * yields.
 */
#include "game/screens/ChestRewards.h"

#include <array>

#include "engine/math/GameRandom.h"

namespace game {
namespace {

// R(n): 0 … n − 1.
int R(int n) { return GameRandom::Range(0, n); }

ChestReward Gems(ChestReward::RewardType type, int amount) {
  ChestReward reward;
  reward.type = type;
  reward.currencyAmount = amount;
  return reward;
}

}  // namespace

const char* ChestReward::TypeName(RewardType type) {
  switch (type) {
    case RewardType::GEMS_SMALL:
      return "GEMS_SMALL";
    case RewardType::GEMS_MEDIUM:
      return "GEMS_MEDIUM";
    case RewardType::GEMS_LARGE:
      return "GEMS_LARGE";
    case RewardType::BALL:
      return "BALL";
  }
  return "GEMS_SMALL";
}

std::string ChestReward::ToString() const {
  return std::string("Reward type ") + TypeName(type) +
         ", currency amount: " + std::to_string(currencyAmount) +
         ", best ? " + (isBestReward ? "True" : "False") + ", ballID: " + ballID;
}

// Each string must hold A to H and X once each. The place of X is the number of chests it takes to
// reach the best reward: third in Lucky, ninth in L0 and L2.
const char* ChestRewards::Order(Layout layout) {
  switch (layout) {
    case Layout::First:
      return "FAEDXCHBG";
    case Layout::Second:
      return "BDGECXHAF";
    case Layout::Lucky:
      return "AFXBEHDGC";
    case Layout::L0:
      return "ADGBECHFX";
    case Layout::L1:
      return "EDBHAFGXC";
    case Layout::L2:
      return "CAHBFGDEX";
    case Layout::L3:
      return "ACFGDBXEH";
    case Layout::L4:
      return "FBCEAGXDH";
    case Layout::L5:
      return "DBHXGFCAE";
    case Layout::L6:
      return "DEACXHFBG";
  }
  return "FAEDXCHBG";
}

// The first two visits draw no random number here. Later, R(7) gives 0 to 6 and is added to L0, so
// L0 to L6 must stay consecutive in the enum; a 3 gives L3.
ChestRewards::Layout ChestRewards::ChooseLayout(int numTimesPlayed, float luckyChance) {
  if (numTimesPlayed <= 0) return Layout::First;
  if (numTimesPlayed == 1) return Layout::Second;
  if (GameRandom::Value() <= luckyChance) return Layout::Lucky;
  return static_cast<Layout>(static_cast<int>(Layout::L0) + R(7));
}

std::vector<ChestReward> ChestRewards::Build(int numTimesPlayed,
                                             const std::function<std::string()>& pickBall,
                                             float luckyChance) {
  using Type = ChestReward::RewardType;
  // A to H, drawn in this order.
  std::array<ChestReward, 8> amounts;
  // A and B range from 10 to 35 in steps of 5, C to E from 25 to 45.
  amounts[0] = Gems(Type::GEMS_SMALL, 10 + 5 * R(6));
  amounts[1] = Gems(Type::GEMS_SMALL, 10 + 5 * R(6));
  amounts[2] = Gems(Type::GEMS_SMALL, 25 + 5 * R(5));
  amounts[3] = Gems(Type::GEMS_SMALL, 25 + 5 * R(5));
  amounts[4] = Gems(Type::GEMS_SMALL, 25 + 5 * R(5));
  amounts[5] = Gems(Type::GEMS_MEDIUM, 50 + 5 * R(2));
  amounts[6] = Gems(Type::GEMS_MEDIUM, 60 + 5 * R(4));
  amounts[7] = Gems(Type::GEMS_MEDIUM, 80 + 5 * R(4));

  ChestReward best;
  best.isBestReward = true;
  // A missing function counts as no ball left.
  const std::string bestBall = pickBall ? pickBall() : std::string();
  if (!bestBall.empty()) {
    best.type = Type::BALL;
    best.ballID = bestBall;
  } else {
    best.type = Type::GEMS_LARGE;
    best.currencyAmount = 500 + 50 * R(6);
  }

  std::vector<ChestReward> rewards;
  // 'F' minus 'A' is 5, so a first visit, whose order starts with F, opens on 50 or 55 gems.
  for (const char* letter = Order(ChooseLayout(numTimesPlayed, luckyChance)); *letter; ++letter)
    rewards.push_back(*letter == 'X' ? best : amounts[static_cast<size_t>(*letter - 'A')]);
  return rewards;
}

}  // namespace game

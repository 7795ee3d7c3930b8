#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// What one chest of the chest room holds.
struct ChestReward {
  // Picks the chest's picture; amounts do not depend on it.
  enum class RewardType : int32_t { GEMS_SMALL = 0, GEMS_MEDIUM = 1, GEMS_LARGE = 2, BALL = 3 };

  RewardType type = RewardType::GEMS_SMALL;
  int currencyAmount = 0;
  bool isBestReward = false;
  std::string ballID;

  // "Reward type GEMS_SMALL, currency amount: 25, best ? False, ballID: "
  std::string ToString() const;
  static const char* TypeName(RewardType type);
};

// The nine rewards of one chest room visit, in the order they are revealed, whichever chest is
// tapped. The layout decides where the best reward falls and so how many keys (and videos) it
// costs: the first visits have fixed layouts, later ones one of seven, or rarely the lucky one.
class ChestRewards {
 public:
  static constexpr int CHEST_COUNT = 9;
  enum class Layout { First, Second, Lucky, L0, L1, L2, L3, L4, L5, L6 };

  // `pickBall` names the ball skin to win, or empty when none is left (then the best reward is
  // a heap of 500 to 750 gems). Draws the amounts, then the best reward, then the layout.
  static std::vector<ChestReward> Build(int numTimesPlayed,
                                        const std::function<std::string()>& pickBall,
                                        float luckyChance);
  static Layout ChooseLayout(int numTimesPlayed, float luckyChance);
  // The layout's nine entries: letters A to H for the gem amounts, X for the best reward.
  static const char* Order(Layout layout);
};

}  // namespace game

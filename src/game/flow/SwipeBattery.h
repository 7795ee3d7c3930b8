#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace game {

struct LevelTemplate;

// The plays a level must not fall to: one straight swipe across the whole screen, at many
// heights and several slopes, and every rope cut at once, each right after the level has
// settled. Swipes that would cut the same ropes and pop the same balloons are played once.
class SwipeBattery {
 public:
  // Game seconds a battery play may run after its cut.
  static constexpr float SETTLE_SECONDS = 12.f;

  struct Swipe {
    engine::Vector2 from;  // viewport points, left edge to right edge
    engine::Vector2 to;
  };

  static std::vector<Swipe> Swipes();
  // How the battery wins the level ("a straight swipe from (0, 0.42) to (1, 0.52)", "every
  // rope cut at once"), or nothing when it does not.
  static std::optional<std::string> FindWin(const LevelTemplate& level);
};

}  // namespace game

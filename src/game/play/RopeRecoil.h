#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace game {

// The snap of a rope end a cut has just made, drawn only: the line through the links contracts
// along itself toward its other end and eases back out, while the links stay where the physics
// puts them (pushing them would move what they hang on and change how a level plays).
class RopeRecoil {
 public:
  enum class End { First, Last };

  // The free end pulls back this far at the peak, and never by more than this share of the
  // piece, so a short stub keeps most of its length.
  static constexpr float PULL_LENGTH = 0.3f;
  static constexpr float MAX_PULL_SHARE = 0.4f;
  // The pull peaks this long after the cut and is gone by SETTLE_SECONDS.
  static constexpr float PEAK_SECONDS = 0.04f;
  static constexpr float SETTLE_SECONDS = 0.35f;

  // The share of the full pull `seconds` after the cut: 0 at the cut, 1 at the peak, falling
  // off smoothly after it and exactly 0 from SETTLE_SECONDS on.
  static float Share(float seconds);
  // Moves the first `count` points along the line they make so that the one at `end` comes
  // `share` of the full pull closer to the other end, which stays put; the points between
  // close up evenly. Every point stays on the line, so the shape neither kinks nor jumps.
  static void PullBack(std::vector<engine::Vector3>& points, size_t count, End end, float share);

  // A cut made a new free end at `end`: its snap starts over.
  void Snap(End end);
  void Advance(float seconds);
  // The line's first `count` points as the snaps in progress draw them.
  void Apply(std::vector<engine::Vector3>& points, size_t count) const;

 private:
  std::array<float, 2> elapsed_{SETTLE_SECONDS, SETTLE_SECONDS};
};

}  // namespace game

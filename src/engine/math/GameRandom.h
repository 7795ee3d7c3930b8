#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

namespace game {

// The one pseudo-random generator behind every random choice of the game. It starts from a
// device seed; tests and reproducible headless runs call Seed. Draws are computed from the raw
// 64-bit engine output so a seed gives the same sequence with every standard library.
class GameRandom {
 public:
  static void Seed(std::uint64_t seed);
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Uniform over the disc of radius 1.
  static engine::Vector2 InsideUnitCircle();
  // 64 uniformly random bits.
  static std::uint64_t Bits();
};

}  // namespace game

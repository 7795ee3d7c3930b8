/*
 * Derives every kind of draw from one shared 64-bit engine, with Below supplying the unbiased
 * integers behind Value and the integer Range.
 */
#include "engine/math/GameRandom.h"

#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace game {
namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

// Uniform in [0, bound) by rejection, so no value is favoured.
std::uint64_t Below(std::uint64_t bound) {
  // The largest usable multiple of bound: for bound 10, the top six draws are redrawn. bound must
  // not be 0.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t draw;
  do {
    draw = Engine()();
  } while (draw >= limit);
  return draw % bound;
}

// A float holds every integer up to 2^24 exactly.
constexpr std::uint64_t kValueSteps = std::uint64_t{1} << 24;

}  // namespace

void GameRandom::Seed(std::uint64_t seed) { Engine().seed(seed); }

float GameRandom::Value() {
  return static_cast<float>(Below(kValueSteps + 1)) / static_cast<float>(kValueSteps);
}

int GameRandom::Range(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps a span such as INT_MIN to INT_MAX from overflowing int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float GameRandom::Range(float min, float max) { return min + (max - min) * Value(); }

engine::Vector2 GameRandom::InsideUnitCircle() {
  const float angle = Range(0.f, 2.f * engine::Mathf::PI);
  // The square root evens out area: radius 0.5 encloses a quarter of the disc, and Value() = 0.25
  // yields it.
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::uint64_t GameRandom::Bits() { return Engine()(); }

}  // namespace game

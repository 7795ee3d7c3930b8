/*
 * Compares the easing functions with tabulated values and with properties that follow from their
 * formulas. The table drives one test row by row, while others walk the enum by its integer values
 * to check end points and names. Scan samples a whole curve to find its highest or lowest point,
 * which the Back and Elastic tests compare with known peaks. The last tests cover the unit of a
 * period given by the caller and the lookup from name to ease.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace engine::tween {
namespace {

struct EaseCase {
  Ease ease;
  float time;
  float duration;
  float expected;
  // One number serves two families: the overshoot s of the Back eases and the amplitude of the
  // Elastic ones. With s = 0, OutBack at 0.5 is 1 - 0.5^3 = 0.875.
  float amplitude = kDefaultOvershoot;
  float period = 0;
};

// Known values from the formulas of tween-semantics.md section 1 (derived by hand or numerically).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 1, 0.25f},
    {Ease::Linear, 1.5f, 3, 0.5f},
    {Ease::InSine, 0.5f, 1, 0.2928932f},
    {Ease::OutSine, 0.5f, 1, 0.7071068f},
    {Ease::InOutSine, 0.25f, 1, 0.1464466f},
    {Ease::InOutSine, 0.5f, 1, 0.5f},
    {Ease::InQuad, 0.5f, 1, 0.25f},
    {Ease::OutQuad, 0.5f, 1, 0.75f},
    {Ease::InOutQuad, 0.25f, 1, 0.125f},
    {Ease::InOutQuad, 0.75f, 1, 0.875f},
    {Ease::InOutQuad, 1.f, 2, 0.5f},
    {Ease::InCubic, 0.5f, 1, 0.125f},
    {Ease::OutCubic, 0.5f, 1, 0.875f},
    {Ease::InOutCubic, 0.25f, 1, 0.0625f},
    {Ease::InOutCubic, 0.75f, 1, 0.9375f},
    {Ease::InQuart, 0.5f, 1, 0.0625f},
    {Ease::OutQuart, 0.5f, 1, 0.9375f},
    {Ease::InOutQuart, 0.25f, 1, 0.03125f},
    {Ease::InOutQuart, 0.75f, 1, 0.96875f},
    {Ease::InQuint, 0.5f, 1, 0.03125f},
    {Ease::OutQuint, 0.5f, 1, 0.96875f},
    {Ease::InOutQuint, 0.25f, 1, 0.015625f},
    {Ease::InExpo, 0, 1, 0},
    {Ease::InExpo, 0.5f, 1, 0.03125f},
    {Ease::InExpo, 1e-6f, 1, 0.0009765f},  // Jumps from 0 to ~2^-10 just after the start.
    {Ease::OutExpo, 0.5f, 1, 0.96875f},
    {Ease::OutExpo, 1, 1, 1},
    {Ease::InOutExpo, 0.25f, 1, 0.015625f},
    {Ease::InOutExpo, 0, 1, 0},
    {Ease::InOutExpo, 1, 1, 1},
    {Ease::InCirc, 0.5f, 1, 0.1339746f},
    {Ease::OutCirc, 0.5f, 1, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 1, 0.0669873f},
    {Ease::InBack, 0.5f, 1, -0.0876975f},
    {Ease::OutBack, 0.5f, 1, 1.0876975f},
    {Ease::OutBack, 0.5f, 1, 0.875f, 0},  // s = 0: a plain cubic.
    {Ease::InOutBack, 0.5f, 1, 0.5f},
    {Ease::OutElastic, 0.1f, 1, 1.846140f},  // Default amplitude 1.70158, period 0.3 d.
    {Ease::OutElastic, 0.25f, 1, 0.700844f},
    {Ease::OutElastic, 0.5f, 1, 0.978366f},
    {Ease::OutElastic, 0.1f, 1, 1.25f, 1, 0.3f},
    {Ease::OutElastic, 0.25f, 1, 0.911612f, 1, 0.3f},
    {Ease::OutElastic, 0.5f, 1, 1.015625f, 1, 0.3f},
    {Ease::OutElastic, 0.2f, 2, 1.25f, 1, 0},  // Automatic period scales with the duration.
    {Ease::OutElastic, 0.05f, 0.5f, 0.504657f, 1, 2.3f},  // The game's "out-elastic (1, 2.3)".
    {Ease::OutElastic, 0.25f, 0.5f, 0.975759f, 1, 2.3f},
    {Ease::OutElastic, 0.49f, 0.5f, 0.999742f, 1, 2.3f},
    {Ease::OutElastic, 0.5f, 0.5f, 1, 1, 2.3f},
    {Ease::OutElastic, 0, 0.5f, 0, 1, 2.3f},
    {Ease::InElastic, 0.25f, 0.5f, 0.024241f, 1, 2.3f},
    {Ease::InElastic, 0.375f, 0.5f, 0.16657f, 1, 2.3f},
    {Ease::InElastic, 0.5f, 1, -0.052884f},
    {Ease::InElastic, 0.9f, 1, 0.34614f},
    {Ease::InOutElastic, 0.25f, 1, 0.025797f},
    {Ease::InOutElastic, 0.5f, 1, 0.5f},
    {Ease::InOutElastic, 0.75f, 1, 1.001858f},
    {Ease::OutElastic, 0.5f, 1, 1.015625f, 0.5f, 0},  // Amplitudes below 1 act as 1...
    {Ease::OutBounce, 1 / 2.75f, 1, 1},               // ...and bounce breakpoints touch 1.
    {Ease::OutBounce, 1.5f / 2.75f, 1, 0.75f},
    {Ease::OutBounce, 2 / 2.75f, 1, 1},
    {Ease::OutBounce, 2.25f / 2.75f, 1, 0.9375f},
    {Ease::OutBounce, 2.5f / 2.75f, 1, 1},
    {Ease::OutBounce, 2.625f / 2.75f, 1, 0.984375f},
    {Ease::OutBounce, 0.5f, 1, 0.765625f},
    {Ease::OutBounce, 1, 1, 1},
    {Ease::InBounce, 0.5f, 1, 0.234375f},
    {Ease::InOutBounce, 0.25f, 1, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 1, 0.8828125f},
    {Ease::Unset, 0.5f, 1, 0.75f},  // Unset evaluates as OutQuad.
    {Ease::InQuad, 0.5f, 0, 1},     // Zero duration: constant 1.
    {Ease::InQuad, 2, 1, 1},        // Time is clamped to the duration.
};

TEST(TweenEaseTest, KnownValues) {
  for (const EaseCase& c : kCases) {
    // The tolerance is absolute, so it is loose for tiny results such as the 0.0009765 of InExpo
    // just after the start. The streamed text identifies the failing row, which the loop alone
    // would not show.
    EXPECT_NEAR(Evaluate(c.ease, c.time, c.duration, c.amplitude, c.period), c.expected, 2e-5f)
        << EaseName(c.ease) << " at " << c.time << "/" << c.duration << " a=" << c.amplitude
        << " p=" << c.period;
  }
}

TEST(TweenEaseTest, EveryEaseRunsFromZeroToOne) {
  // The casts need the enumerators from Linear to InOutBounce to be contiguous; an ease added
  // after InOutBounce is not covered until this bound moves.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    // A duration other than 1 catches a formula that forgets to divide the time by the duration.
    EXPECT_NEAR(Evaluate(ease, 0, 0.7f), 0, 1e-3f) << EaseName(ease);
    EXPECT_NEAR(Evaluate(ease, 0.7f, 0.7f), 1, 1e-3f) << EaseName(ease);
  }
}

struct Extremum {
  float value;
  float at;
};

// Samples 20001 points, 0.00005 apart, on a tween of duration 1, so the returned position is both
// a time and a fraction. The comparison is strict, so the first of several equal extremes is kept.
Extremum Scan(Ease ease, float amplitude, bool findMax) {
  // The seed lies far outside the range of these curves, so the first sample replaces it.
  Extremum best{findMax ? -1e9f : 1e9f, 0};
  for (int i = 0; i <= 20000; ++i) {
    const float u = i / 20000.f;
    const float f = Evaluate(ease, u, 1, amplitude, 0);
    if (findMax ? f > best.value : f < best.value) best = {f, u};
  }
  return best;
}

// InBack is u^2((s + 1)u - s), lowest at u = 2s / (3(s + 1)). With s = 1.70158 that is 0.42, where
// the value is -0.1. OutBack is its mirror, 1 - InBack(1 - u), hence 1.1 at 0.58.
TEST(TweenEaseTest, BackOvershootsTenPercent) {
  const Extremum peak = Scan(Ease::OutBack, kDefaultOvershoot, true);
  EXPECT_NEAR(peak.value, 1.1f, 2e-4f);
  EXPECT_NEAR(peak.at, 0.58f, 2e-3f);
  const Extremum dip = Scan(Ease::InBack, kDefaultOvershoot, false);
  EXPECT_NEAR(dip.value, -0.1f, 2e-4f);
  EXPECT_NEAR(dip.at, 0.42f, 2e-3f);
}

TEST(TweenEaseTest, ElasticPeaksDependOnTheSharedAmplitude) {
  const Extremum byDefault = Scan(Ease::OutElastic, kDefaultOvershoot, true);
  EXPECT_NEAR(byDefault.value, 1.8673f, 1e-3f);
  EXPECT_NEAR(byDefault.at, 0.0897f, 1e-3f);
  const Extremum unit = Scan(Ease::OutElastic, 1, true);
  EXPECT_NEAR(unit.value, 1.3731f, 1e-3f);
  EXPECT_NEAR(unit.at, 0.1347f, 1e-3f);
  // InElastic mirrors OutElastic, so its dip is 1 - 1.3731 = -0.3731.
  EXPECT_NEAR(Scan(Ease::InElastic, 1, false).value, -0.3731f, 1e-3f);
}

TEST(TweenEaseTest, UserPeriodIsInSeconds) {
  // A 0.5 s period on a 1 s and a 2 s tween: the same oscillation length in seconds, so the
  // first zero crossing after the start sits at the same time.
  const float a = Evaluate(Ease::OutElastic, 0.125f, 1, 1, 0.5f);
  // If the period scaled with the duration it would be 1 s here, and the value would be about 0.54
  // instead of 1.
  const float b = Evaluate(Ease::OutElastic, 0.125f, 2, 1, 0.5f);
  // f - 1 = A 2^(-10u) sin((t - P/4) 2pi/P): at t = P/4 the sine is 0 in both cases.
  EXPECT_NEAR(a, 1, 1e-6f);
  EXPECT_NEAR(b, 1, 1e-6f);
}

TEST(TweenEaseTest, NamesRoundTrip) {
  // Starts at value 0 rather than at Linear, so any enumerator placed before Linear must have a
  // name that reads back too.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
  }
  // Lower case is accepted for a mixed-case name, and an unknown name gives an empty optional
  // rather than a fallback ease.
  EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
  EXPECT_FALSE(EaseFromName("Wobble").has_value());
}

}  // namespace
}  // namespace engine::tween

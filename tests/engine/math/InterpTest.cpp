/*
 * Runs a table of sine easing curves between 10 and 20 through one parameterized test. Each row
 * calls its curve with a time and compares the result, covering both ends, points between and, for
 * two of the curves, times outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Interp.h"

namespace game {
namespace {

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct InterpCase {
  std::string name;
  float (*curve)(float, float, float);
  float t;
  float expected;
};

class InterpCurves : public ::testing::TestWithParam<InterpCase> {};

TEST_P(InterpCurves, MapTFromTenToTwenty) {
  EXPECT_NEAR(GetParam().curve(10, 20, GetParam().t), GetParam().expected, 1e-4f);
}

// sqrt(0.5) is both sine and cosine of 45 degrees. The three values come to about 17.07, 12.93 and
// 11.46.
const float kHalfSine = 10 + 10 * std::sqrt(0.5f);
const float kHalfCosine = 10 + 10 * (1 - std::sqrt(0.5f));
const float kEaseQuarter = 10 + 10 * (0.5f - 0.5f * std::sqrt(0.5f));

INSTANTIATE_TEST_SUITE_P(
    Table, InterpCurves,
    ::testing::Values(InterpCase{"SineInStart", Interp::SineIn, 0, 10},
                      InterpCase{"SineInHalfIsAheadOfLinear", Interp::SineIn, 0.5f, kHalfSine},
                      InterpCase{"SineInEnd", Interp::SineIn, 1, 20},
                      InterpCase{"SineInClampsAbove", Interp::SineIn, 3, 20},
                      InterpCase{"SineOutStart", Interp::SineOut, 0, 10},
                      InterpCase{"SineOutHalfLagsLinear", Interp::SineOut, 0.5f, kHalfCosine},
                      InterpCase{"SineOutEnd", Interp::SineOut, 1, 20},
                      InterpCase{"SineOutClampsBelow", Interp::SineOut, -2, 10},
                      InterpCase{"SineInOutStart", Interp::SineInOut, 0, 10},
                      InterpCase{"SineInOutQuarter", Interp::SineInOut, 0.25f, kEaseQuarter},
                      InterpCase{"SineInOutHalf", Interp::SineInOut, 0.5f, 15},
                      InterpCase{"SineInOutEnd", Interp::SineInOut, 1, 20}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game

/*
 * Checks small math, colour, string and visibility helpers. Numeric results come from a table of
 * named computations run by one parameterized test; the rest have tests of their own with local
 * helper types. Those types show how little the templates ask of a caller's colour or curve. The
 * visibility test alone needs a World, with a camera and a renderer whose box it sets.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/math/MiscExtensions.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

// The computation is stored as a function and runs inside the test, so helpers of different
// signatures fit one table.
struct NumberCase {
  std::string name;
  std::function<float()> compute;
  float expected;
};

class MiscNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(MiscNumbers, GiveTheListedResult) {
  EXPECT_NEAR(GetParam().compute(), GetParam().expected, 1e-5f);
}

// The reversed range maps 2 of 0 to 10 onto 10 to 0, giving 8. For SmoothDamp, 0.5 is the share of
// the distance left after one unit of time: from 0 to 10 that gives 5 after one unit and 7.5 after
// two.
INSTANTIATE_TEST_SUITE_P(
    Table, MiscNumbers,
    ::testing::Values(
        NumberCase{"Map", [] { return MiscExtensions::Map(5, 0, 10, 100, 200); }, 150.f},
        NumberCase{"MapReversedRange", [] { return MiscExtensions::Map(2, 0, 10, 10, 0); }, 8.f},
        NumberCase{"Map01", [] { return MiscExtensions::Map01(0.25f, 10, 20); }, 12.5f},
        NumberCase{"Dampen", [] { return MiscExtensions::Dampen(3, 4); }, 1.5f},
        NumberCase{"SmoothDampHalfLife", [] { return MiscExtensions::SmoothDamp(0, 10, 0.5f, 1); },
                   5.f},
        NumberCase{"SmoothDampTwoHalfLives",
                   [] { return MiscExtensions::SmoothDamp(0, 10, 0.5f, 2); }, 7.5f},
        NumberCase{"DampLambda", [] { return MiscExtensions::DampLambda(0, 1, std::log(2.f), 1); },
                   0.5f},
        NumberCase{
            "DampLambdaVector",
            [] {
              // With a rate of ln 4 a quarter of the distance is left after one unit of time: 6 -
              // (6 - 2) / 4 = 5.
              return MiscExtensions::DampLambda(Vector2{0, 2}, Vector2{4, 6}, std::log(4.f), 1).y;
            },
            5.f},
        NumberCase{"LightnessWhite", [] { return MiscExtensions::GetLightness(Color::white()); },
                   1.f},
        NumberCase{"LightnessGreen",
                   [] {
                     // The alpha of 0.3 must not affect the result, which is the green weight
                     // alone.
                     return MiscExtensions::GetLightness(Color{0, 1, 0, 0.3f});
                   },
                   0.7152f},
        NumberCase{"IntegrateLine",
                   [] {
                     return static_cast<float>(
                         MiscExtensions::Integrate([](double x) { return x; }, 0, 1, 4));
                   },
                   0.5f},
        NumberCase{"IntegrateSquareIsTrapezoid",
                   [] {
                     // Two steps of 0.5 give 0.5 * (0 / 2 + 0.25 + 1 / 2) = 0.375, while the true
                     // integral is 1/3; the row pins the method, not just the answer.
                     return static_cast<float>(
                         MiscExtensions::Integrate([](double x) { return x * x; }, 0, 1, 2));
                   },
                   0.375f}),
    [](const auto& info) { return info.param.name; });

TEST(MiscExtensions, ApproxToleratesRoundingOnly) {
  EXPECT_TRUE(MiscExtensions::Approx(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(MiscExtensions::Approx(1.f, 1.001f));
}

TEST(MiscExtensions, ColourSettersKeepTheOtherChannels) {
  const Color c{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(MiscExtensions::SetAlpha(c, 0.9f), (Color{0.1f, 0.2f, 0.3f, 0.9f}));
  EXPECT_EQ(MiscExtensions::SetRGB(c, 1, 0.5f, 0), (Color{1, 0.5f, 0, 0.4f}));
  // The alpha of 1 in the second colour is ignored; the first colour's 0.4 stays.
  EXPECT_EQ(MiscExtensions::SetRGB(c, Color{0.7f, 0.8f, 0.9f, 1}), (Color{0.7f, 0.8f, 0.9f, 0.4f}));
}

TEST(MiscExtensions, ContainsHonoursTheComparisonAndMissingSource) {
  // nullopt means there is no source string at all; the answer is false, not an error.
  EXPECT_FALSE(MiscExtensions::Contains(std::nullopt, "", StringComparison::Ordinal));
  EXPECT_TRUE(MiscExtensions::Contains("Ball_Red", "", StringComparison::Ordinal));
  EXPECT_TRUE(MiscExtensions::Contains("Ball_Red", "l_R", StringComparison::Ordinal));
  EXPECT_FALSE(MiscExtensions::Contains("Ball_Red", "ball", StringComparison::Ordinal));
  EXPECT_TRUE(MiscExtensions::Contains("Ball_Red", "bALL", StringComparison::OrdinalIgnoreCase));
}

// A plain struct with 8-bit r, g, b and a is enough for the helpers; the equality is there for
// EXPECT_EQ.
struct Rgba8 {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba8&) const = default;
};

TEST(MiscExtensions, EightBitColoursClampEachChannelAndKeepAlpha) {
  const Rgba8 c{10, 128, 250, 77};
  EXPECT_EQ(MiscExtensions::SetAlpha(c, 200), (Rgba8{10, 128, 250, 200}));
  // 250 + 10 = 260 is held at 255 instead of wrapping round to 4.
  EXPECT_EQ(MiscExtensions::AddNoAlpha(c, 10), (Rgba8{20, 138, 255, 77}));
  EXPECT_EQ(MiscExtensions::SubtractNoAlpha(c, 20), (Rgba8{0, 108, 230, 77}));
  // Subtracting INT_MIN overflows a 32-bit int, so the sum has to be done without that overflow to
  // end at 255.
  EXPECT_EQ(MiscExtensions::SubtractNoAlpha(c, INT_MIN), (Rgba8{255, 255, 255, 77}));
}

struct Ramp {
  float Evaluate(float t) const { return 2 * t; }
};

TEST(MiscExtensions, IntegrateCurveUsesTheCurveValues) {
  // The integral of 2t from 1 to 3 is 9 - 1 = 8, and trapezoids are exact on a straight line.
  EXPECT_NEAR(MiscExtensions::IntegrateCurve(Ramp{}, 1, 3, 8), 8.0, 1e-9);
}

// Reports whatever box the test sets; Draw stays empty because nothing is drawn here.
class BoxRenderer : public engine::Renderer {
 public:
  engine::Bounds box;
  engine::Bounds bounds() const override { return box; }
  void Draw(engine::DrawContext&, int) override {}
};

TEST(MiscExtensions, IsVisibleFromTestsTheBoxAgainstTheViewFrustum) {
  engine::World world;
  auto* camera = world.CreateGameObject("camera")->AddComponent<engine::Camera>();
  auto* renderer = world.CreateGameObject("thing")->AddComponent<BoxRenderer>();
  struct Case {
    engine::Vector3 center;
    bool visible;
  };
  // The second box is behind the camera and the third far to its side. The last two bracket the
  // edge of the view at depth 10: a centre at x = 3.5 still counts as visible, one at 4.5 does
  // not.
  for (const Case& c : {Case{{0, 0, 10}, true}, Case{{0, 0, -10}, false}, Case{{40, 0, 10}, false},
                        Case{{3.5f, 0, 10}, true}, Case{{4.5f, 0, 10}, false}}) {
    renderer->box = {c.center, {1, 1, 1}};
    EXPECT_EQ(MiscExtensions::IsVisibleFrom(*renderer, *camera), c.visible)
        << c.center.x << "," << c.center.z;
  }
}

}  // namespace
}  // namespace game

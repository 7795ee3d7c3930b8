/*
 * Checks two static rules of the lucky box, the percent number and the full test, on plain values
 * without a scene.
 */
#include <gtest/gtest.h>

#include "game/screens/LuckyBox.h"

namespace game {
namespace {

TEST(LuckyBoxRulesTest, PercentTextIsWholePercentsCappedAtOneHundred) {
  struct Case {
    float chance;
    int percent;
  };
  // 0.999 must give 99, not a rounded 100, and -0.1 must give 0.
  const Case cases[] = {{0.5f, 50}, {0.75f, 75}, {0.999f, 99}, {1.f, 100}, {1.01f, 100}, {-0.1f, 0}};
  for (const Case& c : cases) EXPECT_EQ(LuckyBox::PercentOf(c.chance), c.percent) << c.chance;
}

TEST(LuckyBoxRulesTest, FullMeansOneOrMoreWithinTolerance) {
  EXPECT_TRUE(LuckyBox::IsFull(1.f));
  EXPECT_TRUE(LuckyBox::IsFull(0.5f + 0.25f + 0.25f));
  EXPECT_TRUE(LuckyBox::IsFull(1.01f));
  EXPECT_FALSE(LuckyBox::IsFull(0.99f));
}

}  // namespace
}  // namespace game

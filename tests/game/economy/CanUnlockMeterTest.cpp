/*
 * Tests the arithmetic of the meter that fills with wins until a can unlocks: the step per win,
 * the progress saved, the percent shown and the ticks while it counts up. Progress is a fraction
 * with 1 as full.
 */
#include <gtest/gtest.h>

#include "game/economy/CanUnlockMeter.h"

namespace game {
namespace {

constexpr float CRITICAL = 0.9f;

TEST(CanUnlockMeter, BelowCriticalMassTheRandomStepFillsPartWay) {
  // Even the largest step gives only 0.95, so a win from 0.87 cannot fill the meter.
  for (float step : {0.05f, 0.065f, 0.08f}) {
    SCOPED_TRACE(step);
    EXPECT_FALSE(CanUnlockMeter::IsAtCriticalMass(0.87f, CRITICAL));
    const float added = CanUnlockMeter::StepAfterWin(0.87f, step, CRITICAL);
    EXPECT_FLOAT_EQ(added, step);
    EXPECT_FALSE(CanUnlockMeter::IsFull(0.87f + added));
    EXPECT_FLOAT_EQ(CanUnlockMeter::SavedProgress(0.87f, added), 0.87f + step);
  }
}

TEST(CanUnlockMeter, AtCriticalMassTheWinCompletesTheCan) {
  const float added = CanUnlockMeter::StepAfterWin(0.91f, 0.05f, CRITICAL);
  // The step passed in is ignored here. The meter is driven to 1.1, clearly past full, and the
  // saved progress starts again at 0.
  EXPECT_FLOAT_EQ(added, 1.1f - 0.91f);
  EXPECT_TRUE(CanUnlockMeter::IsFull(0.91f + added));
  EXPECT_FLOAT_EQ(CanUnlockMeter::SavedProgress(0.91f, added), 0);
}

TEST(CanUnlockMeter, CriticalMassIsComparedInWholePercent) {
  struct Case {
    float progress;
    bool critical;
  };
  // 0.894 rounds to 89 percent and 0.896 to 90, so the second is critical although it is below
  // 0.9.
  for (Case c : {Case{0.894f, false}, Case{0.896f, true}, Case{0.9f, true}, Case{0.99f, true},
                 Case{0.0f, false}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(CanUnlockMeter::IsAtCriticalMass(c.progress, CRITICAL), c.critical);
  }
}

TEST(CanUnlockMeter, FullWithinFloatTolerance) {
  EXPECT_TRUE(CanUnlockMeter::IsFull(0.99999994f));
  EXPECT_TRUE(CanUnlockMeter::IsFull(1.2f));
  EXPECT_FALSE(CanUnlockMeter::IsFull(0.99f));
}

TEST(CanUnlockMeter, PercentsRoundAtRestAndCountDownwardWhileFilling) {
  EXPECT_EQ(CanUnlockMeter::RoundedPercent(0.876f), 88);
  EXPECT_EQ(CanUnlockMeter::CountingPercent(0.876f), 87);
  // 0.29f is stored slightly below 0.29, so truncating its exact product with 100 would give 28.
  EXPECT_EQ(CanUnlockMeter::CountingPercent(0.29f), 29);
  EXPECT_EQ(CanUnlockMeter::PercentText(87), "87%");
}

TEST(CanUnlockMeter, OneTickPerPercentAndAtMostOnePerUpdate) {
  CanUnlockMeter::Ticks smooth(0.5f);
  int ticks = 0;
  // Twenty steps of 0.0025 run from 50 to 55 percent, hence five ticks.
  for (int i = 1; i <= 20; ++i) ticks += smooth.Advance(0.5f + 0.0025f * static_cast<float>(i));
  EXPECT_EQ(ticks, 5);

  CanUnlockMeter::Ticks jumpy(0);
  // A jump to 5 percent is worth five ticks, paid out one per call, so the sixth call finds none
  // left.
  EXPECT_TRUE(jumpy.Advance(0.05f));
  EXPECT_TRUE(jumpy.Advance(0.05f));
  EXPECT_TRUE(jumpy.Advance(0.05f));
  EXPECT_TRUE(jumpy.Advance(0.05f));
  EXPECT_TRUE(jumpy.Advance(0.05f));
  EXPECT_FALSE(jumpy.Advance(0.05f));
}

}  // namespace
}  // namespace game

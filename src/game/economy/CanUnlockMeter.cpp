/*
 * Works out the meter's step, saved value and shown percent from plain floats, and paces the ticks
 * of a running fill.
 */
#include "game/economy/CanUnlockMeter.h"

#include <cmath>

namespace game {
namespace {

constexpr float TOLERANCE = 1e-5f;

bool AtLeast(float value, float bound) {
  return value > bound || std::fabs(value - bound) <= TOLERANCE;
}

}  // namespace

bool CanUnlockMeter::IsAtCriticalMass(float progress, float criticalMass) {
  return RoundedPercent(progress) >= RoundedPercent(criticalMass);
}

// At progress 0.75 and critical mass 0.7 the step is 0.35; the total of 1.1 makes SavedProgress
// return 0.
float CanUnlockMeter::StepAfterWin(float progress, float randomStep, float criticalMass) {
  return IsAtCriticalMass(progress, criticalMass) ? COMPLETING_TOTAL - progress : randomStep;
}

float CanUnlockMeter::SavedProgress(float progress, float step) {
  const float sum = progress + step;
  return sum >= 1 ? 0 : sum;
}

bool CanUnlockMeter::IsFull(float end) { return AtLeast(end, 1); }

int CanUnlockMeter::RoundedPercent(float progress) {
  return static_cast<int>(std::nearbyint(progress * 100.f));
}

int CanUnlockMeter::CountingPercent(float progress) {
  // The tolerance keeps 0.29 from reading as 28 through its float error.
  return static_cast<int>(std::floor(progress * 100.f + TOLERANCE * 100.f));
}

std::string CanUnlockMeter::PercentText(int percent) { return std::to_string(percent) + "%"; }

bool CanUnlockMeter::Ticks::Advance(float value) {
  accumulated_ += value - previous_;
  previous_ = value;
  if (!AtLeast(accumulated_, TICK)) return false;
  // Only one tick is taken off, and the rest waits for later updates: a jump of 0.03 ticks on this
  // call and on the next two, even if the value stands still.
  accumulated_ -= TICK;
  return true;
}

}  // namespace game

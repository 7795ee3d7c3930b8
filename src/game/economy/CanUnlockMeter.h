#pragma once
#include <string>

namespace game {

// The arithmetic of the can-unlock meter shown after a win. Progress runs from 0 to 1; whole
// percent are rounded to the nearest integer, halves to the even neighbour.
class CanUnlockMeter {
 public:
  // The step of a win once the saved progress has reached the critical mass: enough to overfill
  // the meter, so the can is always revealed.
  static constexpr float COMPLETING_TOTAL = 1.1f;
  // One tick of the filling sound per percent.
  static constexpr float TICK = 0.01f;

  // The saved progress has reached the critical mass, so the next win completes the can.
  static bool IsAtCriticalMass(float progress, float criticalMass);
  // What this win adds: `randomStep`, or whatever completes the can at critical mass.
  static float StepAfterWin(float progress, float randomStep, float criticalMass);
  // What is saved once the step is added: back to 0 when the can is completed.
  static float SavedProgress(float progress, float step);
  // The meter is full at the end of a fill of `end` (1 within float tolerance, or more).
  static bool IsFull(float end);

  static int RoundedPercent(float progress);
  // Counting up shows the percent reached so far, rounded down.
  static int CountingPercent(float progress);
  // "87%".
  static std::string PercentText(int percent);

  // Counts the filling sound's ticks while the fill runs: at most one tick per update.
  class Ticks {
   public:
    explicit Ticks(float start) : previous_(start) {}
    // True when this update plays a tick.
    bool Advance(float value);

   private:
    float previous_;
    float accumulated_ = 0;
  };
};

}  // namespace game

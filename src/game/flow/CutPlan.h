#pragma once
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace game {

class LevelRun;
struct LevelTemplate;

// A way to play a level as timed touches, each game seconds after the level settled: cut a
// rope or pop a balloon, named by its place among the level's cuttable ropes (or its balloons)
// once it has settled.
struct CutPlan {
  enum class Kind { Cut, Pop };
  struct Step {
    float at = 0;
    Kind kind = Kind::Cut;
    int index = 0;
  };
  std::vector<Step> steps;

  std::string Describe() const;
};

// What a plan must do: win, or win and take the level's key on the way.
enum class PlanGoal { Win, WinWithKey };

// What a plan can touch in a settled level. Searches number them as one list, the ropes first,
// then the balloons.
struct PlanTargets {
  int ropes = 0;
  int balloons = 0;

  int count() const { return ropes + balloons; }
  CutPlan::Step StepAt(int target, float at) const;
};

// Plays plans through the real simulation and the game's input, headless: each step is a short
// swipe across only what it touches, so a plan that wins here wins the same way as a solution.
class CutPlanPlayer {
 public:
  // Game seconds a plan may run after its last step.
  static constexpr float SETTLE_SECONDS = 12.f;
  // How far from a rope's middle link, or a balloon's centre, the recorded swipe starts and ends.
  static constexpr float SWIPE_HALF_LENGTH = 0.3f;
  static constexpr float SWIPE_SECONDS = 0.1f;

  // What a plan can name in the level; nothing when it cannot be built.
  static PlanTargets CountTargets(const LevelTemplate& level);
  static bool Wins(const LevelTemplate& level, const CutPlan& plan, PlanGoal goal = PlanGoal::Win);
  // The plan as the swipes of the level's solution, at the real times the bot will play them.
  // False (with the reason) when a step cannot be swiped alone, the plan does not reach its goal,
  // or the swipes, rounded as an author writes them, no longer do.
  static bool ToSolution(const LevelTemplate& level, const CutPlan& plan,
                         std::vector<engine::InputAction>& solution, std::string& problem,
                         PlanGoal goal = PlanGoal::Win);
  static bool Reached(const LevelRun& run, PlanGoal goal);
};

}  // namespace game

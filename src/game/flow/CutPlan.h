#pragma once
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace game {

class LevelRun;
struct LevelTemplate;

// A way to play a level as timed cuts: which ropes (by their place among the level's cuttable
// ropes once it has settled), in which order, how many game seconds after the level settled.
struct CutPlan {
  struct Cut {
    float at = 0;
    int rope = 0;
  };
  std::vector<Cut> cuts;

  std::string Describe() const;
};

// What a plan must do: win, or win and take the level's key on the way.
enum class PlanGoal { Win, WinWithKey };

// Plays plans through the real simulation, headless.
class CutPlanPlayer {
 public:
  // Game seconds a plan may run after its last cut.
  static constexpr float SETTLE_SECONDS = 12.f;
  // How far from a rope's middle link the recorded swipe starts and ends.
  static constexpr float SWIPE_HALF_LENGTH = 0.3f;
  static constexpr float SWIPE_SECONDS = 0.1f;

  // The number of ropes a plan can name in the level; -1 when it cannot be built.
  static int CountRopes(const LevelTemplate& level);
  static bool Wins(const LevelTemplate& level, const CutPlan& plan, PlanGoal goal = PlanGoal::Win);
  // The plan as swipes for the level's solution: each a short swipe across only its rope, at
  // the real time the bot will play it. False (with the reason) when a rope cannot be crossed
  // alone or the swipes do not win the level the way the cuts did.
  static bool ToSolution(const LevelTemplate& level, const CutPlan& plan,
                         std::vector<engine::InputAction>& solution, std::string& problem,
                         PlanGoal goal = PlanGoal::Win);
  static bool Reached(const LevelRun& run, PlanGoal goal);
};

}  // namespace game

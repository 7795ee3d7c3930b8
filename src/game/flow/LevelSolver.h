#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "game/flow/CutPlan.h"

namespace game {

struct LevelTemplate;

// Searches cut plans through the real simulation: one cut, then two, then three, every order of
// the level's ropes, the later cuts at a grid of gaps after the one before. Of the winning plans
// with the fewest cuts it keeps the one whose last cut has the widest window of winning times,
// timed in the middle of that window.
class LevelSolver {
 public:
  static constexpr int MAX_CUTS = 3;
  static constexpr float FIRST_CUT_AT = 0.2f;

  struct Found {
    CutPlan plan;
    float window = 0;  // seconds the last cut may move and still win
  };

  // The gaps between cuts tried for a plan of `cuts` cuts.
  static std::vector<float> Gaps(int cuts);
  static std::optional<Found> Solve(const LevelTemplate& level, int maxCuts = MAX_CUTS,
                                    PlanGoal goal = PlanGoal::Win);
  // Writes the swipes into the level file as its solution (or, for a plan that takes the key,
  // its key solution); false with the reason when it cannot.
  static bool WriteSolution(const std::string& levelFile,
                            const std::vector<engine::InputAction>& solution, std::string& error,
                            PlanGoal goal = PlanGoal::Win);
  // Solves the level with this id from the list and prints the plan; with `write`, records it.
  static int Run(const std::string& listAsset, int id, bool write, PlanGoal goal = PlanGoal::Win);
};

}  // namespace game

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "game/flow/CutPlan.h"

namespace game {

struct LevelTemplate;

// Searches plans through the real simulation: one step, then two, then three, every order of the
// level's ropes to cut and balloons to pop. A lone step is tried at a grid of times; in longer
// plans the first step comes at FIRST_STEP_AT and the later ones at a grid of gaps after the one
// before. Of the winning plans with the fewest steps it keeps the one whose last step has the
// widest window of winning times, timed in the middle of that window. Each order is searched in
// a worker process of its own.
class LevelSolver {
 public:
  static constexpr int MAX_STEPS = 3;
  static constexpr float FIRST_STEP_AT = 0.2f;

  struct Found {
    CutPlan plan;
    float window = 0;  // seconds the last step may move and still win
  };

  // The gaps between steps tried for a plan of `steps` steps; for one step, its times.
  static std::vector<float> Gaps(int steps);
  // The plan whose steps are `targets` (numbered as PlanTargets does) in order, the first at
  // FIRST_STEP_AT and each later one `gaps` after the one before.
  static CutPlan MakePlan(const PlanTargets& targets, const std::vector<int>& order,
                          const std::vector<float>& gaps);
  // Orders the recording tries, best first, before it gives up.
  static constexpr size_t MAX_RECORD_TRIES = 8;

  // The best plan of each order that wins, for the fewest steps any plan needs; the widest
  // window first.
  static std::vector<Found> Ranked(const LevelTemplate& level, int workers,
                                   int maxSteps = MAX_STEPS, PlanGoal goal = PlanGoal::Win);
  static std::optional<Found> Solve(const LevelTemplate& level, int workers,
                                    int maxSteps = MAX_STEPS, PlanGoal goal = PlanGoal::Win);
  // Writes the swipes into the level file as its solution (or, for a plan that takes the key,
  // its key solution); false with the reason when it cannot.
  static bool WriteSolution(const std::string& levelFile,
                            const std::vector<engine::InputAction>& solution, std::string& error,
                            PlanGoal goal = PlanGoal::Win);
  // Solves the level with this id from the list and prints the plan; with `write`, records it.
  static int Run(const std::string& listAsset, int id, bool write, PlanGoal goal = PlanGoal::Win);
};

}  // namespace game

/*
 * Searches for cuts and pops that win a level and can record them as swipes. Ranked goes through
 * plans by rising number of steps and gives one job per order of targets to the worker processes;
 * SearchOrder tries the timings of that order, and its best result travels back as text. Run then
 * turns the ranked plans into swipes one by one until one can be recorded, and on request
 * WriteSolution puts it into the level's file. LevelMeasure shares the plan building through
 * MakePlan and Solve.
 */
#include "game/flow/LevelSolver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/UsableCpus.h"
#include "engine/platform/WorkerProcesses.h"
#include "game/flow/LevelJsonWriter.h"
#include "game/flow/SwipeBattery.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {
// Calls `visit` with every ordered choice of `count` distinct targets out of `targets`.
template <class Visit>
void ForEachOrder(int targets, int count, std::vector<int>& chosen, Visit visit) {
  // `chosen` is one scratch list for the whole recursion, so a visitor that wants to keep an order
  // has to copy it. Three targets taken two at a time come as 01, 02, 10, 12, 20, 21; Ranked
  // relies on this fixed sequence to break ties.
  if (static_cast<int>(chosen.size()) == count) {
    visit(chosen);
    return;
  }
  for (int t = 0; t < targets; ++t) {
    if (std::find(chosen.begin(), chosen.end(), t) != chosen.end()) continue;
    chosen.push_back(t);
    ForEachOrder(targets, count, chosen, visit);
    chosen.pop_back();
  }
}

// Calls `visit` with every choice of `count` gaps from the grid.
template <class Visit>
void ForEachGaps(const std::vector<float>& grid, int count, std::vector<float>& gaps, Visit visit) {
  // Unlike targets, gaps may repeat, so the number of visits is the grid size to the power of
  // `count`. A count of 0 visits once with an empty list, which plans of two steps depend on.
  if (static_cast<int>(gaps.size()) == count) {
    visit(gaps);
    return;
  }
  for (float g : grid) {
    gaps.push_back(g);
    ForEachGaps(grid, count, gaps, visit);
    gaps.pop_back();
  }
}

// The best plan of one order of targets: the times of its steps and the window of its last.
struct OrderResult {
  std::vector<float> times;
  float window = 0;
};

std::vector<float> TimesOf(const CutPlan& plan) {
  std::vector<float> times;
  for (const CutPlan::Step& step : plan.steps) times.push_back(step.at);
  return times;
}

// Sweeps the last step over the grid in order, so each run of wins is one window, and keeps the
// middle of the widest run found so far in `best`.
template <class PlanFor>
void SweepLastStep(const LevelTemplate& level, PlanGoal goal, const std::vector<float>& grid,
                   PlanFor planFor, std::optional<OrderResult>& best) {
  // The grid must be evenly spaced, as its first interval stands for all the others. A run of
  // three wins on the 0.1 grid counts as a window of 0.3 s, and a single win as 0.1 s.
  const float step = grid.size() > 1 ? grid[1] - grid[0] : 0;
  size_t runStart = 0, runLength = 0;
  // Ends the current run of wins. A run of 5 starting at index 4 is represented by index 6, which
  // is 0.8 s on the 0.1 grid, leaving two winning neighbours on either side. The comparison is
  // strict, so of equally wide windows the one found first stays. `best` carries over between
  // sweeps, so a later choice of earlier gaps has to beat it.
  auto close = [&] {
    const float window = static_cast<float>(runLength) * step;
    if (runLength > 0 && (!best || window > best->window))
      best = OrderResult{TimesOf(planFor(grid[runStart + runLength / 2])), window};
    runLength = 0;
  };
  for (size_t i = 0; i < grid.size(); ++i) {
    if (!CutPlanPlayer::Wins(level, planFor(grid[i]), goal)) {
      close();
      continue;
    }
    if (runLength == 0) runStart = i;
    ++runLength;
  }
  // A run that is still winning at the last grid value has met no loss to close it, so it is
  // closed here.
  close();
}

// Needs at least one step. Two steps take one sweep of 29 plays; three steps take 10 sweeps of 10
// plays, one for each value of the first gap.
std::optional<OrderResult> SearchOrder(const LevelTemplate& level, const PlanTargets& targets,
                                       const std::vector<int>& order, PlanGoal goal) {
  const int steps = static_cast<int>(order.size());
  const std::vector<float> grid = LevelSolver::Gaps(steps);
  std::optional<OrderResult> best;
  if (steps == 1) {
    // A lone step is timed too (a carrier passing, a swing): its grid counts from the start.
    SweepLastStep(
        level, goal, grid, [&](float at) { return CutPlan{{targets.StepAt(order[0], at)}}; }, best);
    return best;
  }
  // Holds the gaps before the last one. The last gap is left to the sweep, because its run of wins
  // is what defines the window.
  std::vector<float> earlier;
  ForEachGaps(grid, steps - 2, earlier, [&](const std::vector<float>& fixed) {
    SweepLastStep(
        level, goal, grid,
        [&](float last) {
          std::vector<float> gaps = fixed;
          gaps.push_back(last);
          return LevelSolver::MakePlan(targets, order, gaps);
        },
        best);
  });
  return best;
}

// A worker's answer: "" when the order never wins, else the window and the step times.
std::string ToText(const std::optional<OrderResult>& result) {
  if (!result) return "";
  nlohmann::json j = {{"window", result->window}, {"times", result->times}};
  return j.dump();
}

std::optional<OrderResult> FromText(const std::optional<std::string>& text) {
  // No answer, an empty answer and text that does not parse are treated alike, as an order without
  // a win, so a failed job drops its order without stopping the search.
  if (!text || text->empty()) return std::nullopt;
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  return OrderResult{j.value("times", std::vector<float>{}), j.value("window", 0.f)};
}

// Rebuilds a plan from absolute step times, where MakePlan starts from gaps. The order is not part
// of a worker's answer: the job's index identifies it.
CutPlan PlanAt(const PlanTargets& targets, const std::vector<int>& order,
               const std::vector<float>& times) {
  CutPlan plan;
  for (size_t i = 0; i < order.size() && i < times.size(); ++i)
    plan.steps.push_back(targets.StepAt(order[i], times[i]));
  return plan;
}
}  // namespace

std::vector<float> LevelSolver::Gaps(int steps) {
  // Fewer, coarser gaps for longer plans keep the search to minutes.
  const float step = steps <= 2 ? 0.1f : 0.3f;
  std::vector<float> gaps;
  // The small tolerance keeps 3.0 in the grid when repeated float additions land slightly above
  // it. The 0.1 step gives 29 values from 0.2 to 3.0, the 0.3 step 10 values from 0.2 to 2.9.
  for (float g = 0.2f; g <= 3.0f + 1e-4f; g += step) gaps.push_back(g);
  return gaps;
}

// Expects at least one gap fewer than there are targets in the order. Gaps of 0.5 and 0.3 put
// three steps at FIRST_STEP_AT, 0.5 s after it and 0.8 s after it.
CutPlan LevelSolver::MakePlan(const PlanTargets& targets, const std::vector<int>& order,
                              const std::vector<float>& gaps) {
  CutPlan plan;
  float at = FIRST_STEP_AT;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) at += gaps[i - 1];
    plan.steps.push_back(targets.StepAt(order[i], at));
  }
  return plan;
}

std::vector<LevelSolver::Found> LevelSolver::Ranked(const LevelTemplate& level, int workers,
                                                    int maxSteps, PlanGoal goal) {
  const PlanTargets targets = CutPlanPlayer::CountTargets(level);
  // Stops at the first number of steps that has a winner, so the plans returned are equally long
  // and none shorter was found. The limit also respects the number of targets, because an order
  // uses a target once.
  for (int steps = 1; steps <= std::min(maxSteps, targets.count()); ++steps) {
    std::vector<std::vector<int>> orders;
    std::vector<int> chosen;
    ForEachOrder(targets.count(), steps, chosen,
                 [&](const std::vector<int>& order) { orders.push_back(order); });
    // Answers are matched to orders by index, so `orders` must not change between the jobs and the
    // loop that reads them.
    const std::vector<std::optional<std::string>> answers =
        engine::RunInWorkers(static_cast<int>(orders.size()), workers, [&](int job) {
          return ToText(SearchOrder(level, targets, orders[static_cast<size_t>(job)], goal));
        });
    std::vector<Found> found;
    for (size_t i = 0; i < orders.size(); ++i)
      if (std::optional<OrderResult> result = FromText(answers[i]))
        found.push_back({PlanAt(targets, orders[i], result->times), result->window});
    // Stable, so of equal windows the order listed first leads and the same level always gives
    // the same plan.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.window > b.window; });
    if (!found.empty()) return found;
  }
  return {};
}

std::optional<LevelSolver::Found> LevelSolver::Solve(const LevelTemplate& level, int workers,
                                                     int maxSteps, PlanGoal goal) {
  std::vector<Found> ranked = Ranked(level, workers, maxSteps, goal);
  if (ranked.empty()) return std::nullopt;
  return ranked.front();
}

bool LevelSolver::WriteSolution(const std::string& levelFile,
                                const std::vector<engine::InputAction>& solution,
                                std::string& error, PlanGoal goal) {
  // Parsing without exceptions turns a missing or malformed file into a discarded value, which the
  // check below reports.
  std::ifstream in(levelFile);
  nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, false);
  if (level.is_discarded() || !level.is_object()) {
    error = levelFile + " is not a JSON object";
    return false;
  }
  nlohmann::ordered_json recorded = nlohmann::ordered_json::array();
  for (const engine::InputAction& action : solution)
    recorded.push_back(nlohmann::ordered_json::parse(action.ToJson().dump()));
  for (auto& component : level["components"])
    if (component.value("type", "") == "Level") {
      // Replaces the recorded plan of this goal and leaves the other goal's plan alone. Only the
      // first Level component is written to.
      component[goal == PlanGoal::Win ? "solution" : "keySolution"] = recorded;
      // The file is truncated only here, after it has been parsed and a Level component found, so
      // the earlier failures leave it as it was.
      std::ofstream out(levelFile, std::ios::trunc);
      out << LevelJsonWriter::Write(level);
      if (!out) error = "cannot write " + levelFile;
      return error.empty();
    }
  error = levelFile + " has no Level component";
  return false;
}

int LevelSolver::Run(const std::string& listAsset, int id, bool write, PlanGoal goal) {
  LevelsData list;
  std::string error;
  if (!LevelsData::Load(listAsset, list, error)) {
    engine::Log::Error("[Solve] Cannot read the level list " + listAsset + ": " + error);
    return 1;
  }
  // Points into `list`, which therefore has to outlive its use. If several entries share the id,
  // the last one is taken.
  const LevelTemplate* level = nullptr;
  for (const auto& entry : list.levels)
    if (entry && LevelController::GetLevelId(&*entry) == id) level = &*entry;
  if (!level) {
    engine::Log::Error("[Solve] No level " + std::to_string(id) + " in " + listAsset);
    return 1;
  }
  // A win by the swipe battery is a warning and does not stop the search.
  if (std::optional<std::string> trivial = SwipeBattery::FindWin(*level))
    engine::Log::Warning("[Solve] " + level->name + ": falls to " + *trivial);
  const std::vector<Found> ranked = Ranked(*level, engine::UsableCpuCount(), MAX_STEPS, goal);
  if (ranked.empty()) {
    engine::Log::Error("[Solve] " + level->name + ": no plan of up to " +
                       std::to_string(MAX_STEPS) + " cuts and pops" +
                       (goal == PlanGoal::Win ? " wins" : " wins and takes the key"));
    return 1;
  }
  // A plan won by direct cuts may still lose to swipes (a rope no swipe crosses alone, a
  // different frame): the next best order is tried then.
  std::vector<engine::InputAction> solution;
  bool recorded = false;
  // Goes from the widest window down and ends at the first plan that can be recorded, so
  // `solution` then belongs to the plan logged last.
  for (size_t i = 0; i < ranked.size() && i < MAX_RECORD_TRIES && !recorded; ++i) {
    char window[32];
    std::snprintf(window, sizeof window, "%.2f", ranked[i].window);
    engine::Log::Info("[Solve] " + level->name + ": " + ranked[i].plan.Describe() + " (window " +
                      window + " s)");
    recorded = CutPlanPlayer::ToSolution(*level, ranked[i].plan, solution, error, goal);
    if (!recorded)
      engine::Log::Warning("[Solve] " + level->name + ": cannot record the plan: " + error);
  }
  if (!recorded) {
    engine::Log::Error("[Solve] " + level->name + ": no winning plan could be recorded as swipes");
    return 1;
  }
  // The swipes are logged even when nothing is to be written, so a run without `write` shows the
  // result and leaves the level file alone.
  for (const engine::InputAction& action : solution) engine::Log::Info(action.ToJson().dump());
  if (!write) return 0;
  if (!WriteSolution(engine::Assets::Resolve(level->asset).string(), solution, error, goal)) {
    engine::Log::Error("[Solve] " + error);
    return 1;
  }
  engine::Log::Info("[Solve] " + level->name + ": " +
                    (goal == PlanGoal::Win ? "solution" : "keySolution") + " written to " +
                    level->asset);
  return 0;
}

}  // namespace game

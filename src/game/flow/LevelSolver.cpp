#include "game/flow/LevelSolver.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/flow/LevelJsonWriter.h"
#include "game/flow/SwipeBattery.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {
// Calls `visit` with every ordered choice of `count` distinct ropes out of `ropes`.
template <class Visit>
void ForEachOrder(int ropes, int count, std::vector<int>& chosen, Visit visit) {
  if (static_cast<int>(chosen.size()) == count) {
    visit(chosen);
    return;
  }
  for (int r = 0; r < ropes; ++r) {
    if (std::find(chosen.begin(), chosen.end(), r) != chosen.end()) continue;
    chosen.push_back(r);
    ForEachOrder(ropes, count, chosen, visit);
    chosen.pop_back();
  }
}

// Calls `visit` with every choice of gaps (one fewer than the cuts) from the grid.
template <class Visit>
void ForEachGaps(const std::vector<float>& grid, int count, std::vector<float>& gaps, Visit visit) {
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

CutPlan MakePlan(const std::vector<int>& ropes, const std::vector<float>& gaps) {
  CutPlan plan;
  float at = LevelSolver::FIRST_CUT_AT;
  for (size_t i = 0; i < ropes.size(); ++i) {
    if (i > 0) at += gaps[i - 1];
    plan.cuts.push_back({at, ropes[i]});
  }
  return plan;
}
}  // namespace

std::vector<float> LevelSolver::Gaps(int cuts) {
  // Fewer, coarser gaps for longer plans keep the search to minutes.
  const float step = cuts <= 2 ? 0.1f : 0.3f;
  std::vector<float> gaps;
  for (float g = 0.2f; g <= 3.0f + 1e-4f; g += step) gaps.push_back(g);
  return gaps;
}

std::optional<LevelSolver::Found> LevelSolver::Solve(const LevelTemplate& level, int maxCuts,
                                                     PlanGoal goal) {
  const int ropes = CutPlanPlayer::CountRopes(level);
  for (int cuts = 1; cuts <= std::min(maxCuts, ropes); ++cuts) {
    const std::vector<float> grid = Gaps(cuts);
    const float step = grid.size() > 1 ? grid[1] - grid[0] : 0;
    std::optional<Found> best;
    std::vector<int> order;
    ForEachOrder(ropes, cuts, order, [&](const std::vector<int>& chosen) {
      std::vector<float> earlier;
      // The last gap is swept in order, so each run of wins is one window.
      ForEachGaps(grid, cuts - 2 < 0 ? 0 : cuts - 2, earlier, [&](const std::vector<float>& g) {
        std::vector<float> gaps = g;
        if (cuts == 1) {
          if (!best && CutPlanPlayer::Wins(level, MakePlan(chosen, gaps), goal))
            best = Found{MakePlan(chosen, gaps), 0};
          return;
        }
        size_t runStart = 0, runLength = 0;
        auto close = [&] {
          const float window = static_cast<float>(runLength) * step;
          if (runLength > 0 && (!best || window > best->window)) {
            std::vector<float> middle = gaps;
            middle.push_back(grid[runStart + runLength / 2]);
            best = Found{MakePlan(chosen, middle), window};
          }
          runLength = 0;
        };
        for (size_t i = 0; i < grid.size(); ++i) {
          gaps.push_back(grid[i]);
          const bool won = CutPlanPlayer::Wins(level, MakePlan(chosen, gaps), goal);
          gaps.pop_back();
          if (!won) {
            close();
            continue;
          }
          if (runLength == 0) runStart = i;
          ++runLength;
        }
        close();
      });
    });
    if (best) return best;
  }
  return std::nullopt;
}

bool LevelSolver::WriteSolution(const std::string& levelFile,
                                const std::vector<engine::InputAction>& solution,
                                std::string& error, PlanGoal goal) {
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
      component[goal == PlanGoal::Win ? "solution" : "keySolution"] = recorded;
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
  const LevelTemplate* level = nullptr;
  for (const auto& entry : list.levels)
    if (entry && LevelController::GetLevelId(&*entry) == id) level = &*entry;
  if (!level) {
    engine::Log::Error("[Solve] No level " + std::to_string(id) + " in " + listAsset);
    return 1;
  }
  if (std::optional<std::string> trivial = SwipeBattery::FindWin(*level))
    engine::Log::Warning("[Solve] " + level->name + ": falls to " + *trivial);
  std::optional<Found> found = Solve(*level, MAX_CUTS, goal);
  const std::string wins = goal == PlanGoal::Win ? " wins" : " wins and takes the key";
  if (!found) {
    engine::Log::Error("[Solve] " + level->name + ": no plan of up to " + std::to_string(MAX_CUTS) +
                       " cuts" + wins);
    return 1;
  }
  char window[32];
  std::snprintf(window, sizeof window, "%.2f", found->window);
  engine::Log::Info("[Solve] " + level->name + ": " + found->plan.Describe() + " (window " +
                    window + " s)");
  std::vector<engine::InputAction> solution;
  if (!CutPlanPlayer::ToSolution(*level, found->plan, solution, error, goal)) {
    engine::Log::Error("[Solve] " + level->name + ": cannot record the plan: " + error);
    return 1;
  }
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

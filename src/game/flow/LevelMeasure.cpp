/*
 * Measures levels one after another and reports them. Run loads the list and calls Measure for
 * each level present; Measure has LevelSolver look for a winning plan, then plays a seeded sample
 * of plans in worker processes and counts the wins. The collected rows go through Table into a
 * markdown file and through Plot into a picture, both using Row::Difficulty. Level numbers in both
 * come from a row's place in the vector, so the two agree as long as they get the same rows.
 */
#include "game/flow/LevelMeasure.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/app/PngCanvas.h"
#include "engine/core/Log.h"
#include "engine/platform/UsableCpus.h"
#include "engine/platform/WorkerProcesses.h"
#include "game/flow/CutPlan.h"
#include "game/flow/LevelRun.h"
#include "game/flow/LevelSolver.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {
// The same sample for a level every time: seeded by its id.
std::vector<CutPlan> SamplePlans(const LevelTemplate& level, const PlanTargets& targets) {
  // One generator feeds the shuffle, the step count and the gaps in turn, so adding or moving a
  // draw changes the plans that follow and with them the measured shares. The arithmetic is
  // unsigned, so a large id wraps around instead of overflowing.
  std::mt19937 random(static_cast<unsigned>(LevelController::GetLevelId(&level)) * 7919u + 17u);
  std::vector<CutPlan> plans;
  // Without a target the step count below would be drawn from the range 1 to 0, which the
  // distribution does not allow.
  if (targets.count() <= 0) return plans;
  std::uniform_real_distribution<float> gap(0.2f, 3.f);
  for (int i = 0; i < LevelMeasure::SAMPLE_PLANS; ++i) {
    std::vector<int> order(static_cast<size_t>(targets.count()));
    for (int t = 0; t < targets.count(); ++t) order[static_cast<size_t>(t)] = t;
    std::shuffle(order.begin(), order.end(), random);
    const int steps = std::uniform_int_distribution<int>(
        1, std::min(targets.count(), LevelSolver::MAX_STEPS))(random);
    // Keeping the front of a full shuffle gives distinct targets in random order: {3, 0, 2, 1}
    // with two steps leaves {3, 0}. The gaps are one fewer than the steps, because MakePlan sets
    // the time of the first step itself.
    order.resize(static_cast<size_t>(steps));
    std::vector<float> gaps;
    for (int s = 1; s < steps; ++s) gaps.push_back(gap(random));
    plans.push_back(LevelSolver::MakePlan(targets, order, gaps));
  }
  return plans;
}

void Plot(const std::vector<LevelMeasure::Row>& rows, engine::PngCanvas& canvas) {
  const engine::PngColor axis{60, 60, 70, 255}, curve{214, 84, 40, 255}, grid{225, 225, 232, 255};
  const int left = 90, right = canvas.width() - 30, top = 60, bottom = canvas.height() - 70;
  // Starting at 1 keeps the division in yOf away from zero when no row has a difficulty, and stops
  // a list of very easy levels from being stretched over the full height.
  float highest = 1;
  for (const auto& row : rows) highest = std::max(highest, row.Difficulty());
  canvas.Text("Difficulty over level number", canvas.width() / 2, 14, 28, axis, true);
  for (int tick = 0; tick <= 4; ++tick) {
    const float value = highest * static_cast<float>(tick) / 4;
    const float y = static_cast<float>(bottom) - static_cast<float>(bottom - top) * tick / 4;
    canvas.Line(static_cast<float>(left), y, static_cast<float>(right), y, grid);
    char label[16];
    std::snprintf(label, sizeof label, "%.1f", value);
    canvas.Text(label, left - 60, static_cast<int>(y) - 12, 20, axis);
  }
  canvas.Line(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left),
              static_cast<float>(bottom), axis, 2);
  canvas.Line(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
              static_cast<float>(bottom), axis, 2);
  const size_t n = rows.size();
  // Puts a point in the middle of its level's slot. On the 1200 wide canvas of Run the axis spans
  // 90 to 1170, so 10 levels get slots 108 wide and the first point sits at 144.
  auto xOf = [&](size_t i) {
    return static_cast<float>(left) + static_cast<float>(right - left) *
                                          (static_cast<float>(i) + 0.5f) /
                                          static_cast<float>(std::max<size_t>(n, 1));
  };
  auto yOf = [&](float d) {
    return static_cast<float>(bottom) - static_cast<float>(bottom - top) * d / highest;
  };
  for (size_t i = 0; i < n; ++i) {
    const float x = xOf(i), y = yOf(rows[i].Difficulty());
    if (i > 0) canvas.Line(xOf(i - 1), yOf(rows[i - 1].Difficulty()), x, y, curve, 3);
    canvas.FillRect(static_cast<int>(x) - 4, static_cast<int>(y) - 4, 9, 9, curve);
    // Thins the labels on long lists: 100 levels give a step of 5 and the labels 1, 6, 11 and so
    // on. Below 40 levels the step is 1.
    const size_t every = std::max<size_t>(1, n / 20);
    if (i % every == 0)
      canvas.Text(std::to_string(i + 1), static_cast<int>(x), bottom + 8, 18, axis, true);
  }
  canvas.Text("level number (ids in DIFFICULTY.md)", canvas.width() / 2, bottom + 36, 20, axis,
              true);
}
}  // namespace

// Two cuts with a quarter of the sample winning give 2 * 0.75 = 1.5. Zero cuts give 0 whatever the
// share, and an empty sample, whose share is 0, leaves the plain number of cuts.
float LevelMeasure::Row::Difficulty() const { return static_cast<float>(cuts) * (1 - winShare); }

LevelMeasure::Row LevelMeasure::Measure(const LevelTemplate& level, int workers) {
  Row row;
  row.name = level.name;
  // The recorded solution is consulted only when the search finds nothing. The run made in the
  // second condition lives to the end of the if, so its world and its hold on the global clock are
  // gone before the sample is played. With neither a plan nor a solution, the cuts stay 0.
  if (std::optional<LevelSolver::Found> found = LevelSolver::Solve(level, workers)) {
    row.cuts = static_cast<int>(found->plan.steps.size());
    row.window = found->window;
  } else if (LevelRun run(level); run.built() && !run.level().solution.empty()) {
    // Some plans are out of the search's reach (a rope a ring ties during play, a first cut
    // that must wait); the author's own solution still says how many touches the level takes.
    row.cuts = static_cast<int>(run.level().solution.size());
    row.fromSolution = true;
  }
  const std::vector<CutPlan> sample = SamplePlans(level, CutPlanPlayer::CountTargets(level));
  const std::vector<std::optional<std::string>> won =
      engine::RunInWorkers(static_cast<int>(sample.size()), workers, [&](int i) {
        return std::string(CutPlanPlayer::Wins(level, sample[static_cast<size_t>(i)]) ? "1" : "");
      });
  // An empty optional is not equal to "1", so a job without an answer counts as a loss but stays
  // in the sample's size. 10 wins of 40 give a share of 0.25.
  const auto wins = std::count(won.begin(), won.end(), std::optional<std::string>("1"));
  row.winShare = sample.empty() ? 0 : static_cast<float>(wins) / static_cast<float>(sample.size());
  return row;
}

std::string LevelMeasure::Table(const std::vector<Row>& rows) {
  std::string text =
      "# Level difficulty\n\n"
      "Made by `tools/levelcheck/levelcheck --measure`. Per level, in list order: the cuts of "
      "its easiest winning plan (popping a balloon counts as one), the share of a fixed sample "
      "of " +
      std::to_string(SAMPLE_PLANS) +
      " seeded random plans that win, the widest timing window of a winning plan (how far its "
      "last step can move and still win), and the difficulty plotted in "
      "`difficulty.png`: the share of sampled plans that lose times the cuts needed. Where the "
      "search finds no plan, the cuts are the recorded solution's swipes, marked "
      "\"(recorded)\".\n\n"
      "| Number | Id | Cuts | Winning share | Window (s) | Difficulty |\n"
      "|---|---|---|---|---|---|\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string cuts = rows[i].cuts == 0 ? "none" : std::to_string(rows[i].cuts);
    if (rows[i].fromSolution) cuts += " (recorded)";
    char line[160];
    std::snprintf(line, sizeof line, "| %zu | %s | %s | %.2f | %.1f | %.2f |\n", i + 1,
                  rows[i].name.c_str(), cuts.c_str(), rows[i].winShare, rows[i].window,
                  rows[i].Difficulty());
    text += line;
  }
  return text;
}

int LevelMeasure::Run(const std::string& listAsset, const std::string& folder) {
  LevelsData list;
  std::string error;
  if (!LevelsData::Load(listAsset, list, error)) {
    engine::Log::Error("[Measure] Cannot read the level list " + listAsset + ": " + error);
    return 1;
  }
  std::vector<Row> rows;
  for (const auto& level : list.levels) {
    // An empty entry adds no row, so the numbers after it in the table and the plot count measured
    // levels, not places in the list.
    if (!level) continue;
    rows.push_back(Measure(*level, engine::UsableCpuCount()));
    const Row& r = rows.back();
    char line[128];
    std::snprintf(line, sizeof line, "[Measure] %s: %d cuts, %.2f of the sample win, window %.1f s",
                  r.name.c_str(), r.cuts, r.winShare, r.window);
    engine::Log::Info(line);
  }
  const std::filesystem::path dir(folder);
  std::ofstream table(dir / "DIFFICULTY.md", std::ios::trunc);
  table << Table(rows);
  // A stream that could not be opened stays failed through the write, so a single test after it
  // covers both. The folder has to exist already, as ofstream creates no directories.
  if (!table) {
    engine::Log::Error("[Measure] cannot write " + (dir / "DIFFICULTY.md").string());
    return 1;
  }
  engine::PngCanvas plot(1200, 600, {250, 250, 252, 255});
  Plot(rows, plot);
  if (!plot.SavePng((dir / "difficulty.png").string(), error)) {
    engine::Log::Error("[Measure] " + error);
    return 1;
  }
  engine::Log::Info("[Measure] " + std::to_string(rows.size()) + " levels measured into " + folder);
  return 0;
}

}  // namespace game

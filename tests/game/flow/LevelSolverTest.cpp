#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/scene/Prefabs.h"
#include "game/flow/CutPlan.h"
#include "game/flow/LevelMeasure.h"
#include "game/flow/LevelSolver.h"
#include "game/levels/LevelsData.h"
#include "support/ScratchFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The game's data with the solver's small levels beside it, as "solver/<name>.json":
//   pop: a ball hangs from a balloon pressed against a ceiling on a chain; only popping the
//        balloon drops it onto its can.
//   cut_and_pop: the same beside a ball on a rope over a second can; both must fall.
class LevelSolverTest : public ::testing::Test {
 protected:
  fs::path root;

  void SetUp() override {
    root = testing_support::ScratchFolder("snip-solver");
    testing_support::LinkGameData(root);
    fs::create_directory_symlink(fs::path(SNIP_SOURCE_DIR) / "tests/fixtures/solver",
                                 root / "solver");
    engine::Assets::SetDataRoot(root);
    engine::Prefabs::ClearCache();
  }

  void TearDown() override {
    engine::Assets::SetDataRoot(fs::path(SNIP_SOURCE_DIR) / "data");
    engine::Prefabs::ClearCache();
    fs::remove_all(root);
  }

  static LevelTemplate Fixture(const std::string& name) {
    return {name, "solver/" + name + ".json"};
  }
};

CutPlan::Step Cut(int rope, float at) { return {at, CutPlan::Kind::Cut, rope}; }
CutPlan::Step Pop(int balloon, float at) { return {at, CutPlan::Kind::Pop, balloon}; }

TEST_F(LevelSolverTest, CountsRopesAndBalloonsButNotChains) {
  const PlanTargets targets = CutPlanPlayer::CountTargets(Fixture("cut_and_pop"));
  EXPECT_EQ(targets.ropes, 1);
  EXPECT_EQ(targets.balloons, 1);
  // The search numbers the balloons after the ropes.
  EXPECT_EQ(targets.StepAt(0, 0.5f).kind, CutPlan::Kind::Cut);
  EXPECT_EQ(targets.StepAt(1, 0.5f).kind, CutPlan::Kind::Pop);
  EXPECT_EQ(targets.StepAt(1, 0.5f).index, 0);
}

TEST_F(LevelSolverTest, APlanWinsOnlyWhenItPopsAndCutsWhatMustFall) {
  struct Case {
    const char* what;
    std::vector<CutPlan::Step> steps;
    bool wins;
  };
  const std::vector<Case> cases = {
      {"only the rope", {Cut(0, 0.2f)}, false},
      {"only the balloon", {Pop(0, 0.2f)}, false},
      {"the balloon, then the rope", {Pop(0, 0.2f), Cut(0, 0.8f)}, true},
      {"a balloon the level does not have", {Cut(0, 0.2f), Pop(1, 0.8f)}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CutPlanPlayer::Wins(Fixture("cut_and_pop"), CutPlan{c.steps}), c.wins) << c.what;
}

TEST_F(LevelSolverTest, RecordsAPopAsASwipeAcrossTheBalloonAlone) {
  const CutPlan plan{{Cut(0, 0.2f), Pop(0, 0.8f)}};
  std::vector<engine::InputAction> solution;
  std::string problem;
  ASSERT_TRUE(CutPlanPlayer::ToSolution(Fixture("cut_and_pop"), plan, solution, problem))
      << problem;
  ASSERT_EQ(solution.size(), 2u);
  // The second swipe runs through the balloon under the ceiling, right of the rope.
  const engine::InputAction& pop = solution[1];
  EXPECT_GT(std::min(pop.from.y, pop.to.y), 2.2f);
  EXPECT_GT(std::min(pop.from.x, pop.to.x), -0.1f);
  EXPECT_GT(pop.at, solution[0].at + 0.5f);
}

TEST_F(LevelSolverTest, FindsAPlanThatPopsTheBalloonAndTimesItInItsWindow) {
  const std::optional<LevelSolver::Found> found = LevelSolver::Solve(Fixture("pop"), 2);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->plan.steps.size(), 1u);
  EXPECT_EQ(found->plan.steps[0].kind, CutPlan::Kind::Pop);
  // The ball hangs still, so a pop at any time of the grid wins; the plan takes the middle.
  EXPECT_NEAR(found->window, 2.9f, 1e-3f);
  EXPECT_EQ(found->plan.Describe(), "balloon 0 at 1.60 s");
}

TEST_F(LevelSolverTest, SearchesCutsAndPopsTogetherInWorkers) {
  const std::optional<LevelSolver::Found> found = LevelSolver::Solve(Fixture("cut_and_pop"), 2);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->plan.steps.size(), 2u);
  EXPECT_NE(found->plan.steps[0].kind, found->plan.steps[1].kind) << found->plan.Describe();
  // Neither ball is timed, so the second step wins over most of the grid.
  EXPECT_GT(found->window, 1.f);
  EXPECT_TRUE(CutPlanPlayer::Wins(Fixture("cut_and_pop"), found->plan));
}

TEST_F(LevelSolverTest, MeasuresPopsAsSteps) {
  const LevelMeasure::Row row = LevelMeasure::Measure(Fixture("pop"), 2);
  EXPECT_EQ(row.cuts, 1);
  // Every sampled plan pops the one balloon.
  EXPECT_FLOAT_EQ(row.winShare, 1.f);
}

}  // namespace
}  // namespace game

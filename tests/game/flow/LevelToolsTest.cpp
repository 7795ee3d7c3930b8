/*
 * Runs the level checker, the solver and the measuring tool on rearranged copies of level 35.
 * SetUp prepares a scratch data folder and parses the level once, keeping original_ untouched
 * beside the working copy level_. Tests edit level_ through references from Child and
 * LevelComponent, then call Write, which saves it and makes the engine read from the scratch
 * folder with an empty prefab cache. TearDown points the engine back at the source data before the
 * folder is deleted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Assets.h"
#include "engine/scene/Prefabs.h"
#include "game/flow/LevelCheck.h"
#include "game/flow/LevelMeasure.h"
#include "game/flow/LevelSolver.h"
#include "game/levels/LevelsData.h"
#include "support/ScratchFolder.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// A copy of the first tutorial level (a ball dropped onto a can) that a test rearranges.
class FirstLevelCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::ScratchFolder("snip-level-tools");
    // Write overwrites levels/35.json under this folder, so the levels here have to be the test's
    // own files and not links into the source data.
    testing_support::LinkGameData(folder_, {"levels"});
    std::ifstream in(folder_ / "levels/35.json");
    original_ = nlohmann::json::parse(in);
    level_ = original_;
  }
  void TearDown() override {
    engine::Assets::SetDataRoot(fs::path(SNIP_SOURCE_DIR) / "data");
    engine::Prefabs::ClearCache();
    fs::remove_all(folder_);
  }

  nlohmann::json& Key() { return Child("Key"); }
  // Throws when no child has the name, so a renamed object in the level stops the test with a
  // clear message instead of a silent edit. The reference is valid only until the children change.
  nlohmann::json& Child(const std::string& name) {
    for (nlohmann::json& child : level_["children"])
      if (child.value("name", "") == name) return child;
    throw std::logic_error("level 35 has no " + name);
  }
  nlohmann::json& LevelComponent() { return level_["components"][0]; }

  LevelTemplate Write() {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(folder_ / "levels/35.json") << level_.dump();
    engine::Assets::SetDataRoot(folder_);
    engine::Prefabs::ClearCache();
    return LevelTemplate{"35", "levels/35.json"};
  }
  LevelCheck::Result Check() { return LevelCheck::CheckLevel(Write()); }

  fs::path folder_;
  nlohmann::json original_;  // level 35 as shipped
  nlohmann::json level_;
};

TEST_F(FirstLevelCopyTest, AKeyOnTheWayIsTakenByTheSolution) {
  Key()["position"] = {0, 0.4};
  const LevelCheck::Result result = Check();
  EXPECT_EQ(result.problem, "");
  EXPECT_EQ(result.key, "key taken");
}

TEST_F(FirstLevelCopyTest, AKeyThatNoPlanTakesFailsTheLevel) {
  const nlohmann::json solution = LevelComponent()["solution"];
  struct Case {
    const char* name;
    bool removeKey;
    bool keySolutionIsTheSolution;
    bool valid;
    const char* problem;
  };
  for (const Case& c : {
           Case{"no key at all", true, false, false, ""},
           Case{"nothing takes it", false, false, true,
                "the solution leaves the key, and no keySolution takes it (--solve ID --key "
                "--write records one)"},
           Case{"the key solution misses it too", false, true, true,
                "the keySolution does not take the key"},
       }) {
    // Undoes the previous case's edits, including a removed key or an added keySolution, without
    // reading the file again.
    level_ = original_;
    Key()["position"] = {-1.8, -2.6};
    if (c.removeKey) {
      nlohmann::json& children = level_["children"];
      // The search compares whole JSON values, so it finds the child equal to the key and erases
      // that one.
      children.erase(std::find(children.begin(), children.end(), Key()));
    }
    if (c.keySolutionIsTheSolution) LevelComponent()["keySolution"] = solution;
    const LevelCheck::Result result = Check();
    EXPECT_EQ(result.valid, c.valid) << c.name;
    EXPECT_EQ(result.problem, c.problem) << c.name;
  }
}

TEST_F(FirstLevelCopyTest, TheSolverLooksForAPlanThatTakesTheKeyWhenAsked) {
  Key()["position"] = {-1.8, -2.6};
  // The same saved level is solved twice: it can be won, but not with the key in this place, so
  // only the goal makes the difference.
  const LevelTemplate level = Write();
  EXPECT_TRUE(LevelSolver::Solve(level, 1, 1, PlanGoal::Win));
  EXPECT_FALSE(LevelSolver::Solve(level, 1, 1, PlanGoal::WinWithKey));
  Key()["position"] = {0, 0.4};
  EXPECT_TRUE(LevelSolver::Solve(Write(), 1, 1, PlanGoal::WinWithKey));
}

TEST_F(FirstLevelCopyTest, ALevelNoSearchedPlanWinsIsMeasuredByItsRecordedSwipes) {
  // Can and platform move to x 1.8 together, keeping the can 0.35 above the platform, so it still
  // stands on it but away from its old place.
  Child("Can")["position"] = {1.8, -1.15};
  Child("Platform")["position"] = {1.8, -1.5};
  const LevelMeasure::Row row = LevelMeasure::Measure(Write(), 1);
  EXPECT_EQ(row.cuts, 1);
  // With no winning plan from the search, the row falls back on the level's recorded solution, and
  // the table marks its count as recorded.
  EXPECT_TRUE(row.fromSolution);
  EXPECT_NE(LevelMeasure::Table({row}).find("| 1 (recorded) |"), std::string::npos);
}

}  // namespace
}  // namespace game

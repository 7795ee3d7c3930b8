/*
 * Checks how the level checker and the solver treat a level's key, using an edited copy of one
 * level. SetUp copies the whole data folder and parses level 35 into level_, which the tests
 * change in memory. Nothing they change counts until Write saves it, points the asset root at the
 * copy and clears the prefab cache; Check does this before it runs the checker.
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
#include "game/flow/LevelSolver.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// The first tutorial level, a ball dropped onto a can, with its key moved or removed.
class LevelCheckKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("snip-key-check-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::copy(fs::path(SNIP_SOURCE_DIR) / "data", folder_, fs::copy_options::recursive);
    std::ifstream in(folder_ / "levels/35.json");
    level_ = nlohmann::json::parse(in);
  }
  void TearDown() override {
    engine::Assets::SetDataRoot(fs::path(SNIP_SOURCE_DIR) / "data");
    engine::Prefabs::ClearCache();
    fs::remove_all(folder_);
  }

  // The reference points into level_, so it must not be kept across a change to the children or
  // another SetUp.
  nlohmann::json& Key() {
    for (nlohmann::json& child : level_["children"])
      if (child.value("name", "") == "Key") return child;
    throw std::logic_error("level 35 has no key");
  }
  nlohmann::json& LevelComponent() { return level_["components"][0]; }

  LevelTemplate Write() {
    std::ofstream(folder_ / "levels/35.json") << level_.dump();
    engine::Assets::SetDataRoot(folder_);
    // The level keeps the same path for every variant, so a cached prefab would hide the new
    // contents.
    engine::Prefabs::ClearCache();
    return LevelTemplate{"35", "levels/35.json"};
  }
  LevelCheck::Result Check() { return LevelCheck::CheckLevel(Write()); }

  fs::path folder_;
  nlohmann::json level_;
};

TEST_F(LevelCheckKeyTest, AKeyOnTheWayIsTakenByTheSolution) {
  Key()["position"] = {0, 0.4};
  const LevelCheck::Result result = Check();
  EXPECT_EQ(result.problem, "");
  EXPECT_EQ(result.key, "key taken");
}

TEST_F(LevelCheckKeyTest, AKeyThatNoPlanTakesFailsTheLevel) {
  // Taken as a copy, because SetUp replaces level_ in each round.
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
    // Starts again from the unedited level; without this, the key removed in the first case would
    // make Key() throw in the second.
    SetUp();
    Key()["position"] = {-1.8, -2.6};
    if (c.removeKey) {
      nlohmann::json& children = level_["children"];
      children.erase(std::find(children.begin(), children.end(), Key()));
    }
    if (c.keySolutionIsTheSolution) LevelComponent()["keySolution"] = solution;
    const LevelCheck::Result result = Check();
    // A missing key makes the level invalid with no problem text, while an untaken key leaves it
    // valid and is reported as a problem.
    EXPECT_EQ(result.valid, c.valid) << c.name;
    EXPECT_EQ(result.problem, c.problem) << c.name;
  }
}

TEST_F(LevelCheckKeyTest, TheSolverLooksForAPlanThatTakesTheKeyWhenAsked) {
  Key()["position"] = {-1.8, -2.6};
  const LevelTemplate level = Write();
  EXPECT_TRUE(LevelSolver::Solve(level, 1, 1, PlanGoal::Win));
  EXPECT_FALSE(LevelSolver::Solve(level, 1, 1, PlanGoal::WinWithKey));
  // This edit reaches the solver only through the second Write below; the LevelTemplate holds just
  // a name and a path.
  Key()["position"] = {0, 0.4};
  EXPECT_TRUE(LevelSolver::Solve(Write(), 1, 1, PlanGoal::WinWithKey));
}

}  // namespace
}  // namespace game

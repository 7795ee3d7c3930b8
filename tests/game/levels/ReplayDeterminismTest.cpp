// A level's outcome must depend on the level and its input alone: every shipped solution is
// replayed after different predecessors in one running world and must play out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "StagedLevelWorld.h"
#include "engine/scene/GameObject.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelsData.h"
#include "game/play/Ball.h"

namespace game {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFrameLimit = 20 * kFramesPerSecond;

// Whether the level was won, on which frame it ended, and where its balls were then.
std::string Play(StagedLevelWorld& staged, int id) {
  LevelController& levels = *staged.controller;
  levels.data.currentLevelId = id;
  levels.StartLevel();
  Level* level = staged.level();
  if (!level) return "not built";
  staged.Frames(static_cast<int>(std::ceil(Level::SOLUTION_START_DELAY * kFramesPerSecond)));
  level->PlaySolution();
  int frames = 0;
  while (!levels.currentLevelCompleted && !levels.currentLevelFailed && frames < kFrameLimit) {
    staged.Frames(1);
    ++frames;
  }
  std::ostringstream outcome;
  outcome.precision(9);
  outcome << (levels.currentLevelCompleted ? "won" : "not won") << " on frame " << frames;
  for (const auto& ball : level->balls)
    if (ball)
      outcome << " ball " << ball->transform()->position().x << ","
              << ball->transform()->position().y;
  return outcome.str();
}

std::vector<int> ShippedIds() {
  LevelsData list;
  std::string error;
  std::vector<int> ids;
  if (!LevelsData::Load("levels/index.json", list, error)) return ids;
  for (const auto& entry : list.levels)
    if (entry) ids.push_back(LevelsData::IdFromName(entry->name));
  return ids;
}

class ReplayDeterminismTest : public ::testing::TestWithParam<int> {};

TEST_P(ReplayDeterminismTest, SolutionPlaysOutTheSameAfterAnyPredecessor) {
  const std::vector<int> ids = ShippedIds();
  const int id = GetParam();
  const auto at = std::find(ids.begin(), ids.end(), id) - ids.begin();
  StagedLevelWorld staged;
  staged.Frames(1);
  const std::string first = Play(staged, id);
  EXPECT_EQ(first.rfind("won", 0), 0u) << first;
  // Predecessors of different lengths leave the clocks, the physics world and the random
  // sources in different states.
  for (std::size_t step : {1u, 4u, 9u}) {
    const int predecessor = ids[(static_cast<std::size_t>(at) + step) % ids.size()];
    Play(staged, predecessor);
    EXPECT_EQ(Play(staged, id), first) << "after level " << predecessor;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReplayDeterminismTest, ::testing::ValuesIn(ShippedIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace game

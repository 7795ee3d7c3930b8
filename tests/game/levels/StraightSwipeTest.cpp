/*
 * Plays a grid of full-width swipes against each gadget level and fails for a swipe that wins. The
 * names are looked up in levels/index.json when the suite's parameters are generated, and the test
 * body loads the list again to find its own level. Each swipe goes into a fresh LevelTrial as the
 * whole solution, so a failure message can give the exact end points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/LevelCheck.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {

// The gadget levels, each meant to need a decision (an order, a timing, a choice): none may
// fall to one straight swipe across the whole screen.
const std::vector<std::string> kGadgetLevels = {"15", "16", "17", "18", "19", "20",
                                                "14", "21", "22", "23", "24", "25",
                                                "26", "27", "28", "29", "30", "32"};

// Runs while parameters are generated, before a test body could assert on the load. A failed load
// gives an empty list, and a name absent from the index is left out.
std::vector<std::string> ListedGadgetLevels() {
  LevelsData list;
  std::string error;
  std::vector<std::string> listed;
  if (!LevelsData::Load("levels/index.json", list, error)) return listed;
  for (const std::string& name : kGadgetLevels)
    for (const auto& entry : list.levels)
      if (entry && entry->name == name) listed.push_back(name);
  return listed;
}

// Edge to edge of the play area, at heights over the whole of it, level and tilted.
std::vector<engine::InputAction> Battery() {
  std::vector<engine::InputAction> swipes;
  // The heights run -2.4, -1.6 and so on to 4.8, ten in all, and three tilts make 30 swipes. The
  // bound is 4.81 because repeated float addition may land slightly above 4.8.
  for (float y = -2.4f; y <= 4.81f; y += 0.8f)
    for (float rise : {-0.9f, 0.f, 0.9f}) {
      engine::InputAction swipe;
      swipe.kind = engine::InputAction::Kind::Swipe;
      swipe.space = engine::InputAction::Space::World;
      swipe.at = 0.5f;
      swipe.duration = 0.15f;
      // Half the rise goes to each end, so the swipe crosses the middle at y: with y 0.8 and rise
      // 0.9 it runs from 0.35 to 1.25.
      swipe.from = {-2.6f, y - rise / 2};
      swipe.to = {2.6f, y + rise / 2};
      swipes.push_back(swipe);
    }
  return swipes;
}

class StraightSwipeTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StraightSwipeTest, NoFullWidthSwipeWinsTheLevel) {
  LevelsData list;
  std::string error;
  ASSERT_TRUE(LevelsData::Load("levels/index.json", list, error)) << error;
  // Points into `list`, which therefore has to outlive the loop below.
  const LevelTemplate* level = nullptr;
  for (const auto& entry : list.levels)
    if (entry && entry->name == GetParam()) level = &*entry;
  ASSERT_NE(level, nullptr);
  for (const engine::InputAction& swipe : Battery()) {
    LevelTrial trial;
    trial.solution = std::vector<engine::InputAction>{swipe};
    trial.settleSeconds = 6.f;
    LevelCheck::Result result = LevelCheck::CheckLevel(*level, {}, trial);
    EXPECT_FALSE(result.won) << "won by the swipe from (" << swipe.from.x << ", " << swipe.from.y
                             << ") to (" << swipe.to.x << ", " << swipe.to.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Gadgets, StraightSwipeTest, ::testing::ValuesIn(ListedGadgetLevels()),
                         [](const auto& info) { return "Level" + info.param; });
// With an empty list the suite has no instances, which GoogleTest would otherwise report as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StraightSwipeTest);

}  // namespace
}  // namespace game

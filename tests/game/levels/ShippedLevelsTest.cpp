/*
 * Proves that each level in the shipped list is valid and is won by its stored solution, with one
 * test per level. The names are read from the index file when the tests are registered, and each
 * test then loads the list again and hands its level to LevelCheck. Separate tests cover the swipe
 * search, the JSON writer's layout and the naming of level pictures.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/flow/LevelCheck.h"
#include "game/flow/LevelJsonWriter.h"
#include "game/flow/SwipeBattery.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {

// The ids of the shipped list, in its order, read straight from the file.
std::vector<std::string> ShippedLevelNames() {
  std::string text, error;
  std::vector<std::string> names;
  // Parsing with exceptions off gives a discarded value for broken text, which is not an object
  // and so ends in the fallback below. A throw here would come before any test has run.
  const nlohmann::json index = engine::Assets::ReadText("levels/index.json", text, error)
                                   ? nlohmann::json::parse(text, nullptr, false)
                                   : nlohmann::json();
  // An unreadable list still lists one level, whose test then fails, rather than none.
  if (!index.is_object()) return {"Unreadable"};
  // Null entries in the list are not strings and are passed over.
  for (const auto& entry : index.value("levels", nlohmann::json::array()))
    if (entry.is_string()) {
      std::string asset = entry.get<std::string>();
      // For "levels/35.json" the slash is at 6 and the dot at 9, so this takes 9 - 6 - 1 = 2
      // characters from position 7: "35".
      names.push_back(asset.substr(asset.rfind('/') + 1, asset.rfind('.') - asset.rfind('/') - 1));
    }
  return names;
}

class ShippedLevelsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelsTest, IsValidAndWonByReplayingItsSolution) {
  LevelsData list;
  std::string error;
  ASSERT_TRUE(LevelsData::Load("levels/index.json", list, error)) << error;
  // Points into the list above, which must stay alive until the check is done. A name that is not
  // in the list leaves it null and fails the test.
  const LevelTemplate* level = nullptr;
  for (const auto& entry : list.levels)
    if (entry && entry->name == GetParam()) level = &*entry;
  ASSERT_NE(level, nullptr);
  LevelCheck::Result result = LevelCheck::CheckLevel(*level);
  EXPECT_TRUE(result.valid) << result.info;
  EXPECT_TRUE(result.won) << result.problem;
  // Checked as well as the win, so a level that is won but still reports a problem does not pass.
  EXPECT_EQ(result.problem, "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelsTest, ::testing::ValuesIn(ShippedLevelNames()),
                         [](const auto& info) { return "Level" + info.param; });

// The result points into the list passed in and is valid only as long as that list is; null means
// no such level.
const LevelTemplate* ShippedLevel(const LevelsData& list, const std::string& name) {
  for (const auto& entry : list.levels)
    if (entry && entry->name == name) return &*entry;
  return nullptr;
}

// The first tutorial level is one straight cut by design; level 3 needs a timed second cut.
TEST(SwipeBatteryTest, WinsTheSwipeDemonstrationButNotATimedPuzzle) {
  LevelsData list;
  std::string error;
  ASSERT_TRUE(LevelsData::Load("levels/index.json", list, error)) << error;
  ASSERT_NE(ShippedLevel(list, "35"), nullptr);
  ASSERT_NE(ShippedLevel(list, "3"), nullptr);
  EXPECT_TRUE(SwipeBattery::FindWin(*ShippedLevel(list, "35")));
  // An empty result means that no swipe in the battery wins the level.
  EXPECT_EQ(SwipeBattery::FindWin(*ShippedLevel(list, "3")), std::nullopt);
}

TEST(SwipeBatteryTest, SwipesRunEdgeToEdgeInsideTheScreen) {
  const std::vector<SwipeBattery::Swipe> swipes = SwipeBattery::Swipes();
  ASSERT_FALSE(swipes.empty());
  for (const SwipeBattery::Swipe& s : swipes) {
    // Coordinates are fractions of the screen, so each swipe crosses its full width from left to
    // right.
    EXPECT_EQ(s.from.x, 0.f);
    EXPECT_EQ(s.to.x, 1.f);
    EXPECT_TRUE(s.from.y >= 0 && s.from.y <= 1 && s.to.y >= 0 && s.to.y <= 1);
  }
}

TEST(LevelJsonWriterTest, KeepsEveryValueAndPutsEachChildOnItsOwnLine) {
  const nlohmann::ordered_json level = nlohmann::ordered_json::parse(R"({
    "name": "3", "components": [{"type": "Level", "solution": [{"at": 0.5}, {"at": 1.5}]}],
    "children": [{"name": "A", "position": [0, 1]}, {"name": "B"}]})");
  const std::string text = LevelJsonWriter::Write(level);
  // ordered_json compares keys in order too, so the writer must keep their sequence as well as
  // their values.
  EXPECT_EQ(nlohmann::ordered_json::parse(text), level);
  // The line breaks on both sides show that the child has a line to itself; the comma is there
  // because B follows.
  EXPECT_NE(text.find("\n    {\"name\": \"A\", \"position\": [0, 1]},\n"), std::string::npos)
      << text;
  // Solution steps are laid out one to a line as well, and the last has no comma.
  EXPECT_NE(text.find("\n        {\"at\": 1.5}\n"), std::string::npos) << text;
}

TEST(LevelCheckTest, PicturesAreNamedAfterTheirLevel) {
  // The name goes before the extension, and the folder is kept when there is one.
  EXPECT_EQ(LevelCheck::PicturePath("shots/level.png", "35"), "shots/level-35.png");
  EXPECT_EQ(LevelCheck::PicturePath("level.png", "2"), "level-2.png");
}

}  // namespace
}  // namespace game

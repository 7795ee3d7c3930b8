#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/flow/LevelCheck.h"
#include "game/levels/LevelsData.h"

namespace game {
namespace {

// The ids of the shipped list, in its order, read straight from the file.
std::vector<std::string> ShippedLevelNames() {
  std::string text, error;
  std::vector<std::string> names;
  if (!engine::Assets::ReadText("levels/index.json", text, error)) return names;
  for (const auto& entry :
       nlohmann::json::parse(text, nullptr, false).value("levels", nlohmann::json::array()))
    if (entry.is_string()) {
      std::string asset = entry.get<std::string>();
      names.push_back(asset.substr(asset.rfind('/') + 1, asset.rfind('.') - asset.rfind('/') - 1));
    }
  return names;
}

class ShippedLevelsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelsTest, IsValidAndWonByReplayingItsSolution) {
  LevelsData list;
  std::string error;
  ASSERT_TRUE(LevelsData::Load("levels/index.json", list, error)) << error;
  const LevelTemplate* level = nullptr;
  for (const auto& entry : list.levels)
    if (entry && entry->name == GetParam()) level = &*entry;
  ASSERT_NE(level, nullptr);
  LevelCheck::Result result = LevelCheck::CheckLevel(*level);
  EXPECT_TRUE(result.valid) << result.info;
  EXPECT_TRUE(result.won) << result.problem;
  EXPECT_EQ(result.problem, "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelsTest, ::testing::ValuesIn(ShippedLevelNames()),
                         [](const auto& info) { return "Level" + info.param; });

TEST(LevelCheckTest, PicturesAreNamedAfterTheirLevel) {
  EXPECT_EQ(LevelCheck::PicturePath("shots/level.png", "35"), "shots/level-35.png");
  EXPECT_EQ(LevelCheck::PicturePath("level.png", "2"), "level-2.png");
}

}  // namespace
}  // namespace game

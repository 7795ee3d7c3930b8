/*
 * Lets the Autoplay bot play in a staged level world and checks its exit code, its log lines and
 * the level progress left behind. Run steps frames until the bot is done and returns the code
 * handed to its callback; Reports then picks the lines about single attempts out of the captured
 * log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/levels/StagedLevelWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/flow/Autoplay.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/play/Target.h"

namespace game {
namespace {

// A scene with only what levels need: no result screens, so the bot starts the next level (or
// the same one after a fail) itself.
class AutoplayTest : public ::testing::Test {
 protected:
  int Run(int levels) {
    // Stays -1 if the bot does not finish, so running out of frames cannot be mistaken for a
    // result of 0 or 1.
    int exitCode = -1;
    Autoplay bot(*play.world, levels, [&](int code) { exitCode = code; });
    // At most 3600 frames, so a stuck bot fails the test instead of hanging it.
    for (int i = 0; i < 60 * 60 && !bot.done(); ++i) play.Frames(1);
    return exitCode;
  }
  // The outcome of each attempt.
  std::vector<std::string> Reports() const {
    std::vector<std::string> lines;
    std::copy_if(play.logged.begin(), play.logged.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.rfind("[Autoplay] Level ", 0) == 0; });
    return lines;
  }
  StagedLevelWorld play;
};

TEST_F(AutoplayTest, PlaysTheNextLevelsOfTheSequenceAndSavesTheProgress) {
  EXPECT_EQ(Run(4), 0);
  EXPECT_EQ(play.controller->data.levelIndex, 4);
  EXPECT_EQ(play.controller->data.playedLevels, (std::vector<int>{35, 36, 34, 3}));
  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].rfind("[Autoplay] Level 1 (id 35): won after ", 0), 0u) << reports[0];
  EXPECT_EQ(reports[3].rfind("[Autoplay] Level 4 (id 3): won after ", 0), 0u) << reports[3];
  // Reads the stored text and not the controller's fields, which shows that the progress was
  // written out.
  const auto saved =
      nlohmann::json::parse(play.store.GetString(LevelController::DATA_KEY, "{}"), nullptr, false);
  EXPECT_EQ(saved.value("levelIndex", 0), 4) << saved.dump();
  // At the end, how fast the run went against real time.
  const auto pace = std::find_if(play.logged.begin(), play.logged.end(), [](const auto& line) {
    return line.rfind("[Autoplay] ", 0) == 0 && line.find(" s simulated in ") != std::string::npos;
  });
  ASSERT_NE(pace, play.logged.end());
  EXPECT_NE(pace->find("x real time"), std::string::npos) << *pace;
  // The difference is positive only if the pace line was logged after the last attempt.
  EXPECT_GT(pace - std::find(play.logged.begin(), play.logged.end(), reports.back()), 0);
}

TEST_F(AutoplayTest, AFailIsReportedAndTheSameLevelIsPlayedAgain) {
  // The level has to be there before its cans can be looked up.
  play.Frames(2);
  // Kinematic bodies do not react to hits, so the cans cannot be knocked away and the first
  // attempt fails. The change does not carry over to the replay, which is won.
  for (Target* can : play.level()->gameObject()->GetComponentsInChildren<Target>())
    can->GetComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
  // Both attempts count towards the two requested, the failed one makes the exit code 1, and the
  // level index moves on for the win alone.
  EXPECT_EQ(Run(2), 1);
  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].rfind("[Autoplay] Level 1 (id 35): failed after ", 0), 0u) << reports[0];
  EXPECT_EQ(reports[1].rfind("[Autoplay] Level 1 (id 35): won after ", 0), 0u) << reports[1];
  EXPECT_EQ(play.controller->data.levelIndex, 1);
}

}  // namespace
}  // namespace game

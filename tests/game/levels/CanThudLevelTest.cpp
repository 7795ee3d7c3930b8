// Falls and swings never hit a can faster than about 10 units/s, so the two loudest can thuds
// come only from a launcher's fast stream: the shutter level (27) must sound both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameTestGlobals.h"
#include "game/audio/Audio.h"
#include "game/audio/SoundEffect.h"
#include "game/flow/LevelCheck.h"
#include "game/flow/LevelRun.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsData.h"
#include "game/services/StaticHelper.h"

namespace game {
namespace {

// Lines logged for an effect without clips: one per play.
int Played(const std::vector<std::string>& logged, const std::string& effect) {
  const std::string text = "Trying to play sound effect " + effect + ",";
  int count = 0;
  for (const std::string& line : logged) count += line.rfind(text, 0) == 0;
  return count;
}

TEST(CanThudLevelTest, TheShutterLevelsStreamHitsItsCanHardAndThenLessHard) {
  engine::MemoryPreferenceStore store;
  std::vector<std::string> logged;
  testing::GameTestGlobals globals;
  globals.Set(store, &logged);
  LevelsData list;
  std::string error;
  ASSERT_TRUE(LevelsData::Load("levels/index.json", list, error)) << error;
  const LevelTemplate* shutter = nullptr;
  for (const auto& entry : list.levels)
    if (entry && LevelsData::IdFromName(entry->name) == 27) shutter = &*entry;
  ASSERT_NE(shutter, nullptr);

  LevelRun run(*shutter);
  ASSERT_TRUE(run.built()) << run.problem();
  Audio* audio = run.world().CreateGameObject("Audio")->AddComponent<Audio>();
  for (auto [name, effect] : {std::pair{"canAllHi", &audio->canAllHi},
                              std::pair{"canAllMid", &audio->canAllMid}}) {
    *effect = std::make_shared<SoundEffect>();
    (*effect)->name = name;
  }
  StaticHelper::audio = audio;
  run.Settle();
  run.Play(run.level().solution);
  run.RunOut(LevelCheck::SETTLE_SECONDS, false);
  // The win comes with the first pellet on the high can; the game plays on under its result.
  for (int frame = 0; frame < 30; ++frame) run.Frame();
  StaticHelper::audio = nullptr;

  EXPECT_TRUE(run.Won());
  EXPECT_GE(Played(logged, "canAllHi"), 1);
  EXPECT_GE(Played(logged, "canAllMid"), 1);
}

}  // namespace
}  // namespace game

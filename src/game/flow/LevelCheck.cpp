#include "game/flow/LevelCheck.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/app/EngineSystems.h"
#include "engine/app/OffscreenDisplay.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/services/PersistentData.h"
#include "game/levels/Level.h"
#include "game/levels/LevelStage.h"
#include "game/levels/LevelsData.h"
#include "game/play/Ball.h"

namespace game {
namespace {
// Halfway through the first swipe: the level as laid out, with the cutting line and the
// scissors over it.
float PictureTime(const Level& level) {
  for (const engine::InputAction& action : level.solution)
    if (action.kind == engine::InputAction::Kind::Swipe) return action.at + action.duration / 2;
  return LevelCheck::STILL_PICTURE_SECONDS;
}

void Play(engine::World& world, Level& level, LevelCheck::Result& result,
          const std::string& picture, int width, int height) {
  result.info = level.GetLevelInfo();
  result.valid = level.IsValid();
  const bool hasBall = !level.gameObject()->GetComponentsInChildren<Ball>(true).empty();
  level.Setup();
  while (engine::Time::unscaledTime < Level::SOLUTION_START_DELAY)
    world.Frame(LevelCheck::FRAME_SECONDS);
  level.PlaySolution();
  // Drawing costs time, so only the kept frame is drawn.
  std::optional<float> pictureAt;
  if (!picture.empty()) pictureAt = engine::Time::unscaledTime + PictureTime(level);
  engine::Input& input = world.service<engine::Input>();
  float settled = 0;
  while (!level.IsFinished() && settled < LevelCheck::SETTLE_SECONDS) {
    if (pictureAt && engine::Time::unscaledTime + LevelCheck::FRAME_SECONDS >= *pictureAt) {
      engine::OffscreenDisplay frame(world, width, height);
      frame.Clear(0, 0, 0);
      world.Frame(LevelCheck::FRAME_SECONDS);
      frame.SavePng(picture);
      pictureAt.reset();
    } else {
      world.Frame(LevelCheck::FRAME_SECONDS);
    }
    if (input.scriptFinished()) settled += engine::Time::deltaTime;
  }
  result.seconds = engine::Time::time;
  result.won = level.IsFinished() && level.HaveAllTargetsMoved();
  if (!hasBall)
    result.problem = "no ball";
  else if (level.solution.empty())
    result.problem = "no recorded solution";
  else if (!result.won)
    result.problem =
        level.IsFinished() ? "failed: every ball was lost" : "not won: a can is still standing";
}
}  // namespace

std::string LevelCheck::PicturePath(const std::string& picture, const std::string& levelName) {
  std::filesystem::path path(picture);
  std::filesystem::path named = path.parent_path() / (path.stem().string() + "-" + levelName);
  named += path.extension();
  return named.string();
}

LevelCheck::Result LevelCheck::CheckLevel(const LevelTemplate& level, const std::string& picture,
                                          int width, int height) {
  Result result;
  engine::Time::Reset();
  engine::tween::Reset();
  engine::MemoryPreferenceStore store;
  PersistentData::SetStore(&store);
  {
    engine::World world;
    engine::InstallEngineSystems(world);
    if (LevelStage::Build(world, result.problem)) {
      engine::GameObject* root = engine::Prefabs::Instantiate(world, level.asset);
      Level* running = root ? root->GetComponent<Level>() : nullptr;
      if (!running) {
        result.problem = root ? "the root has no Level" : engine::Prefabs::lastError();
      } else {
        root->name = level.name;
        Play(world, *running, result, picture, width, height);
      }
    }
    engine::tween::Reset();
  }
  PersistentData::SetStore(nullptr);
  engine::Time::Reset();
  return result;
}

int LevelCheck::Run(const std::string& listAsset, const std::string& picture, int width,
                    int height) {
  LevelsData list;
  std::string error;
  if (!LevelsData::Load(listAsset, list, error)) {
    engine::Log::Error("[LevelCheck] Cannot read the level list " + listAsset + ": " + error);
    return 1;
  }
  int failures = 0;
  for (size_t i = 0; i < list.levels.size(); ++i) {
    if (!list.levels[i]) {
      engine::Log::Error("[LevelCheck] " + list.name + " index " + std::to_string(i) +
                         " names no level.");
      ++failures;
      continue;
    }
    const LevelTemplate& level = *list.levels[i];
    const std::string shot = picture.empty() ? "" : PicturePath(picture, level.name);
    Result r = CheckLevel(level, shot, width, height);
    if (!r.info.empty()) engine::Log::Info(r.info);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
    if (r.valid && r.problem.empty()) {
      engine::Log::Info("[LevelCheck] " + level.name + ": won in " + seconds + " s");
    } else {
      ++failures;
      engine::Log::Error("[LevelCheck] " + level.name + ": " +
                         (r.problem.empty() ? std::string("invalid") : r.problem) +
                         (r.valid ? "" : " (the level is not valid)"));
    }
  }
  const int total = static_cast<int>(list.levels.size());
  engine::Log::Info("[LevelCheck] " + std::to_string(total - failures) + " of " +
                    std::to_string(total) + " levels pass.");
  return failures == 0 ? 0 : 1;
}

}  // namespace game

/*
 * Drives the running game from a hook that fires after each frame's late update. A tick either
 * starts the solution of a newly seen level, watches the attempt under way, or waits out the pause
 * after a result. Reporting an outcome ends the attempt and leads to that pause, or to the finish
 * callback after the last one.
 */
#include "Autoplay.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "game/core/StaticHelper.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"

namespace game {

Autoplay::Autoplay(engine::World& world, int levels, std::function<void(int)> finished)
    : levels_(levels), finished_(std::move(finished)) {
  // The hook captures this object, so it must outlive the world's last frame.
  world.AddHook(engine::World::Phase::AfterLateUpdate, 0, [this] { Tick(); });
}

void Autoplay::Tick() {
  if (done_) return;
  LevelController* controller = StaticHelper::levelController;
  if (!controller) return;
  if (waitingToLeave_) {
    // Unscaled time keeps the pause running even when the game has stopped its own clock.
    if (engine::Time::unscaledTime < leaveAt_) return;
    waitingToLeave_ = false;
    if (GameController* game = StaticHelper::gameController)
      game->LoadMainMenuAfterGame(leaveWon_);
    else
      controller->StartLevel();
    return;
  }
  engine::GameObject* root = controller->currentLevel.get();
  Level* level = root ? root->GetComponent<Level>() : nullptr;
  if (!level) return;
  // The reference is empty before the first attempt and after each report, so the level found then
  // counts as new.
  if (level != playing_.get()) {
    playing_ = level;
    startTime_ = engine::Time::time;
    level->PlaySolution();
    return;
  }
  if (level->IsFinished() || controller->currentLevelCompleted || controller->currentLevelFailed) {
    Report(controller->currentLevelCompleted);
    return;
  }
  if (engine::Time::time - startTime_ > ATTEMPT_LIMIT_SECONDS) Report(false);
}

void Autoplay::Report(bool won) {
  // With index 3 in play, a loss prints 3 + 1 = 4; a win has made the index 4 and prints 4 too.
  LevelController* controller = StaticHelper::levelController;
  // A win has already moved the index on: the number played is the index itself.
  const int number = controller->data.levelIndex + (won ? 0 : 1);
  const int id = controller->GetCurrentLevelId();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", engine::Time::time - startTime_);
  engine::Log::Info("[Autoplay] Level " + std::to_string(number) + " (id " + std::to_string(id) +
                    "): " + (won ? "won" : "failed") + " after " + seconds + " s");
  allWon_ = allWon_ && won;
  playing_.reset();
  if (++played_ >= levels_) {
    // Set before the callback, so later ticks do nothing if the world keeps running.
    done_ = true;
    if (finished_) finished_(allWon_ ? 0 : 1);
    return;
  }
  waitingToLeave_ = true;
  leaveWon_ = won;
  leaveAt_ = engine::Time::unscaledTime + RESULT_PAUSE_SECONDS;
}

}  // namespace game

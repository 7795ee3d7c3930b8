#include "game/flow/Autoplay.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/flow/AutoplayRewards.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/screens/AndroidRate.h"
#include "game/screens/GameOver.h"
#include "game/screens/GameWin.h"
#include "game/services/StaticHelper.h"
#include "game/ui/UIDirector.h"

namespace game {
namespace {
bool Pressable(const engine::Button* button) {
  return button && button->isActiveAndEnabled() && button->IsInteractable();
}
}  // namespace

Autoplay::Autoplay(engine::World& world, int levels, std::function<void(int)> finished)
    : world_(world),
      levels_(levels),
      finished_(std::move(finished)),
      simulatedFrom_(engine::Time::unscaledTime) {
  world.AddHook(engine::World::Phase::AfterLateUpdate, 0, [this] { Tick(); });
}

void Autoplay::Tick() {
  if (done_) return;
  LevelController* controller = StaticHelper::levelController;
  if (!controller) return;
  engine::GameObject* root = controller->currentLevel.get();
  Level* level = root ? root->GetComponent<Level>() : nullptr;
  if (stage_ == Stage::WaitingForLevel || stage_ == Stage::Leaving) {
    // The finished level stays in `playing_` until it is destroyed: anything else is new.
    if (level && level != playing_.get())
      StartPlaying(*controller, *level);
    else if (stage_ == Stage::Leaving)
      Leave(*controller);
    return;
  }
  if (stage_ == Stage::Preparing && level && level == playing_.get()) {
    Prepare(*controller, *level);
    return;
  }
  if (!level || level != playing_.get()) {
    Report("abandoned", false);
  } else if (controller->currentLevelCompleted) {
    Report("won", true);
  } else if (controller->currentLevelFailed || level->IsFinished()) {
    Report("failed", false);
  } else if (engine::Time::time - startTime_ > ATTEMPT_LIMIT_SECONDS) {
    // Closed off as a fail, so that the game offers its restart.
    controller->LevelFailed();
    Report("not finished", false);
  }
}

void Autoplay::StartPlaying(LevelController& controller, Level& level) {
  stage_ = Stage::Preparing;
  playing_ = &level;
  number_ = controller.data.levelIndex + 1;
  id_ = controller.GetCurrentLevelId();
  startTime_ = engine::Time::time;
  waited_ = 0;
  nextTapAt_ = 0;
}

void Autoplay::Prepare(LevelController& controller, Level& level) {
  const double now = engine::Time::unscaledClock;
  // Summed from zero as the level check's clock is, so the solution starts on the same frame
  // of the level whatever the game clock reads.
  waited_ += engine::Time::unscaledDeltaTime;
  // The rate dialog comes up over the menu after a few levels and takes every touch: it is
  // closed first, and the solution waits until it has gone.
  UIDirector* director = StaticHelper::uiDirector;
  if (AndroidRate* rate = director ? director->GetPanel<AndroidRate>() : nullptr;
      rate && rate->IsVisible()) {
    if (rate->IsInteractable() && now >= nextTapAt_) {
      Tap("Close");
      nextTapAt_ = now + RETAP_SECONDS;
    }
    heldByDialog_ = true;
    return;
  }
  if (waited_ < Level::SOLUTION_START_DELAY) return;
  // A solution is timed from the level's start, and the level moved on while the dialog was
  // up: it plays on a fresh start of the same level.
  if (heldByDialog_) {
    heldByDialog_ = false;
    stage_ = Stage::WaitingForLevel;
    controller.StartLevel();
    // Counted from this frame, as a level started anywhere else is.
    Tick();
    return;
  }
  stage_ = Stage::Playing;
  level.PlaySolution();
}

void Autoplay::Report(const char* outcome, bool won) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", engine::Time::time - startTime_);
  const GameController* game = StaticHelper::gameController;
  const std::string wallet = game ? ", keys " + std::to_string(game->data.keys) + ", gems " +
                                        std::to_string(game->data.gems)
                                  : std::string();
  engine::Log::Info("[Autoplay] Level " + std::to_string(number_) + " (id " + std::to_string(id_) +
                    "): " + outcome + " after " + seconds + " s" + wallet);
  allWon_ = allWon_ && won;
  lastWon_ = won;
  if (++played_ >= levels_) {
    Finish(allWon_ ? 0 : 1);
    return;
  }
  stage_ = Stage::Leaving;
  leaveSince_ = engine::Time::unscaledClock;
  nextTapAt_ = leaveSince_ + RESULT_PAUSE_SECONDS;
}

void Autoplay::Leave(LevelController& controller) {
  const double now = engine::Time::unscaledClock;
  if (now < nextTapAt_) return;
  if (now - leaveSince_ > LEAVE_LIMIT_SECONDS) {
    engine::Log::Error("[Autoplay] The result screen did not lead to another level.");
    allWon_ = false;
    Finish(1);
    return;
  }
  nextTapAt_ = now + RETAP_SECONDS;
  if (TapResultScreen()) return;
  // No screen to go through: the next level (or the same one after a fail) directly.
  nextTapAt_ = now + LEAVE_LIMIT_SECONDS;
  controller.StartLevel();
}

bool Autoplay::TapResultScreen() {
  UIDirector* director = StaticHelper::uiDirector;
  if (!director) return false;
  if (lastWon_) {
    if (std::optional<std::string> reward = AutoplayRewards::NextTap(*director)) {
      if (!reward->empty()) {
        Tap(*reward);
        // Every step through the reward screens gives them time for the next one.
        leaveSince_ = engine::Time::unscaledTime;
      }
      return true;
    }
    GameWin* win = director->GetPanel<GameWin>();
    if (!win) return false;
    if (Pressable(win->noThanksButton))
      Tap("NoThanks");
    else if (win->IsInteractable() && Pressable(win->nextButton))
      Tap("NextButton");
    return true;
  }
  GameOver* over = director->GetPanel<GameOver>();
  if (!over) return false;
  if (over->IsInteractable() && Pressable(over->restartButton)) Tap("RestartButton");
  return true;
}

void Autoplay::Tap(const std::string& objectName) {
  engine::InputAction tap;
  tap.kind = engine::InputAction::Kind::TapObject;
  tap.object = objectName;
  engine::InputScript script;
  script.actions.push_back(tap);
  world_.service<engine::Input>().Play(script);
}

void Autoplay::Finish(int exitCode) {
  done_ = true;
  engine::Log::Info("[Autoplay] " + pace_.Summary(engine::Time::unscaledTime - simulatedFrom_));
  if (finished_) finished_(exitCode);
}

}  // namespace game

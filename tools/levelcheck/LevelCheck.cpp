/*
 * Plays each level of a list to its end without a display and turns the outcomes into an exit
 * code. Every level gets a fresh world, clock and preference store, so no result depends on the
 * levels before it. The stage is built first, then the level is created, set up and handed its
 * solution, and frames are stepped until it finishes or its settling time runs out.
 */
#include "LevelCheck.h"

#include <cstdio>
#include <memory>

#include "engine/app/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/core/PersistentData.h"
#include "game/core/StaticHelper.h"
#include "game/levels/Level.h"
#include "game/levels/LevelsData.h"
#include "game/physics/GameInput.h"

namespace game {
namespace {
// A fixed step makes the simulated time independent of how fast the machine runs.
constexpr float kFrameSeconds = 1.f / 60.f;

// Builds an object and switches it off, so it serves as a pattern for the level without taking
// part in play itself. Returns null when the asset cannot be built, which the caller checks for.
engine::GameObject* Template(engine::World& world, const char* asset) {
  engine::GameObject* made = engine::Prefabs::Instantiate(world, asset);
  if (made) made->SetActive(false);
  return made;
}

// What a level needs around it to be played: the camera, the templates ropes are made from and
// the swipe input.
bool BuildStage(engine::World& world, std::string& problem) {
  engine::InstallEngineSystems(world);
  if (!engine::Prefabs::Instantiate(world, "presets/camera_rig.json")) {
    problem = "no camera rig: " + engine::Prefabs::lastError();
    return false;
  }
  auto* controller = world.CreateGameObject("GameController")->AddComponent<GameController>();
  controller->ropeLinkTemplate = Template(world, "templates/rope_link.json");
  controller->chainLinkTemplate = Template(world, "templates/chain_link.json");
  controller->ropeTemplate = Template(world, "templates/rope.json");
  controller->linksParent = world.CreateGameObject("Links");
  // Published before the input prefab and the level are created, so their code can already reach
  // the controller.
  StaticHelper::gameController = controller;
  engine::GameObject* input = engine::Prefabs::Instantiate(world, "templates/game_input.json");
  // The four pieces are checked together, so one message covers them all and carries the last
  // prefab error.
  if (!controller->ropeLinkTemplate || !controller->chainLinkTemplate ||
      !controller->ropeTemplate || !input) {
    problem = "the play templates cannot be built: " + engine::Prefabs::lastError();
    return false;
  }
  StaticHelper::gameInput = input->GetComponent<GameInput>();
  return true;
}
}  // namespace

// Any failure to build the stage or the level leaves the result neither valid nor won, with the
// reason in its problem text. Clean-up runs on every path, since none returns early.
LevelCheck::Result LevelCheck::CheckLevel(const LevelTemplate& level) {
  Result result;
  engine::Time::Reset();
  engine::tween::Reset();
  engine::MemoryPreferenceStore store;
  PersistentData::SetStore(&store);
  {
    // The world must go before the store is uninstalled, as its objects may still use preferences
    // while being destroyed.
    engine::World world;
    if (BuildStage(world, result.problem)) {
      engine::GameObject* root = engine::Prefabs::Instantiate(world, level.asset);
      Level* running = root ? root->GetComponent<Level>() : nullptr;
      if (!running) {
        result.problem = root ? "the root has no Level" : engine::Prefabs::lastError();
      } else {
        root->name = level.name;
        result.info = running->GetLevelInfo();
        result.valid = running->IsValid();
        running->Setup();
        running->PlaySolution();
        engine::Input& input = world.service<engine::Input>();
        float settled = 0;
        while (!running->IsFinished() && settled < SETTLE_SECONDS) {
          world.Frame(kFrameSeconds);
          // Settling time counts only once the scripted input is over, so a long solution is not
          // cut short. At 1/60 s a frame, 20 seconds allow about 1200 further frames.
          if (input.scriptFinished()) settled += engine::Time::deltaTime;
        }
        // The clock was reset at the start, so this covers the solution and the settling together.
        result.seconds = engine::Time::time;
        // Finishing is not enough, because a level also finishes when it is lost; the targets must
        // have moved as well.
        result.won = running->IsFinished() && running->HaveAllTargetsMoved();
        if (!result.won)
          result.problem = running->IsFinished() ? "failed: every ball was lost"
                                                 : "not won: a can is still standing";
      }
    }
    engine::tween::Reset();
  }
  PersistentData::SetStore(nullptr);
  engine::Time::Reset();
  return result;
}

// An unreadable list fails at once, while a bad level is counted and the loop goes on, so one run
// reports every failure.
int LevelCheck::Run(const std::string& listAsset) {
  LevelsData list;
  std::string error;
  if (!LevelsData::Load(listAsset, list, error)) {
    engine::Log::Error("[LevelCheck] Cannot read the level list " + listAsset + ": " + error);
    return 1;
  }
  int failures = 0;
  for (size_t i = 0; i < list.levels.size(); ++i) {
    // An empty entry still counts towards the total: of 10 entries with one empty and one lost, 8
    // pass.
    if (!list.levels[i]) {
      engine::Log::Error("[LevelCheck] " + list.name + " index " + std::to_string(i) +
                         " names no level.");
      ++failures;
      continue;
    }
    const LevelTemplate& level = *list.levels[i];
    Result r = CheckLevel(level);
    if (!r.info.empty()) engine::Log::Info(r.info);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
    if (r.valid && r.won) {
      engine::Log::Info("[LevelCheck] " + level.name + ": won in " + seconds + " s");
    } else {
      ++failures;
      // A level can be won and still fail by being invalid; its problem text is then empty, so
      // "invalid" takes its place.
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

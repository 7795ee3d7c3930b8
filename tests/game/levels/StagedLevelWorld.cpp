/*
 * Builds a headless world with the real level stage and a LevelController, then lets tests step
 * frames and swipe as a player would. The level stage is built before the controller, and the
 * outcome counters are attached before any frame runs.
 */
#include "StagedLevelWorld.h"

#include <gtest/gtest.h>

#include "engine/app/EngineSystems.h"
#include "engine/input/Input.h"
#include "engine/input/WorldSwipe.h"
#include "engine/scene/GameObject.h"
#include "game/services/StaticHelper.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelStage.h"

namespace game {

StagedLevelWorld::StagedLevelWorld() {
  globals_.Set(store, &logged);
  world = std::make_unique<engine::World>();
  engine::InstallEngineSystems(*world);
  std::string problem;
  EXPECT_TRUE(LevelStage::Build(*world, problem)) << problem;
  controller = world->CreateGameObject("LevelController")->AddComponent<LevelController>();
  controller->OnLevelCompleted.Add([this] { ++completed; });
  controller->OnLevelFailed.Add([this] { ++failed; });
  StaticHelper::levelController = controller;
}

StagedLevelWorld::~StagedLevelWorld() {
  // The world is destroyed before the globals it was set up with are reset.
  world.reset();
  globals_.Reset();
}

void StagedLevelWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) world->Frame(1.f / 60.f);
}

void StagedLevelWorld::Swipe(engine::Vector2 from, engine::Vector2 to) {
  engine::Input& input = world->service<engine::Input>();
  input.Play(engine::testing::WorldSwipe(from, to, 0.1f));
  // Plays the swipe to its end, but gives up after 60 frames so that a script that never finishes
  // cannot hang the test.
  for (int i = 0; i < 60 && !input.scriptFinished(); ++i) Frames(1);
}

Level* StagedLevelWorld::level() const {
  // Null while no level is built, so callers that cannot rule this out must check.
  engine::GameObject* root = controller->currentLevel.get();
  return root ? root->GetComponent<Level>() : nullptr;
}

}  // namespace game

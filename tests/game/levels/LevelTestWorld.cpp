/*
 * Runs a LevelController through launches, level completions and relaunches without a real level
 * scene. WriteLevels or UseFixtureList chooses the level list first, then Launch builds a world
 * around it. The store and the SDK outlive each world, so Relaunch continues from the saved state.
 */
#include "LevelTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/math/GameRandom.h"

namespace game {

// Lets the generated level files name TestLevel as a component type.
SNIP_REGISTER_COMPONENT(TestLevel);

namespace fs = std::filesystem;

LevelTestWorld::LevelTestWorld() {
  globals_.Set(store, sdk, &logged, "snip_levels");
  // A fixed seed makes each run draw the same random numbers.
  GameRandom::Seed(7);
}

LevelTestWorld::~LevelTestWorld() {
  // The world goes first, while the globals its components may use are still set.
  world.reset();
  globals_.Reset();
}

void LevelTestWorld::WriteLevels(const std::vector<int>& ids) {
  globals_.WriteLevels(ids, "TestLevel");
}

void LevelTestWorld::UseFixtureList(const std::string& assetName) {
  engine::Assets::SetDataRoot(fs::path(SNIP_SOURCE_DIR) / "tests/fixtures");
  // Prefabs cached from the earlier data root would otherwise be used again.
  engine::Prefabs::ClearCache();
  levelsAsset = assetName;
}

void LevelTestWorld::Remote(const nlohmann::ordered_json& settings) {
  sdk.ApplyRemoteConfig(settings, 1);
}

LevelController& LevelTestWorld::Launch() {
  world = std::make_unique<engine::World>();
  // Creation is held back so that levelsData is set before the controller starts up.
  world->SuspendCreation();
  controller = world->CreateGameObject("LevelController")->AddComponent<LevelController>();
  controller->levelsData = levelsAsset;
  world->ResumeCreation();
  Frame();
  return *controller;
}

LevelController& LevelTestWorld::Relaunch() {
  world.reset();
  controller = nullptr;
  return Launch();
}

void LevelTestWorld::Frame() { world->Frame(1.f / 60.f); }

int LevelTestWorld::CompleteAndNext() {
  // Read first, because completing and starting again may move on to another level.
  int id = controller->GetCurrentLevelId();
  controller->LevelCompleted();
  controller->StartLevel();
  return id;
}

std::vector<int> LevelTestWorld::PlaySequence(int levels) {
  std::vector<int> ids;
  ids.reserve(static_cast<size_t>(levels));
  for (int i = 0; i < levels; ++i) ids.push_back(CompleteAndNext());
  return ids;
}

bool LevelTestWorld::Logged(const std::string& message) const { return CountLogged(message) > 0; }

int LevelTestWorld::CountLogged(const std::string& message) const {
  return static_cast<int>(std::count(logged.begin(), logged.end(), message));
}

}  // namespace game

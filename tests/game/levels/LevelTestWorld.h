#pragma once
// A headless game scene for level sequencing: memory preferences, the local SDK with scripted
// remote values, and a data folder of generated level files.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalPublisherSdk.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "game/GameTestGlobals.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelRoot.h"

namespace game {

// The level component as far as sequencing needs it.
class TestLevel : public engine::Component, public LevelRoot {
 public:
  int setups = 0;
  void Setup() override { ++setups; }
};

class LevelTestWorld {
 public:
  LevelTestWorld();
  ~LevelTestWorld();

  // Writes levels/index.json listing `ids` in order (0 writes a null entry) and one level file
  // per id, and makes that folder the data root.
  void WriteLevels(const std::vector<int>& ids);
  // Uses a list of tests/fixtures as it stands.
  void UseFixtureList(const std::string& assetName);
  void Remote(const nlohmann::ordered_json& settings);

  // Creates the scene with its level controller and runs the first frame.
  LevelController& Launch();
  // Ends the run (the scene goes away) and launches again on the same saved state.
  LevelController& Relaunch();
  void Frame();

  // Id of the running level; then completes it (and runs the level's start again as the game's
  // path back to the menu does).
  int CompleteAndNext();
  std::vector<int> PlaySequence(int levels);
  bool Logged(const std::string& message) const;
  int CountLogged(const std::string& message) const;

  engine::MemoryPreferenceStore store;
  engine::LocalPublisherSdk sdk;
  std::unique_ptr<engine::World> world;
  LevelController* controller = nullptr;
  std::vector<std::string> logged;
  std::string levelsAsset = "levels/index.json";

 private:
  testing::GameTestGlobals globals_;
};

}  // namespace game

#pragma once
// A headless world for whole levels: memory preferences, the level stage (camera, rope
// templates, swipe input) and a level controller that builds the shipped levels in the
// player's order and counts their outcomes. Log lines are kept.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameTestGlobals.h"

namespace game {

class Level;
class LevelController;

class StagedLevelWorld {
 public:
  StagedLevelWorld();
  ~StagedLevelWorld();
  StagedLevelWorld(const StagedLevelWorld&) = delete;
  StagedLevelWorld& operator=(const StagedLevelWorld&) = delete;

  void Frames(int count);
  // A swipe in world units through the input service, as a finger would make it.
  void Swipe(engine::Vector2 from, engine::Vector2 to);
  Level* level() const;

  engine::MemoryPreferenceStore store;
  std::unique_ptr<engine::World> world;
  LevelController* controller = nullptr;
  int completed = 0;
  int failed = 0;
  std::vector<std::string> logged;

 private:
  testing::GameTestGlobals globals_;
};

}  // namespace game

// The heaviest shipped level (the one with the most bodies) built the way the level check plays
// it: the level stage around it, the level instantiated and set up. Shared by the benchmarks.
#pragma once
#include <memory>
#include <string>

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/levels/Level.h"

namespace bench {

// The asset of the shipped level with the most rigid bodies, found once per run.
const std::string& HeaviestLevel();

// A world holding the heaviest level, hanging as it was built.
class HeaviestLevelWorld {
 public:
  HeaviestLevelWorld();
  ~HeaviestLevelWorld();
  HeaviestLevelWorld(const HeaviestLevelWorld&) = delete;
  HeaviestLevelWorld& operator=(const HeaviestLevelWorld&) = delete;

  engine::World& world() { return *world_; }
  game::Level* level() { return level_; }
  bool ok() const { return level_ != nullptr; }

 private:
  engine::MemoryPreferenceStore store_;
  std::unique_ptr<engine::World> world_;
  game::Level* level_ = nullptr;
};

}  // namespace bench

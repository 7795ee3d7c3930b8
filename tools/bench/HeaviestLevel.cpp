/*
 * Finds the shipped level with the most rigid bodies by building each in a throwaway world, then
 * builds that level again in a world that stays alive for a benchmark. Both go through BuildLevel,
 * which needs a world without engine systems.
 */
#include "HeaviestLevel.h"

#include "engine/app/EngineSystems.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "game/services/PersistentData.h"
#include "game/levels/LevelStage.h"
#include "game/levels/LevelsData.h"

namespace bench {
namespace {

using namespace engine;

constexpr float kFrameSeconds = 1.f / 60.f;

game::Level* BuildLevel(World& world, const std::string& asset) {
  InstallEngineSystems(world);
  std::string problem;
  // Null means that the stage, the asset or its Level component failed; otherwise the world owns
  // the returned level.
  if (!game::LevelStage::Build(world, problem)) return nullptr;
  GameObject* root = Prefabs::Instantiate(world, asset);
  game::Level* level = root ? root->GetComponent<game::Level>() : nullptr;
  if (level) level->Setup();
  return level;
}

}  // namespace

const std::string& HeaviestLevel() {
  // The search runs on the first call only; later calls return the stored name.
  static const std::string heaviest = [] {
    MemoryPreferenceStore store;
    game::PersistentData::SetStore(&store);
    game::LevelsData list;
    std::string error, best;
    size_t most = 0;
    if (game::LevelsData::Load("levels/index.json", list, error))
      for (const auto& level : list.levels) {
        if (!level) continue;
        World world;
        if (!BuildLevel(world, level->asset)) continue;
        // Set-up destroys the key; a frame carries that out before the world goes.
        world.Frame(kFrameSeconds);
        size_t bodies = world.FindObjectsOfType<Rigidbody2D>().size();
        // On a tie the earlier level stays. The name remains empty if no level with a body could
        // be built.
        if (bodies > most) {
          most = bodies;
          best = level->asset;
        }
      }
    // The store is local to the search, so it must not stay installed.
    game::PersistentData::SetStore(nullptr);
    tween::Reset();
    return best;
  }();
  return heaviest;
}

HeaviestLevelWorld::HeaviestLevelWorld() {
  Time::Reset();
  tween::Reset();
  game::PersistentData::SetStore(&store_);
  world_ = std::make_unique<World>();
  level_ = BuildLevel(*world_, HeaviestLevel());
  if (level_) world_->Frame(kFrameSeconds);
}

HeaviestLevelWorld::~HeaviestLevelWorld() {
  // The world goes first, so that tweens touched while its objects are destroyed are cleared too.
  world_.reset();
  tween::Reset();
  game::PersistentData::SetStore(nullptr);
}

}  // namespace bench

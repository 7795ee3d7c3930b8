// The heaviest shipped level (the one with the most bodies): one physics step of the level as
// built, and one frame's update (input, fixed steps, components, tweens; no drawing) while its
// solution is played, so that ropes are cut and balls and cans are in motion. Drawing is measured
// by the render bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/EngineSystems.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/PersistentData.h"
#include "game/levels/Level.h"
#include "game/levels/LevelStage.h"
#include "game/levels/LevelsData.h"

namespace {

using namespace engine;

constexpr float kFrameSeconds = 1.f / 60.f;

game::Level* BuildLevel(World& world, const std::string& asset) {
  InstallEngineSystems(world);
  std::string problem;
  if (!game::LevelStage::Build(world, problem)) return nullptr;
  GameObject* root = Prefabs::Instantiate(world, asset);
  game::Level* level = root ? root->GetComponent<game::Level>() : nullptr;
  if (level) level->Setup();
  return level;
}

const std::string& HeaviestLevel() {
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
        if (bodies > most) {
          most = bodies;
          best = level->asset;
        }
      }
    game::PersistentData::SetStore(nullptr);
    tween::Reset();
    return best;
  }();
  return heaviest;
}

// A world holding the heaviest level, hanging as it was built.
class Stage {
 public:
  Stage() {
    Time::Reset();
    tween::Reset();
    game::PersistentData::SetStore(&store_);
    world_ = std::make_unique<World>();
    level_ = BuildLevel(*world_, HeaviestLevel());
    if (level_) world_->Frame(kFrameSeconds);
  }
  ~Stage() {
    world_.reset();
    tween::Reset();
    game::PersistentData::SetStore(nullptr);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  World& world() { return *world_; }
  game::Level* level() { return level_; }
  bool ok() const { return level_ != nullptr; }

 private:
  MemoryPreferenceStore store_;
  std::unique_ptr<World> world_;
  game::Level* level_ = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
  Stage stage;
  if (!stage.ok()) return state.SkipWithError("no level to measure");
  PhysicsWorld2D& physics = stage.world().service<PhysicsWorld2D>();
  for (auto _ : state) physics.Step(Time::fixedDeltaTime);
  state.counters["bodies"] = static_cast<double>(physics.box2d().GetBodyCount());
  state.counters["joints"] = static_cast<double>(physics.box2d().GetJointCount());
  state.SetLabel(HeaviestLevel());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdate(benchmark::State& state) {
  // Seconds of play measured before the level is built again: past the cuts and the falls.
  constexpr int kFramesPerPlay = 240;
  auto stage = std::make_unique<Stage>();
  if (!stage->ok()) return state.SkipWithError("no level to measure");
  stage->level()->PlaySolution();
  int frames = 0;
  for (auto _ : state) {
    stage->world().Frame(kFrameSeconds);
    if (++frames < kFramesPerPlay) continue;
    state.PauseTiming();
    stage.reset();
    stage = std::make_unique<Stage>();
    stage->level()->PlaySolution();
    frames = 0;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

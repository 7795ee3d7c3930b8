// The heaviest shipped level (the one with the most bodies): one physics step, one frame's update
// without drawing, and one software-rendered 1080x1920 frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Display.h"
#include "engine/app/EngineSystems.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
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

namespace {

using namespace engine;

GameObject* Template(World& world, const char* asset) {
  GameObject* made = Prefabs::Instantiate(world, asset);
  if (made) made->SetActive(false);
  return made;
}

// The camera, the rope templates and the swipe input, as the game scene has them.
void BuildStage(World& world) {
  InstallEngineSystems(world);
  Prefabs::Instantiate(world, "presets/camera_rig.json");
  auto* controller = world.CreateGameObject("GameController")->AddComponent<game::GameController>();
  controller->ropeLinkTemplate = Template(world, "templates/rope_link.json");
  controller->chainLinkTemplate = Template(world, "templates/chain_link.json");
  controller->ropeTemplate = Template(world, "templates/rope.json");
  controller->linksParent = world.CreateGameObject("Links");
  game::StaticHelper::gameController = controller;
  Prefabs::Instantiate(world, "templates/game_input.json");
}

game::Level* BuildLevel(World& world, const std::string& asset) {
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
        BuildStage(world);
        if (!BuildLevel(world, level->asset)) continue;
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

// A world holding the heaviest level, settled for half a second.
class Stage {
 public:
  Stage() {
    Time::Reset();
    tween::Reset();
    game::PersistentData::SetStore(&store_);
    world_ = std::make_unique<World>();
    BuildStage(*world_);
    level_ = BuildLevel(*world_, HeaviestLevel());
  }
  ~Stage() {
    world_.reset();
    tween::Reset();
    game::PersistentData::SetStore(nullptr);
  }
  World& world() { return *world_; }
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
  for (auto _ : state) physics.Step(0.02f);
  state.counters["bodies"] = static_cast<double>(physics.box2d().GetBodyCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdate(benchmark::State& state) {
  Stage stage;
  if (!stage.ok()) return state.SkipWithError("no level to measure");
  for (auto _ : state) stage.world().Frame(1.f / 60);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_RenderedFrame(benchmark::State& state) {
  const int width = 1080, height = 1920;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Stage stage;
    if (!stage.ok()) {
      state.SkipWithError("no level to measure");
    } else {
      Display& display = stage.world().service<Display>();
      display.renderer = renderer;
      display.width = width;
      display.height = height;
      for (auto _ : state) stage.world().Frame(1.f / 60);
      display.renderer = nullptr;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

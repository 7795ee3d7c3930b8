// Software-rendered frames through the headless path (the CPU rasterizer drawing straight into
// an offscreen display's surface): the heaviest shipped level as players see it, and a synthetic
// stress scene far heavier than any level (10 textured balls, 16 cans, 4 ropes, 3 chains of 16
// links, 8 platforms and 300 particles). The draw-list benchmarks time the CPU side alone: culling,
// sorting, lighting and projecting every vertex.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <memory>
#include <string>

#include "HeaviestLevel.h"
#include "engine/app/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/raster/RasterWorkers.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/play/PropMeshes.h"

namespace {

using namespace engine;

MeshRenderer* Mesh(World& world, Vector3 position, MeshPtr mesh, MaterialPtr material) {
  GameObject* o = world.CreateGameObject("Piece");
  o->transform()->setPosition(position);
  o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  r->materials = {std::move(material)};
  return r;
}

MaterialPtr Textured(const char* base, const std::string& texture) {
  auto m = std::make_shared<Material>(*MaterialLibrary::Load(base));
  m->setMainTexture(TextureLibrary::Load(texture));
  return m;
}

void BuildStressScene(World& world) {
  GameObject* cam = world.CreateGameObject("Camera");
  cam->transform()->setPosition({0, 4.5f, -14});
  cam->transform()->setEulerAngles({15, 0, 0});
  cam->AddComponent<Camera>()->fieldOfView = 40;
  GameObject* bg = world.CreateGameObject("Background", cam->transform());
  bg->transform()->setLocalPosition({0, 0, 150});
  bg->transform()->setLocalScale({240, 110, 1});
  bg->AddComponent<MeshFilter>()->mesh = MeshFactory::Quad();
  bg->AddComponent<MeshRenderer>()->materials = {
      MaterialLibrary::Load("presets/materials/background.json")};

  const char* balls[] = {"beach", "galaxy", "zebra", "soccer", "gold"};
  MeshPtr sphere = MeshFactory::Sphere(0.24f, 32, 16);
  for (int i = 0; i < 10; ++i)
    Mesh(world, {-1.1f + 0.25f * i, 1.4f + 0.3f * (i % 3), 0}, sphere,
         Textured("presets/materials/ball.json",
                  std::string("textures/balls/") + balls[i % 5] + ".json"));
  const char* cans[] = {"classic", "cola", "lime", "grape"};
  MeshPtr can = MeshLibrary::Load("presets/meshes/can.json");
  for (int i = 0; i < 16; ++i) {
    const int column = i % 8, row = i / 8;
    Mesh(world,
         {-1.2f + 0.33f * static_cast<float>(column), -1.3f + 0.46f * static_cast<float>(row), 0},
         can,
         Textured("presets/materials/can.json",
                  std::string("textures/cans/") + cans[i % 4] + ".json"));
  }
  MeshPtr plank = MeshFactory::RoundedBox({0.9f, 0.2f, 0.35f}, 0.06f, 3);
  for (int i = 0; i < 8; ++i) {
    const int column = i % 4, row = i / 4;
    Mesh(world,
         {-1.f + 0.7f * static_cast<float>(column), -1.7f + 1.8f * static_cast<float>(row), 0},
         plank, MaterialLibrary::Load("presets/materials/obstacle_static.json"));
  }
  for (int r = 0; r < 4; ++r) {
    auto* line = world.CreateGameObject("Rope")->AddComponent<LineRenderer>();
    for (int p = 0; p < 32; ++p)
      line->positions.push_back({-1.f + 0.6f * r + 0.05f * (p % 2), 3.5f - 0.06f * p, 0});
    line->startWidth = line->endWidth = 0.065f;
    line->textureMode = "Tile";
    line->tileLength = 2.2f;
    line->materials = {MaterialLibrary::Load("presets/materials/rope.json")};
  }
  MeshPtr link = game::PropMeshes::ChainLink(0.07f, 0.075f, 0.028f, 4, 6);
  MaterialPtr chain = MaterialLibrary::Load("presets/materials/chain.json");
  for (int c = 0; c < 3; ++c)
    for (int l = 0; l < 16; ++l)
      Mesh(world, {-0.8f + 0.8f * c, 3.2f - 0.115f * l, 0}, link, chain)
          ->transform()
          ->setEulerAngles({0, l % 2 ? 90.f : 0.f, 0});
  for (int s = 0; s < 2; ++s) {
    auto* ps = world.CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
    ps->transform()->setPosition({-0.5f + s, 0.5f, 0});
    ps->shapeType = "Sphere";
    ps->startSpeed = RandomRange(0.5f, 2.f);
    ps->startSize = RandomRange(0.04f, 0.12f);
    ps->startLifetime = 100.f;
    ps->rateOverTime = 0;
    ps->Emit(150);
    ps->Simulate(0.2f);
  }
}

void ReportStats(benchmark::State& state, World& world) {
  const auto& stats = world.service<RenderSystem>().stats();
  state.counters["draws"] = stats.draws;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// The level header players see above the level, in a canvas of the game's reference size. Its
// director lives in the game scene; without one it shows as authored.
bool AddLevelHeader(World& world) {
  const nlohmann::json canvas = {
      {"name", "Canvas"},
      {"components",
       {{{"type", "Canvas"}, {"referenceResolution", {1080, 1920}}, {"screenMatchMode", "Expand"}}}},
      {"children", {{{"prefab", "ui/HeaderLevel.json"}}}}};
  return Prefabs::InstantiateJson(world, canvas, "render_bench") != nullptr;
}

// Frames of settling before timing: ropes stretch and cans sit down on their platforms.
constexpr int kSettleFrames = 30;

// Keeps this thread, and the raster workers it starts, on the first `cpus` CPUs it may use
// (as taskset would) until it goes; 0 leaves them all.
class CpuLimit {
 public:
  explicit CpuLimit(int cpus) {
    sched_getaffinity(0, sizeof before_, &before_);
    if (cpus <= 0 || cpus >= CPU_COUNT(&before_)) return;
    cpu_set_t limited;
    CPU_ZERO(&limited);
    for (int cpu = 0, kept = 0; kept < cpus && cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &limited);
        ++kept;
      }
    limited_ = sched_setaffinity(0, sizeof limited, &limited) == 0;
  }
  ~CpuLimit() {
    if (limited_) sched_setaffinity(0, sizeof before_, &before_);
  }
  CpuLimit(const CpuLimit&) = delete;
  CpuLimit& operator=(const CpuLimit&) = delete;

 private:
  cpu_set_t before_;
  bool limited_ = false;
};

// The heaviest level with its header on an offscreen display of the benchmark's size, on the
// CPUs it names. Arguments: width, height and the CPUs the frame may use (0: all).
class LevelFrameStage {
 public:
  explicit LevelFrameStage(const benchmark::State& state)
      : cpus_(static_cast<int>(state.range(2))) {
    if (!stage_.ok()) {
      problem_ = "no level to measure";
      return;
    }
    target_ = std::make_unique<OffscreenDisplay>(world(), static_cast<int>(state.range(0)),
                                                 static_cast<int>(state.range(1)));
    if (!AddLevelHeader(world())) problem_ = "no level header";
  }
  World& world() { return stage_.world(); }
  // Empty when the stage is ready.
  const char* problem() const { return problem_; }

 private:
  const CpuLimit cpus_;
  bench::HeaviestLevelWorld stage_;
  std::unique_ptr<OffscreenDisplay> target_;
  const char* problem_ = nullptr;
};

void BM_LevelFrame(benchmark::State& state) {
  LevelFrameStage stage(state);
  if (stage.problem()) return state.SkipWithError(stage.problem());
  World& world = stage.world();
  for (int i = 0; i < kSettleFrames; ++i) world.Frame(1.f / 60);
  for (auto _ : state) world.Frame(1.f / 60);
  ReportStats(state, world);
  state.counters["threads"] = RasterWorkers::DefaultThreads() + 1;
  state.SetLabel(bench::HeaviestLevel());
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"w", "h", "cpus"})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 2})
    ->Args({540, 1080, 0})
    ->Args({540, 1080, 2})
    ->Unit(benchmark::kMillisecond);

// The same frame a second into the win's confetti, which rains over the level and the
// result screen while they settle.
void BM_WinBurstFrame(benchmark::State& state) {
  LevelFrameStage stage(state);
  if (stage.problem()) return state.SkipWithError(stage.problem());
  World& world = stage.world();
  GameObject* burst = Prefabs::Instantiate(world, "presets/effects/win_confetti.json");
  if (!burst) return state.SkipWithError("no win burst");
  constexpr int kBurstFrames = 60;
  for (int i = 0; i < kBurstFrames; ++i) world.Frame(1.f / 60);
  int particles = 0;
  for (ParticleSystem* ps : burst->GetComponentsInChildren<ParticleSystem>()) {
    particles += ps->particleCount();
    // Held in mid-flight, so every timed frame draws the whole burst.
    ps->useUnscaledTime = false;
  }
  const float timeScale = Time::timeScale;
  Time::timeScale = 0;
  for (auto _ : state) world.Frame(1.f / 60);
  Time::timeScale = timeScale;
  ReportStats(state, world);
  state.counters["particles"] = particles;
  state.counters["threads"] = RasterWorkers::DefaultThreads() + 1;
}
BENCHMARK(BM_WinBurstFrame)
    ->ArgNames({"w", "h", "cpus"})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 2})
    ->Unit(benchmark::kMillisecond);

// Times building `camera`'s draw list at 1080x1920.
void TimeDrawList(benchmark::State& state, World& world, Camera& camera) {
  camera.SetTargetSize(1080, 1920);
  DrawList list;
  RenderSystem& system = world.service<RenderSystem>();
  for (auto _ : state) {
    system.BuildDrawList(camera, 1080, 1920, list);
    benchmark::DoNotOptimize(list.triangleCount());
  }
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}

// The draw list of the main camera alone on the settled level.
void BM_LevelDrawList(benchmark::State& state) {
  bench::HeaviestLevelWorld stage;
  if (!stage.ok()) return state.SkipWithError("no level to measure");
  World& world = stage.world();
  for (int i = 0; i < kSettleFrames; ++i) world.Frame(1.f / 60);
  Camera* camera = Camera::main();
  if (!camera) return state.SkipWithError("no main camera");
  TimeDrawList(state, world, *camera);
}
BENCHMARK(BM_LevelDrawList)->Unit(benchmark::kMillisecond);

void BM_StressSceneFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  World world;
  OffscreenDisplay target(world, width, height);
  BuildStressScene(world);
  world.Frame(1.f / 60);
  for (auto _ : state) world.Frame(1.f / 60);
  ReportStats(state, world);
}
BENCHMARK(BM_StressSceneFrame)
    ->Args({1080, 1920})
    ->Args({540, 1080})
    ->Unit(benchmark::kMillisecond);

void BM_StressSceneDrawList(benchmark::State& state) {
  World world;
  BuildStressScene(world);
  Camera* camera = world.FindObjectOfType<Camera>();
  TimeDrawList(state, world, *camera);
}
BENCHMARK(BM_StressSceneDrawList)->Unit(benchmark::kMillisecond);

}  // namespace

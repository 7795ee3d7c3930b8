// One software-rendered frame of a heavy level at 1080x1920: gradient background, 10 textured
// balls, 16 cans, 4 ropes, 3 chains of 16 links, 8 platforms and 300 particles, drawn through
// the headless path (CPU rasterizer, then one copy onto SDL's software renderer).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/World.h"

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

void BuildHeavyLevel(World& world) {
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
  for (int i = 0; i < 16; ++i)
    Mesh(world, {-1.2f + 0.33f * (i % 8), -1.3f + 0.46f * (i / 8), 0}, can,
         Textured("presets/materials/can.json",
                  std::string("textures/cans/") + cans[i % 4] + ".json"));
  MeshPtr plank = MeshFactory::RoundedBox({0.9f, 0.2f, 0.35f}, 0.06f, 3);
  for (int i = 0; i < 8; ++i)
    Mesh(world, {-1.f + 0.7f * (i % 4), -1.7f + 1.8f * (i / 4), 0}, plank,
         MaterialLibrary::Load("presets/materials/obstacle_static.json"));
  for (int r = 0; r < 4; ++r) {
    auto* line = world.CreateGameObject("Rope")->AddComponent<LineRenderer>();
    for (int p = 0; p < 32; ++p)
      line->positions.push_back({-1.f + 0.6f * r + 0.05f * (p % 2), 3.5f - 0.06f * p, 0});
    line->startWidth = line->endWidth = 0.065f;
    line->textureMode = "Tile";
    line->tileLength = 2.2f;
    line->materials = {MaterialLibrary::Load("presets/materials/rope.json")};
  }
  MeshPtr link = MeshFactory::ChainLink(0.07f, 0.075f, 0.028f, 4, 6);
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

void BM_HeavyLevelFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    World world;
    Display& display = world.service<Display>();
    display.renderer = renderer;
    display.width = width;
    display.height = height;
    BuildHeavyLevel(world);
    world.Frame(1.f / 60);
    for (auto _ : state) world.Frame(1.f / 60);
    const auto& stats = world.service<RenderSystem>().stats();
    state.counters["draws"] = stats.draws;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    display.renderer = nullptr;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
// The CPU side alone: culling, sorting, lighting and projecting every vertex into a draw list.
void BM_HeavyLevelDrawList(benchmark::State& state) {
  World world;
  BuildHeavyLevel(world);
  Camera* camera = world.FindObjectOfType<Camera>();
  camera->SetTargetSize(1080, 1920);
  DrawList list;
  RenderSystem& system = world.service<RenderSystem>();
  for (auto _ : state) {
    system.BuildDrawList(*camera, 1080, 1920, list);
    benchmark::DoNotOptimize(list.triangleCount());
  }
}
BENCHMARK(BM_HeavyLevelDrawList)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_HeavyLevelFrame)->Args({1080, 1920})->Args({540, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

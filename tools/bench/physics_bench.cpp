// The heaviest shipped level (the one with the most bodies): one physics step of the level as
// built, and one frame's update (input, fixed steps, components, tweens; no drawing) while its
// solution is played, so that ropes are cut and balls and cans are in motion. Drawing is measured
// by the render bench.
#include <benchmark/benchmark.h>

#include <memory>

#include "HeaviestLevel.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/Time.h"

namespace {

using namespace engine;

constexpr float kFrameSeconds = 1.f / 60.f;

void BM_PhysicsStep(benchmark::State& state) {
  bench::HeaviestLevelWorld stage;
  if (!stage.ok()) return state.SkipWithError("no level to measure");
  PhysicsWorld2D& physics = stage.world().service<PhysicsWorld2D>();
  for (auto _ : state) physics.Step(Time::fixedDeltaTime);
  state.counters["bodies"] = static_cast<double>(physics.box2d().GetBodyCount());
  state.counters["joints"] = static_cast<double>(physics.box2d().GetJointCount());
  state.SetLabel(bench::HeaviestLevel());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdate(benchmark::State& state) {
  // Seconds of play measured before the level is built again: past the cuts and the falls.
  constexpr int kFramesPerPlay = 240;
  auto stage = std::make_unique<bench::HeaviestLevelWorld>();
  if (!stage->ok()) return state.SkipWithError("no level to measure");
  stage->level()->PlaySolution();
  int frames = 0;
  for (auto _ : state) {
    stage->world().Frame(kFrameSeconds);
    if (++frames < kFramesPerPlay) continue;
    state.PauseTiming();
    stage.reset();
    stage = std::make_unique<bench::HeaviestLevelWorld>();
    stage->level()->PlaySolution();
    frames = 0;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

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

// The "box2d" counter is the part of each frame spent inside Box2D's own steps, timed in the
// same frames: the rest is the engine's.
void BM_FrameUpdate(benchmark::State& state) {
  // Seconds of play measured before the level is built again: past the cuts and the falls.
  constexpr int kFramesPerPlay = 240;
  std::unique_ptr<bench::HeaviestLevelWorld> stage;
  double box2dSeconds = 0;
  auto play = [&] {
    if (stage) box2dSeconds += stage->world().service<PhysicsWorld2D>().box2dSeconds();
    stage.reset();
    stage = std::make_unique<bench::HeaviestLevelWorld>();
    if (!stage->ok()) return false;
    stage->world().service<PhysicsWorld2D>().setMeasuringBox2D(true);
    stage->level()->PlaySolution();
    return true;
  };
  if (!play()) return state.SkipWithError("no level to measure");
  int frames = 0;
  for (auto _ : state) {
    stage->world().Frame(kFrameSeconds);
    if (++frames < kFramesPerPlay) continue;
    state.PauseTiming();
    play();
    frames = 0;
    state.ResumeTiming();
  }
  box2dSeconds += stage->world().service<PhysicsWorld2D>().box2dSeconds();
  state.counters["box2d"] = benchmark::Counter(box2dSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

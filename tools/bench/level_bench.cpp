// Loading levels and running them without drawing. BM_LevelLoad builds the heaviest shipped
// level on the level stage (argument 1), or a level holding ten copies of its objects side by
// side (argument 10), so load time can be seen to grow with a level's size. BM_Simulation plays
// every shipped level's solution headlessly as the level check does; its "simulated" counter is
// the game seconds run, to weigh against the wall time.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "HeaviestLevel.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/Assets.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/LevelCheck.h"
#include "game/levels/LevelStage.h"
#include "game/levels/LevelsData.h"
#include "game/services/PersistentData.h"

namespace {

using namespace engine;

// The heaviest level as written, or with its objects `copies` times, each copy further right.
nlohmann::json LevelEntry(int copies) {
  std::string text, error;
  if (!Assets::ReadText(bench::HeaviestLevel(), text, error)) return nullptr;
  nlohmann::json level = nlohmann::json::parse(text, nullptr, false);
  if (copies <= 1 || level.is_discarded()) return level;
  nlohmann::json groups = nlohmann::json::array();
  for (int i = 0; i < copies; ++i)
    groups.push_back({{"name", "Copy" + std::to_string(i)},
                      {"position", {8.f * static_cast<float>(i), 0.f}},
                      {"children", level["children"]}});
  level["children"] = groups;
  return level;
}

void BM_LevelLoad(benchmark::State& state) {
  const nlohmann::json entry = LevelEntry(static_cast<int>(state.range(0)));
  if (entry.is_null() || entry.is_discarded()) return state.SkipWithError("no level to load");
  MemoryPreferenceStore store;
  game::PersistentData::SetStore(&store);
  for (auto _ : state) {
    state.PauseTiming();
    Time::Reset();
    auto world = std::make_unique<World>();
    InstallEngineSystems(*world);
    std::string problem;
    const bool staged = game::LevelStage::Build(*world, problem);
    state.ResumeTiming();
    if (!staged || !Prefabs::InstantiateJson(*world, entry, "level_bench")) {
      state.SkipWithError("the level did not load");
      break;
    }
    state.PauseTiming();
    world.reset();
    tween::Reset();
    state.ResumeTiming();
  }
  game::PersistentData::SetStore(nullptr);
  state.SetLabel(bench::HeaviestLevel());
}
BENCHMARK(BM_LevelLoad)->ArgName("copies")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_Simulation(benchmark::State& state) {
  game::LevelsData list;
  std::string error;
  if (!game::LevelsData::Load("levels/index.json", list, error))
    return state.SkipWithError("no level list");
  double simulated = 0;
  for (auto _ : state)
    for (const auto& level : list.levels)
      if (level) simulated += game::LevelCheck::CheckLevel(*level).simulated;
  state.counters["simulated"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Simulation)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

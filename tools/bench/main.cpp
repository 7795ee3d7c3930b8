// Runs the benchmarks as Google Benchmark would, then prints one table of ratios from that same
// run: each figure against what it should be weighed with (a 60 Hz frame, Box2D's own work, real
// time). Benchmarks left out by --benchmark_filter leave their rows out.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// About 16.67 ms.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kMemoryGoalMb = 120;

struct Measured {
  double ms = 0;  // adjusted real time of one iteration
  std::map<std::string, double> counters;
};

// Keeps each benchmark's time (the median when repeated) while printing as usual.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Mean, deviation and other aggregates are skipped, so they can't pass for a measured time.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      // The run name carries no aggregate suffix, so a median lands in the same entry as its
      // single runs.
      Measured& m = measured[run.run_name.str()];
      // A time of 0 marks an entry not yet filled. The first single run fills it, later
      // repetitions leave it alone, and the median then overwrites it.
      if (median || m.ms == 0) {
        // The adjusted time is in the benchmark's own unit: 2500 in microseconds becomes 2.5 ms.
        m.ms = run.GetAdjustedRealTime() * ToMs(run.time_unit);
        for (const auto& [name, counter] : run.counters) m.counters[name] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The name must match in full, arguments included. Null means that the benchmark didn't run; the
  // pointer is good as long as the reporter lives.
  const Measured* Find(const std::string& name) const {
    auto it = measured.find(name);
    return it == measured.end() ? nullptr : &it->second;
  }

 private:
  static double ToMs(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-6;
      case benchmark::kMicrosecond:
        return 1e-3;
      case benchmark::kMillisecond:
        return 1;
      case benchmark::kSecond:
        return 1e3;
    }
    // Reached only by a value outside the cases above, which is then taken as milliseconds.
    return 1;
  }
  std::map<std::string, Measured> measured;
};

void Row(const char* figure, const std::string& measured, const std::string& against,
         double ratio, const char* goal) {
  // The widths match the heading printed by PrintTable; change both together.
  std::printf("%-46s %12s %14s %9.2fx  %s\n", figure, measured.c_str(), against.c_str(), ratio,
              goal);
}

std::string Format(const char* format, double value) {
  char text[32];
  // Text beyond 31 characters is cut off. The format must take exactly one double.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void PrintTable(const TableReporter& r) {
  std::printf("\n%-46s %12s %14s %10s  %s\n", "Figure", "Measured", "Against", "Ratio", "Goal");
  if (const Measured* update = r.Find("BM_FrameUpdate"); update && update->counters.count("box2d")) {
    // The counter holds seconds per frame. With 0.0002 s in Box2D and a 0.25 ms update, the row
    // shows 250 us against 200 us, 1.25x. A counter of 0 gives a ratio of 0 instead of a division
    // by zero.
    const double box2dUs = update->counters.at("box2d") * 1e6;
    Row("Frame update / Box2D's work inside it", Format("%.1f us", update->ms * 1e3),
        Format("%.1f us", box2dUs), box2dUs > 0 ? update->ms * 1e3 / box2dUs : 0, "<= 1.25x");
  }
  // These must equal the registered names with their arguments; a name that matches nothing just
  // loses its row.
  const char* frames[][2] = {
      {"BM_LevelFrame/w:1080/h:1920/cpus:0", "Level frame 1080x1920, every CPU / 60 Hz"},
      {"BM_LevelFrame/w:1080/h:1920/cpus:2", "Level frame 1080x1920, two CPUs / 60 Hz"},
      {"BM_LevelFrame/w:540/h:1080/cpus:0", "Level frame 540x1080, every CPU / 60 Hz"},
      {"BM_LevelFrame/w:540/h:1080/cpus:2", "Level frame 540x1080, two CPUs / 60 Hz"}};
  // Only the large frame on two CPUs has a goal. It is in milliseconds while the ratio is against
  // 16.7 ms, so 4 ms shows as 0.24x.
  for (const auto& [name, figure] : frames)
    if (const Measured* frame = r.Find(name))
      Row(figure, Format("%.2f ms", frame->ms), Format("%.1f ms", kFrameBudgetMs),
          frame->ms / kFrameBudgetMs,
          std::string(name).find("1080/h:1920/cpus:2") != std::string::npos ? "<= 4 ms" : "");
  // The fixed iteration count is part of the benchmark's name. Both figures are per iteration: 600
  // s simulated in 1.2 s of wall time gives 500x.
  if (const Measured* run = r.Find("BM_Simulation/iterations:2"); run && run->ms > 0) {
    const double simulated = run->counters.count("simulated") ? run->counters.at("simulated") : 0;
    Row("Simulated / wall seconds, every level", Format("%.1f s", simulated),
        Format("%.3f s", run->ms / 1e3), simulated / (run->ms / 1e3), ">= 500x");
  }
  const Measured* one = r.Find("BM_LevelLoad/copies:1");
  const Measured* ten = r.Find("BM_LevelLoad/copies:10");
  if (one)
    Row("Level load, heaviest level / 60 Hz frame", Format("%.2f ms", one->ms),
        Format("%.1f ms", kFrameBudgetMs), one->ms / kFrameBudgetMs, "");
  // Ten copies are weighed against ten single loads: 33 ms against 10 times 3 ms gives 1.10x. More
  // than 1x means that load time grows faster than size.
  if (one && ten && one->ms > 0)
    Row("Level load, ten times the heaviest / 10x one", Format("%.2f ms", ten->ms),
        Format("%.2f ms", 10 * one->ms), ten->ms / (10 * one->ms), "about 1x: linear");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports this peak in kilobytes. It covers the whole process, so it depends on which
  // benchmarks ran.
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  Row("Peak memory of this run / windowed goal", Format("%.0f MB", peakMb),
      Format("%.0f MB", kMemoryGoalMb), peakMb / kMemoryGoalMb, "");
}

}  // namespace

int main(int argc, char** argv) {
  // Initialize takes its own flags out of argv, so whatever is left is unknown and ends the
  // program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The reporter outlives the run because PrintTable reads the times it gathered.
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintTable(reporter);
  return 0;
}

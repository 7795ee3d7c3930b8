#pragma once
#include <chrono>
#include <string>

namespace engine {

// How much faster than real time a run simulates: wall time from construction against the game
// seconds the caller reports.
class SimulationPace {
 public:
  SimulationPace() : start_(std::chrono::steady_clock::now()) {}

  double wallSeconds() const;
  // "89.08 s simulated in 0.17 s wall: 524x real time".
  std::string Summary(double simulatedSeconds) const;

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace engine

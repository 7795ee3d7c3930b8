/*
 * Measures wall time on the steady clock, which system clock changes do not disturb, and formats
 * it against simulated time.
 */
#include "engine/core/SimulationPace.h"

#include <cstdio>

namespace engine {

double SimulationPace::wallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string SimulationPace::Summary(double simulatedSeconds) const {
  const double wall = wallSeconds();
  char text[128];
  // A zero wall time reports 0x instead of dividing by zero.
  std::snprintf(text, sizeof text, "%.2f s simulated in %.2f s wall: %.0fx real time",
                simulatedSeconds, wall, wall > 0 ? simulatedSeconds / wall : 0.0);
  return text;
}

}  // namespace engine

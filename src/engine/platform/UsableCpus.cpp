/*
 * Counts the CPUs the scheduler allows the calling thread, or the machine's CPUs when that cannot
 * be asked.
 */
#include "engine/platform/UsableCpus.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

int UsableCpuCount() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(CPU_COUNT(&allowed), 1);
#endif
  // hardware_concurrency may return 0 for an unknown count.
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace engine

#pragma once

namespace engine {

// How many CPUs this process may run on: its affinity mask where the system has one (taskset,
// containers), else the machine's count; at least 1.
int UsableCpuCount();

}  // namespace engine

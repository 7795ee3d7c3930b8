#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Runs job(0) .. job(count - 1) in up to `workers` child processes, each with its own copy of
// the program's state, so independent checks use every CPU without sharing anything. Each job's
// text comes back in job order; a job whose process died before answering gives none. With one
// worker (or one job) everything runs in this process.
std::vector<std::optional<std::string>> RunInWorkers(int count, int workers,
                                                     const std::function<std::string(int)>& job);

}  // namespace engine

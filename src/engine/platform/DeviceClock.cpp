/*
 * Serves the wall clock through one replaceable process-wide source; Now asks it on each call and
 * reads the system clock while it is empty.
 */
#include "engine/platform/DeviceClock.h"

#include <utility>

namespace engine {
namespace {
DeviceClock::Source& CurrentSource() {
  static DeviceClock::Source source;
  return source;
}
}  // namespace

std::chrono::system_clock::time_point DeviceClock::Now() {
  const auto& source = CurrentSource();
  return source ? source() : std::chrono::system_clock::now();
}

void DeviceClock::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace engine

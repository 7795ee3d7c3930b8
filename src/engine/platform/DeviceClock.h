#pragma once
#include <chrono>
#include <functional>

namespace engine {

// The device's wall clock (UTC). Tests and replays put their own source in its place.
class DeviceClock {
 public:
  using Source = std::function<std::chrono::system_clock::time_point()>;
  static std::chrono::system_clock::time_point Now();
  // An empty source restores the system clock.
  static void SetSource(Source source);
};

}  // namespace engine

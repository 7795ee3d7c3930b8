#pragma once
#include <vector>

#include "engine/audio/HapticDevice.h"

namespace game::testing {

// Records what the OS was asked; its constants are Android's.
class RecordingHapticDevice : public engine::HapticDevice {
 public:
  engine::HapticConstants LookUp() override {
    ++lookUps;
    return {3, 1, 2};
  }
  bool Perform(int constant, int flags) override {
    pulses.push_back({constant, flags});
    return true;
  }
  struct Pulse {
    int constant, flags;
  };
  int lookUps = 0;
  std::vector<Pulse> pulses;
};

}  // namespace game::testing

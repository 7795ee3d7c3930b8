#pragma once
// Pulses through UIKit's impact feedback: the virtual-key constant is a medium tap, anything
// else a light one.
#include "engine/audio/HapticDevice.h"

namespace engine {

class IosHapticDevice final : public HapticDevice {
 public:
  static constexpr HapticConstants CONSTANTS{0, 1, 0};

  HapticConstants LookUp() override { return CONSTANTS; }
  bool Perform(int constant, int flags) override;
};

}  // namespace engine

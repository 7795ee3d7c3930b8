#pragma once
// Desktop stand-in: no motor, so each pulse is a log line.
#include "engine/audio/HapticDevice.h"

namespace engine {

class LogHapticDevice final : public HapticDevice {
 public:
  // Android's values, so the log reads like the phone's calls.
  static constexpr HapticConstants ANDROID_CONSTANTS{3, 1, 2};

  HapticConstants LookUp() override { return ANDROID_CONSTANTS; }
  bool Perform(int constant, int flags) override;
};

}  // namespace engine

#pragma once
// Pulses through the game view's performHapticFeedback, reached over JNI from SDL's activity.
#include <jni.h>

#include "engine/audio/HapticDevice.h"

namespace engine {

class AndroidHapticDevice final : public HapticDevice {
 public:
  ~AndroidHapticDevice() override;
  HapticConstants LookUp() override;
  bool Perform(int constant, int flags) override;

 private:
  jobject playerView_ = nullptr;  // global reference
  jmethodID performHapticFeedback_ = nullptr;
};

}  // namespace engine

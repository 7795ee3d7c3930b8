#pragma once
// Where the mixer's output goes: the sound card, or a buffer when there is none.
#include <memory>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Once per frame with the real time that passed. A hardware device is fed by its own thread
  // and ignores this; a buffer device renders exactly that much audio.
  virtual void Update(float unscaledDeltaTime) = 0;
  virtual bool writesToHardware() const = 0;

  // The sound card unless headless; falls back to a buffer (and logs why) when no card opens.
  static std::unique_ptr<AudioDevice> Open(Mixer& mixer, bool headless);
};

}  // namespace engine

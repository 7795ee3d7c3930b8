#pragma once
// The sound card through SDL. SDL's audio thread pulls each buffer from the mixer, which locks
// itself; closing the device waits for a running callback, so the mixer may go right after.
#include <SDL_audio.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int BUFFER_FRAMES = 512;

  // Nothing (and the reason in `error`) when SDL cannot open an output.
  static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer, std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Update(float) override {}
  bool writesToHardware() const override { return true; }

 private:
  SdlAudioDevice(Mixer& mixer, SDL_AudioDeviceID device) : mixer_(mixer), device_(device) {}
  static void Pull(void* userdata, Uint8* stream, int length);

  Mixer& mixer_;
  SDL_AudioDeviceID device_;
};

}  // namespace engine

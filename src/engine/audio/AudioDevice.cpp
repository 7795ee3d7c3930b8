#include "engine/audio/AudioDevice.h"

#include <string>

#include "engine/audio/BufferAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, bool headless) {
  if (headless) return std::make_unique<BufferAudioDevice>(mixer);
  std::string error;
  if (auto device = SdlAudioDevice::Open(mixer, error)) return device;
  Log::Warning("[Audio] No audio device (" + error + "); sounds are mixed silently.");
  return std::make_unique<BufferAudioDevice>(mixer);
}

}  // namespace engine

/*
 * Picks the mixer's output: the sound card when one is wanted and opens, otherwise a buffer device
 * that only moves the voices' clock.
 */
#include "engine/audio/AudioDevice.h"

#include <string>

#include "engine/audio/BufferAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, bool headless) {
  using Keep = BufferAudioDevice::Keep;
  if (headless) return std::make_unique<BufferAudioDevice>(mixer, Keep::ClockOnly);
  std::string error;
  // The buffer fallback below means Open does not return null.
  if (auto device = SdlAudioDevice::Open(mixer, error)) return device;
  Log::Warning("[Audio] No audio device (" + error + "); sounds keep time but are not mixed.");
  return std::make_unique<BufferAudioDevice>(mixer, Keep::ClockOnly);
}

}  // namespace engine

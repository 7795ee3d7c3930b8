#pragma once
// The world's audio: one mixer, its output device and the loaded clips. It starts on a buffer
// device, so tests and headless runs never touch the sound card; the app opens the card.
#include <memory>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;
class AudioListener;

class AudioSystem {
 public:
  // Optional layout of mixer groups: {"groups": [{"name", "parent", "volume"}]}.
  static constexpr const char* MIXER_LAYOUT = "audio/mixer.json";

  explicit AudioSystem(World& world);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  Mixer& mixer() { return mixer_; }
  AudioClipLibrary& clips() { return clips_; }
  AudioDevice& device() { return *device_; }
  // The sound card, unless headless (then, or when no card opens, a buffer).
  void OpenDevice(bool headless);

  void SetListener(AudioListener* listener);
  AudioListener* listener() const;

 private:
  void LoadLayout();
  void Pump();

  Mixer mixer_;
  AudioClipLibrary clips_;
  std::unique_ptr<AudioDevice> device_;
  Ref<AudioListener> listener_;
};

}  // namespace engine

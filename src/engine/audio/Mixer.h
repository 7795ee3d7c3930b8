#pragma once
// Sums every playing voice into interleaved stereo. The main thread changes voices while an audio
// thread may be rendering, so every call takes the mixer's lock; renders are short (one device
// buffer), which keeps the main thread's waits brief.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/Voice.h"
#include "engine/audio/VoiceId.h"
#include "engine/math/Vector.h"

namespace engine {

class Mixer {
 public:
  static constexpr int CHANNELS = 2;
  static constexpr int DEFAULT_FREQUENCY = 48000;
  static constexpr const char* MASTER_GROUP = "Master";

  explicit Mixer(int frequency = DEFAULT_FREQUENCY);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int frequency() const { return frequency_; }

  MixerGroup& master() { return *groups_.front(); }
  // Throws std::invalid_argument for a duplicate name or an unknown parent.
  MixerGroup& AddGroup(const std::string& name, const std::string& parent = MASTER_GROUP);
  MixerGroup* FindGroup(const std::string& name) const;

  VoiceId CreateVoice();
  void DestroyVoice(VoiceId id);

  // While a sound card plays the mix, clips are rendered here, not on its thread.
  void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
  void setPlayedLive(bool live) { playedLive_ = live; }
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  void SetLoop(VoiceId id, bool loop);
  void SetGroup(VoiceId id, const MixerGroup* group);
  void SetSpatialBlend(VoiceId id, float blend);
  void SetPosition(VoiceId id, Vector3 position);
  // Placed voices are full volume up to `min` and fall off as min / distance up to `max`.
  void SetDistances(VoiceId id, float min, float max);
  void Play(VoiceId id);
  void Stop(VoiceId id);
  bool IsPlaying(VoiceId id) const;
  float GetTime(VoiceId id) const;
  void SetTime(VoiceId id, float seconds);

  void SetListenerPosition(Vector3 position);
  int PlayingVoiceCount() const;

  // Overwrites `frames` stereo frames; output is clamped to full scale.
  void Render(float* interleaved, int frames);
  void Render(std::int16_t* interleaved, int frames);
  // Moves every voice on by `frames` as Render would, without making a sound.
  void Advance(int frames);

 private:
  struct Slot {
    Voice voice;
    std::uint32_t generation = 0;
    bool live = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void RenderLocked(float* interleaved, int frames);
  template <typename Change>
  void Modify(VoiceId id, Change change);

  const int frequency_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<MixerGroup>> groups_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  MixContext context_;
  std::vector<float> scratch_;
  bool playedLive_ = false;
};

}  // namespace engine

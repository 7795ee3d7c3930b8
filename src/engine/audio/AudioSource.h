#pragma once
// A component that plays clips through one mixer voice. The public fields are authored and may
// be changed at any time; changes reach the voice at Play and at the end of every frame.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipJson.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/VoiceId.h"
#include "engine/scene/Component.h"

namespace engine {

class Mixer;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool playOnAwake = true;
  AudioMixerGroup outputAudioMixerGroup;
  float spatialBlend = 0.f;  // 0 flat, 1 placed at this object's position
  float minDistance = 1.f;
  float maxDistance = 500.f;

  ~AudioSource() override;

  // Starts the clip from its beginning (from its end for a negative pitch).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void setTime(float seconds);

  void describe(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  VoiceId Voice();
  void Sync();
  void Release();

  Mixer* mixer_ = nullptr;
  VoiceId voice_;
};

}  // namespace engine

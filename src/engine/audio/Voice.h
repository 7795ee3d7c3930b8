#pragma once
// One playing copy of a clip: resampled for pitch, scaled by its group, panned and attenuated
// toward the listener by its spatial blend.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerGroup.h"
#include "engine/math/Vector.h"

namespace engine {

struct MixContext {
  int outputFrequency = 48000;
  Vector3 listener;
  const MixerGroup* master = nullptr;  // the bus of voices without a group
};

class Voice {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  const MixerGroup* group = nullptr;
  float spatialBlend = 0.f;  // 0 plays flat in both ears, 1 is fully placed in the world
  Vector3 position;
  float minDistance = 1.f;
  float maxDistance = 500.f;

  // Rewinds (to the end for a negative pitch) and starts.
  void Start();
  void Stop() { playing_ = false; }
  bool playing() const { return playing_; }
  // Seconds into the clip.
  float time() const;
  void setTime(float seconds);

  // Adds this voice to an interleaved stereo buffer (with none, only moves it on); stops it when
  // a one-shot runs out.
  void MixInto(float* stereo, int frames, const MixContext& context);

 private:
  struct Gains {
    float left = 0.f, right = 0.f;
  };
  Gains TargetGains(const MixContext& context) const;
  bool WrapOrFinish(double frames);

  bool playing_ = false;
  bool rampFromTarget_ = true;  // a fresh start jumps to its gain instead of fading in
  double cursor_ = 0.0;         // position in clip frames
  Gains applied_;
};

}  // namespace engine

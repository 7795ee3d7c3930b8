#pragma once
// Headless output: every update renders exactly the audio that the frame's time covers into a
// buffer, so voices start, run out and free themselves on the same clock as a real device. When
// nobody listens (a headless run of the game) only that clock moves and nothing is mixed.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class BufferAudioDevice final : public AudioDevice {
 public:
  enum class Keep { Samples, ClockOnly };

  explicit BufferAudioDevice(Mixer& mixer, Keep keep = Keep::Samples)
      : mixer_(mixer), keep_(keep) {}

  void Update(float unscaledDeltaTime) override;
  bool writesToHardware() const override { return false; }

  // Renders a given number of frames, independent of time.
  void RenderFrames(int frames);
  // The stereo frames of the last render (none when keeping the clock only).
  const std::vector<float>& lastBuffer() const { return buffer_; }
  std::size_t framesRendered() const { return framesRendered_; }
  // Largest absolute sample since the device opened.
  float peak() const { return peak_; }

 private:
  Mixer& mixer_;
  Keep keep_;
  double pendingFrames_ = 0.0;
  std::vector<float> buffer_;
  std::size_t framesRendered_ = 0;
  float peak_ = 0.f;
};

}  // namespace engine

/*
 * Turns elapsed time into frames, then either mixes them into a buffer or only advances the
 * voices.
 */
#include "engine/audio/BufferAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BufferAudioDevice::Update(float unscaledDeltaTime) {
  pendingFrames_ += static_cast<double>(std::max(unscaledDeltaTime, 0.f)) * mixer_.frequency();
  const double whole = std::floor(pendingFrames_);
  // Carries the fraction over: 1/64 s at 44100 Hz is 689.0625 frames, so 689 are rendered and
  // 0.0625 waits for the next update.
  pendingFrames_ -= whole;
  RenderFrames(static_cast<int>(whole));
}

void BufferAudioDevice::RenderFrames(int frames) {
  frames = std::max(frames, 0);
  framesRendered_ += static_cast<std::size_t>(frames);
  if (keep_ == Keep::ClockOnly) {
    mixer_.Advance(frames);
    return;
  }
  buffer_.resize(static_cast<std::size_t>(frames) * Mixer::CHANNELS);
  mixer_.Render(buffer_.data(), frames);
  for (float s : buffer_) peak_ = std::max(peak_, std::fabs(s));
}

}  // namespace engine

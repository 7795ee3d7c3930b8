/*
 * Plays one clip into a shared stereo buffer. The position is a fractional frame index, cursor_,
 * which Start and setTime place and MixInto moves on by pitch and the ratio of sample rates. For
 * each block MixInto asks TargetGains for the left and right levels, ramps to them from the
 * previous block's and adds the interpolated samples to what is already in the buffer.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/Mathf.h"

namespace engine {

void Voice::Start() {
  cursor_ = 0.0;
  // Backward playback begins on the last frame; from 0 it would leave the clip after one step.
  if (pitch < 0.f && clip && clip->samples() > 0)
    cursor_ = static_cast<double>(clip->samples() - 1);
  playing_ = true;
  rampFromTarget_ = true;
}

float Voice::time() const {
  if (!clip) return 0.f;
  return static_cast<float>(cursor_ / clip->frequency());
}

void Voice::setTime(float seconds) {
  if (!clip || clip->samples() == 0) return;
  const double last = static_cast<double>(clip->samples() - 1);
  // Seeking past the end lands on the last frame, and negative times land on the first.
  cursor_ = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0, last);
}

Voice::Gains Voice::TargetGains(const MixContext& context) const {
  const MixerGroup* bus = group ? group : context.master;
  const float base = volume * (bus ? bus->EffectiveVolume() : 1.f);
  float attenuation = 1.f;
  float pan = 0.f;
  if (spatialBlend > 0.f) {
    const Vector3 offset = position - context.listener;
    const float distance = offset.magnitude();
    float placed = 1.f;
    if (minDistance > 0.f) {
      // With a minimum of 1 and a maximum of 50, distance 4 gives 0.25, and beyond 50 the level
      // stays at 0.02 instead of reaching silence. The inner max keeps the clamp's bounds in order
      // when the maximum is the smaller.
      placed = minDistance / std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    }
    // Pan follows the x offset alone; the distance test avoids dividing by zero when source and
    // listener coincide.
    const float placedPan = distance > 1e-4f ? Mathf::Clamp(offset.x / distance, -1.f, 1.f) : 0.f;
    const float blend = Mathf::Clamp01(spatialBlend);
    attenuation = Mathf::Lerp(1.f, placed, blend);
    pan = placedPan * blend;
  }
  const float gain = base * attenuation;
  return {gain * std::min(1.f, 1.f - pan), gain * std::min(1.f, 1.f + pan)};
}

bool Voice::WrapOrFinish(double frames) {
  if (!loop) {
    playing_ = false;
    return false;
  }
  // The remainder copes with steps longer than the clip. In 100 frames, 105 becomes 5, and -3
  // becomes 97 through the line below.
  cursor_ = std::fmod(cursor_, frames);
  if (cursor_ < 0.0) cursor_ += frames;
  return true;
}

void Voice::MixInto(float* stereo, int frames, const MixContext& context) {
  if (!playing_ || frames <= 0) return;
  if (!clip || clip->samples() == 0) {
    playing_ = false;
    return;
  }
  const Gains target = TargetGains(context);
  // The first block after Start takes its gains at once instead of ramping from those of an
  // earlier play.
  if (rampFromTarget_) {
    applied_ = target;
    rampFromTarget_ = false;
  }
  // Gain changes are spread over the block so volume and pan moves do not click.
  const float rampLeft = (target.left - applied_.left) / static_cast<float>(frames);
  const float rampRight = (target.right - applied_.right) / static_cast<float>(frames);
  float left = applied_.left;
  float right = applied_.right;

  const float* data = stereo ? clip->data().data() : nullptr;
  const std::size_t last = clip->samples() - 1;
  const double count = static_cast<double>(clip->samples());
  // A 44100 Hz clip at pitch 1 in a 48000 Hz mix moves 0.91875 frames per output frame.
  const double step = static_cast<double>(pitch) * clip->frequency() / context.outputFrequency;
  const bool isStereo = clip->channels() == 2;

  for (int i = 0; i < frames; ++i) {
    if ((cursor_ >= count || cursor_ < 0.0) && !WrapOrFinish(count)) break;
    // Without a buffer nothing listens: only the clock moves, step by step as when mixing.
    if (stereo) {
      const std::size_t i0 = static_cast<std::size_t>(cursor_);
      // The neighbour of the last frame is frame 0 in a loop, which joins the ends; otherwise the
      // last frame is held.
      const std::size_t i1 = i0 < last ? i0 + 1 : (loop ? 0 : last);
      const float frac = static_cast<float>(cursor_ - static_cast<double>(i0));
      if (isStereo) {
        const float l0 = data[2 * i0], r0 = data[2 * i0 + 1];
        stereo[2 * i] += (l0 + (data[2 * i1] - l0) * frac) * left;
        stereo[2 * i + 1] += (r0 + (data[2 * i1 + 1] - r0) * frac) * right;
      } else {
        const float s0 = data[i0];
        const float s = s0 + (data[i1] - s0) * frac;
        stereo[2 * i] += s * left;
        stereo[2 * i + 1] += s * right;
      }
    }
    left += rampLeft;
    right += rampRight;
    cursor_ += step;
  }
  // Stores the exact target, so rounding in the ramp does not build up over blocks.
  applied_ = target;
  // A voice that ends exactly with the block counts as stopped now, not one block later.
  if (!loop && (cursor_ >= count || cursor_ < 0.0)) playing_ = false;
}

}  // namespace engine

/*
 * Set turns type, cutoff and q into normalised coefficients; Process filters one sample at a time
 * and carries two state values between calls, so each stream needs its own filter. Set leaves that
 * state alone.
 */
#include "engine/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void BiquadFilter::Set(FilterType type, float cutoff, float q, float sampleRate) {
  type_ = type;
  if (type == FilterType::None) return;
  // Keeps the cutoff under half the sample rate: at 44100 the top is 19845.
  const float f = std::clamp(cutoff, 10.f, sampleRate * 0.45f);
  const float w = 2.f * Mathf::PI * f / sampleRate;
  const float cosw = std::cos(w);
  // Divides by q, so q must not be zero.
  const float alpha = std::sin(w) / (2.f * q);
  const float a0 = 1.f + alpha;
  float b0 = 0.f, b1 = 0.f, b2 = 0.f;
  switch (type) {
    case FilterType::LowPass:
      b1 = 1.f - cosw;
      b0 = b2 = b1 * 0.5f;
      break;
    case FilterType::HighPass:
      b1 = -(1.f + cosw);
      b0 = b2 = -b1 * 0.5f;
      break;
    case FilterType::BandPass:
      b0 = alpha;
      b2 = -alpha;
      break;
    case FilterType::None:
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.f * cosw / a0;
  a2_ = (1.f - alpha) / a0;
}

float BiquadFilter::Process(float x) {
  if (type_ == FilterType::None) return x;
  const float y = b0_ * x + z1_;
  // Uses the old z2_, so it must run before z2_ is updated.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

}  // namespace engine

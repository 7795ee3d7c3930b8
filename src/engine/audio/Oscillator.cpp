/*
 * Produces one waveform sample per call and then moves the phase on. The constructor picks the
 * start phase and the noise seed; Next wraps the shifted phase into one cycle, evaluates the shape
 * and smooths the jumps of saw and square with PolyBlep. Noise takes a new value from White when a
 * period ends and repeats the held one in between.
 */
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Smooths the step of a discontinuity at phase 0 over one sample either side.
float PolyBlep(float phase, float step) {
  // The correction climbs from 0 to 1 just before the jump and from -1 back to 0 just after it.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.f;
  }
  if (phase > 1.f - step) {
    const float t = (phase - 1.f) / step;
    return t * t + t + t + 1.f;
  }
  return 0.f;
}

float Wrap(double phase) { return static_cast<float>(phase - std::floor(phase)); }

}  // namespace

Oscillator::Oscillator(Waveform wave, float duty, std::uint32_t seed)
    : wave_(wave), duty_(duty), state_(seed ? seed : 0x9e3779b9u) {
  // Start where the wave crosses zero, so a fast attack does not begin with a step.
  if (wave == Waveform::Triangle) phase_ = 0.25;
  if (wave == Waveform::Saw) phase_ = 0.5;
}

float Oscillator::White() {
  // A zero state would stay zero through these shifts, hence the constructor's replacement for
  // seed 0.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.f - 1.f;
}

float Oscillator::Next(float frequency, float phaseShift, float sampleRate) {
  const float step = std::clamp(frequency / sampleRate, 0.f, 1.f);
  const float p = Wrap(phase_ + phaseShift);
  float out = 0.f;
  switch (wave_) {
    case Waveform::Sine:
      out = std::sin(2.f * Mathf::PI * p);
      break;
    case Waveform::Triangle:
      out = 4.f * std::fabs(p - 0.5f) - 1.f;
      break;
    case Waveform::Saw:
      out = 2.f * p - 1.f - (step > 0.f ? PolyBlep(p, step) : 0.f);
      break;
    case Waveform::Square:
      out = p < duty_ ? 1.f : -1.f;
      // The falling edge sits at duty_, so the phase is shifted to bring it to 0 and its
      // correction is subtracted.
      if (step > 0.f) out += PolyBlep(p, step) - PolyBlep(Wrap(p + 1.0 - duty_), step);
      break;
    case Waveform::Noise:
    case Waveform::BrownNoise:
      if (phase_ + step >= 1.0 || !started_) {
        started_ = true;
        const float w = White();
        brown_ = (brown_ + 0.02f * w) / 1.02f;
        held_ = wave_ == Waveform::Noise ? w : std::clamp(brown_ * 3.5f, -1.f, 1.f);
      }
      out = held_;
      break;
  }
  phase_ += step;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return out;
}

}  // namespace engine

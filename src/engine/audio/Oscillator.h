#pragma once
// One sample at a time of a waveform; saw and square are band-limited (polyBLEP) so high notes
// do not alias into hiss. Noise is held for one period of its pitch, like a sample-and-hold.
#include <cstdint>

#include "engine/audio/SynthPatch.h"

namespace engine {

class Oscillator {
 public:
  Oscillator(Waveform wave, float duty, std::uint32_t seed);
  // `phaseShift` in cycles is added to the running phase (phase modulation).
  float Next(float frequency, float phaseShift, float sampleRate);

 private:
  float White();

  Waveform wave_;
  float duty_;
  double phase_ = 0.0;
  std::uint32_t state_;
  float held_ = 0.f;
  float brown_ = 0.f;
  bool started_ = false;
};

}  // namespace engine

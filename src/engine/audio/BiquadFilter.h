#pragma once
// Second-order resonant filter (the usual cookbook low, high and band pass).
#include "engine/audio/SynthPatch.h"

namespace engine {

class BiquadFilter {
 public:
  void Set(FilterType type, float cutoff, float q, float sampleRate);
  float Process(float x);

 private:
  FilterType type_ = FilterType::None;
  float b0_ = 1.f, b1_ = 0.f, b2_ = 0.f, a1_ = 0.f, a2_ = 0.f;
  float z1_ = 0.f, z2_ = 0.f;
};

}  // namespace engine

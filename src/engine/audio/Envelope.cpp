/*
 * Follows the held stages up to the gate, then the release.
 */
#include "engine/audio/Envelope.h"

namespace engine {

float Envelope::Held(float t) const {
  if (t < shape_.attack) return t / shape_.attack;
  const float u = t - shape_.attack;
  if (shape_.decay > 0.f && u < shape_.decay) {
    const float rest = 1.f - u / shape_.decay;
    return shape_.sustain + (1.f - shape_.sustain) * rest * rest;
  }
  return shape_.sustain;
}

float Envelope::At(float t) const {
  if (t < 0.f) return 0.f;
  if (t < gate_) return Held(t);
  if (shape_.release <= 0.f) return 0.f;
  const float u = (t - gate_) / shape_.release;
  if (u >= 1.f) return 0.f;
  const float rest = 1.f - u;
  // Falls from the level at the gate, so a gate closing during attack or decay causes no jump.
  // Halfway through, 0.8 has dropped to 0.2.
  return Held(gate_) * rest * rest;
}

}  // namespace engine

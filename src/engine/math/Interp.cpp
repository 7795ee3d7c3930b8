/*
 * Eases from a to b along pieces of a sine curve; halfway through, the three methods have covered
 * about 0.71, 0.29 and 0.5 of the distance.
 */
#include "engine/math/Interp.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Mathf::PI;

float Interp::SineIn(float a, float b, float t) {
  return a + (b - a) * std::sin(Clamp01(t) * PI / 2.f);
}

float Interp::SineOut(float a, float b, float t) {
  return a + (b - a) * (std::sin((Clamp01(t) / 2.f + 1.5f) * PI) + 1.f);
}

float Interp::SineInOut(float a, float b, float t) {
  return a + (b - a) * (0.5f * std::sin((Clamp01(t) + 1.5f) * PI) + 0.5f);
}

}  // namespace game

#pragma once

namespace game {

// Sine-shaped interpolation between two values; t is clamped to 0..1 first.
// SineIn starts fast and ends slowly, SineOut starts slowly and ends fast.
class Interp {
 public:
  static float SineIn(float a, float b, float t);
  static float SineOut(float a, float b, float t);
  static float SineInOut(float a, float b, float t);
};

}  // namespace game

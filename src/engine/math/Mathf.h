/*
 * Small inline float helpers for clamping, interpolation, angle wrapping and tolerant comparison.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) {
  // Equal ends return 0 instead of dividing by zero.
  return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
inline float Repeat(float t, float length) {
  // floor makes negatives wrap upwards: Repeat(-90, 360) is 270. The clamp absorbs rounding at the
  // ends.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
inline float DeltaAngle(float current, float target) {
  // Picks the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20.
  float d = Repeat(target - current, 360.f);
  return d > 180.f ? d - 360.f : d;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the operands but never drops below 8e-6, so values near zero can
  // still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

}  // namespace engine::Mathf

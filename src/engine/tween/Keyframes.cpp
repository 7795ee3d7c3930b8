// Keyframes of punch and shake tweens, and the rotation arithmetic of quaternion tweens.
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

namespace {

// The m > 0 test keeps a zero vector with a negative max from dividing by zero; it comes back
// unchanged.
Vector3 ClampMagnitude(Vector3 v, float max) {
  const float m = v.magnitude();
  if (m > max && m > 0) return v * (max / m);
  return v;
}

// Segment i lasts in proportion to (i + 1) when `growing`, else all are equal; they sum to D.
std::vector<double> SegmentDurations(int count, float duration, bool growing) {
  std::vector<double> durations(static_cast<size_t>(count));
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    durations[static_cast<size_t>(i)] = growing ? i + 1.0 : 1.0;
    sum += durations[static_cast<size_t>(i)];
  }
  for (double& d : durations) d = d * duration / sum;
  return durations;
}

// The product is cut to a whole number, so vibrato 10 over 0.55 s gives 5 segments. The floor of 2
// leaves room for one swing plus the closing return to zero.
int SegmentCount(int vibrato, float duration) {
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

}  // namespace

// Offsets alternate along the punch and against it while losing strength / n per step; elasticity
// scales just the opposing swings. With strength 8, elasticity 0.5, vibrato 4 and duration 1, the
// offsets along the punch are 8, -3, 4, 0 over segments of 0.1, 0.2, 0.3 and 0.4 s.
Keyframes PunchKeyframes(Vector3 punch, float duration, int vibrato, float elasticity) {
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  const int n = SegmentCount(vibrato, duration);
  Keyframes keys;
  keys.durations = SegmentDurations(n, duration, true);
  keys.offsets.resize(static_cast<size_t>(n));
  const float strength = punch.magnitude();
  // A zero punch has no direction, and dividing by its length would fill the keys with NaN.
  const Vector3 direction = strength > 0 ? punch / strength : Vector3{};
  const float decay = strength / static_cast<float>(n);
  for (int i = 0; i < n - 1; ++i) {
    const float s = strength - static_cast<float>(i) * decay;
    Vector3& k = keys.offsets[static_cast<size_t>(i)];
    if (i == 0) {
      k = punch;
    } else if (i % 2 != 0) {
      k = -direction * (s * elasticity);
    } else {
      k = direction * s;
    }
  }
  keys.offsets.back() = Vector3{};
  return keys;
}

// Each key points roughly opposite to the one before, with random jitter, and the last key is zero
// so the shake ends where it began. With fadeOut the reach drops by magnitude / n per key and the
// segments grow longer.
Keyframes ShakeKeyframes(float duration, Vector3 strength, bool vectorBased,
                         const ShakeOptions& options) {
  const int n = SegmentCount(options.vibrato, duration);
  Keyframes keys;
  keys.durations = SegmentDurations(n, duration, options.fadeOut);
  keys.offsets.resize(static_cast<size_t>(n));
  // Without vectorBased, strength.x alone sets the reach and the other two components are not
  // read.
  float magnitude = vectorBased ? strength.magnitude() : strength.x;
  const float decay = magnitude / static_cast<float>(n);
  const float r = options.randomness;
  const bool harmonic = options.randomnessMode == ShakeRandomness::Harmonic;
  const bool rotate3d = vectorBased || !options.ignoreZAxis;
  float angle = RandomRange(0.f, 360.f);
  for (int i = 0; i < n - 1; ++i) {
    // The half turn makes the shake cross the centre; the jitter is one-sided in Harmonic mode and
    // goes both ways otherwise.
    if (i > 0) angle = angle - 180.f + (harmonic ? RandomRange(0.f, r) : RandomRange(-r, r));
    Quaternion spin;
    if (rotate3d) {
      spin =
          Quaternion::AngleAxis(harmonic ? RandomRange(0.f, r) : RandomRange(-r, r), Vector3::up());
    }
    const float rad = angle * Mathf::Deg2Rad;
    const Vector3 base{magnitude * std::cos(rad), magnitude * std::sin(rad), 0};
    Vector3& k = keys.offsets[static_cast<size_t>(i)];
    if (vectorBased) {
      Vector3 to = spin * base;
      // The axes are clamped in turn, so the y and z steps measure a vector already shortened by
      // the steps before. Normalizing afterwards restores the full magnitude, leaving the clamps
      // to affect direction only.
      to.x = ClampMagnitude(to, strength.x).x;
      to.y = ClampMagnitude(to, strength.y).y;
      to.z = ClampMagnitude(to, strength.z).z;
      k = to.normalized() * magnitude;
      if (options.fadeOut) magnitude -= decay;
      // The per-axis limits shrink along with the fading magnitude.
      strength = ClampMagnitude(strength, magnitude);
    } else {
      k = rotate3d ? spin * base : base;
      if (options.fadeOut) magnitude -= decay;
    }
  }
  keys.offsets.back() = Vector3{};
  return keys;
}

namespace {

Quaternion Normalize(Quaternion q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Written as a negation so that a NaN length also ends in identity, as a zero length does.
  if (!(n > 0)) return Quaternion::identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// q^k for a unit quaternion: the same axis, k times the angle.
Quaternion Power(Quaternion q, double k) {
  q = Normalize(q);
  // q and -q are the same rotation; taking w >= 0 picks the shorter way round.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  const double half = std::acos(std::clamp(static_cast<double>(q.w), -1.0, 1.0));
  const double s = std::sin(half);
  // With almost no rotation there is no usable axis, and the division by s below would blow up.
  if (s < 1e-9) return Quaternion::identity();
  const double scaled = half * k;
  const double f = std::sin(scaled) / s;
  return Normalize({static_cast<float>(q.x * f), static_cast<float>(q.y * f),
                    static_cast<float>(q.z * f), static_cast<float>(std::cos(scaled))});
}

}  // namespace

Quaternion ValueOps<Quaternion>::Interp(Quaternion start, Quaternion end, Quaternion, float f) {
  // Returning the endpoints untouched avoids rounding drift at 0 and 1.
  if (f == 1.f) return end;
  if (f == 0.f) return start;
  double cosTheta = start.x * end.x + start.y * end.y + start.z * end.z + start.w * end.w;
  if (cosTheta < 0) {
    end = {-end.x, -end.y, -end.z, -end.w};
    cosTheta = -cosTheta;
  }
  double ka, kb;
  // Close to parallel, sin(theta) nears zero, so plain linear weights are used and Normalize
  // restores unit length.
  if (cosTheta > 0.9995) {
    ka = 1.0 - f;
    kb = f;
  } else {
    const double theta = std::acos(std::min(cosTheta, 1.0));
    const double s = std::sin(theta);
    ka = std::sin((1.0 - f) * theta) / s;
    kb = std::sin(f * theta) / s;
  }
  return Normalize({static_cast<float>(start.x * ka + end.x * kb),
                    static_cast<float>(start.y * ka + end.y * kb),
                    static_cast<float>(start.z * ka + end.z * kb),
                    static_cast<float>(start.w * ka + end.w * kb)});
}

Quaternion ValueOps<Quaternion>::Offset(Quaternion v, Quaternion start, Quaternion change,
                                        int64_t loops) {
  // value = start * change^(loops + f) = start * change^loops * start^-1 * (start * change^f).
  return Normalize(start * Power(change, static_cast<double>(loops)) * Quaternion::Inverse(start) *
                   v);
}

}  // namespace engine::tween::detail

#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  const Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
  // For positive zeros about y and x, qy * qx comes out exactly the identity. Every body the
  // physics step writes turns about z alone, so those two factors are not worked out.
  const auto positiveZero = [](float degrees) { return degrees == 0 && !std::signbit(degrees); };
  if (positiveZero(xDeg) && positiveZero(yDeg)) return identity() * qz;
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * qz;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.f * std::acos(std::min(d, 1.f)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinX = 2.f * (w * x - y * z);
  float ex, ey, ez;
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) * Mathf::Rad2Deg * -1.f;
    ez = 0;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * Mathf::Rad2Deg;
  }
  return {Mathf::Repeat(ex, 360.f), Mathf::Repeat(ey, 360.f), Mathf::Repeat(ez, 360.f)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.normalized();
  Vector3 x = Vector3::Cross(up, z);
  // Looking straight along `up`: any right-hand side will do.
  if (x.sqrMagnitude() < 1e-12f) x = Vector3::Cross({0, 0, -1}, z);
  if (x.sqrMagnitude() < 1e-12f) x = {1, 0, 0};
  x = x.normalized();
  const Vector3 y = Vector3::Cross(z, x);
  // The matrix with columns x, y, z as a quaternion.
  const float trace = x.x + y.y + z.z;
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
  } else if (x.x > y.y && x.x > z.z) {
    const float s = std::sqrt(1.f + x.x - y.y - z.z) * 2.f;
    q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    const float s = std::sqrt(1.f + y.y - x.x - z.z) * 2.f;
    q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    const float s = std::sqrt(1.f + z.z - x.x - y.y) * 2.f;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
  }
  return q;
}

}  // namespace engine

#pragma once
#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// n . p + distance = 0; the normal points to the plane's positive side.
struct Plane {
  Vector3 normal{0, 0, -1};
  float distance = 0;

  static Plane FromPointNormal(Vector3 point, Vector3 n) {
    Vector3 unit = n.normalized();
    return {unit, -Vector3::Dot(unit, point)};
  }
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  // Distance along the ray to the plane; false when parallel or behind the origin.
  bool Raycast(const Ray& ray, float& enter) const {
    float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-7f) {
      enter = 0;
      return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / denom;
    return enter >= 0;
  }
};

}  // namespace engine

#pragma once
#include "engine/math/Vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

// n . p + distance = 0; the normal points to the plane's positive side.
struct Plane {
  Vector3 normal{0, 0, -1};
  float distance = 0;

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

}  // namespace engine

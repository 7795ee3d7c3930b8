/*
 * Small vector helpers that take their arguments by value and return a new vector, so the caller's
 * stays unchanged.
 */
#pragma once
#include "engine/math/Vector.h"

namespace game {

class Vector3Extensions {
 public:
  static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static engine::Vector3 Abs(engine::Vector3 v);
  // Component-wise a / b.
  static engine::Vector3 Divide(engine::Vector3 a, engine::Vector3 b) {
    // A zero in b gives infinity or NaN in that component.
    return {a.x / b.x, a.y / b.y, a.z / b.z};
  }
};

}  // namespace game

#pragma once
#include "engine/math/Vector.h"

namespace game {

class Vector2Extensions {
 public:
  static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
  static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }
  // The z of the 3D cross product.
  static float Cross(engine::Vector2 v, engine::Vector2 other) {
    return v.x * other.y - v.y * other.x;
  }
  static float SqrDistance(engine::Vector2 v, engine::Vector2 other) {
    return (v - other).sqrMagnitude();
  }
  // The angle of -v in degrees, 0..360.
  static float Rotation(engine::Vector2 v);
};

}  // namespace game

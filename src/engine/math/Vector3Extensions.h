#pragma once
#include <concepts>

#include "engine/math/Vector.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

// Any 3D vector with integer components.
template <class V>
concept IntegerVector3 = requires(V v) {
  requires std::integral<decltype(v.x)>;
  requires std::integral<decltype(v.y)>;
  requires std::integral<decltype(v.z)>;
};

class Vector3Extensions {
 public:
  static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static engine::Vector3 Abs(engine::Vector3 v);
  // Component-wise a / b.
  static engine::Vector3 Divide(engine::Vector3 a, engine::Vector3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
  }
  template <IntegerVector3 V>
  static auto Area(V v) {
    return v.x * v.y * v.z;
  }
  // A uniformly random point of the box around its local origin, in world space.
  static engine::Vector3 GetRandomPointInCollider(const engine::BoxCollider2D& box);
};

}  // namespace game

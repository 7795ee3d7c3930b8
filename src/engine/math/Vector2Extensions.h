#pragma once
#include <concepts>
#include <stdexcept>

#include "engine/math/Vector.h"

namespace game {

// Any 2D vector with integer components.
template <class V>
concept IntegerVector2 = requires(V v) {
  requires std::integral<decltype(v.x)>;
  requires std::integral<decltype(v.y)>;
};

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
  // v turned counter-clockwise by `degrees`.
  static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
  // |a.x - b.x| + |a.y - b.y|; throws std::overflow_error when it does not fit.
  template <IntegerVector2 V>
  static auto ManhattanDistance(V a, V b) {
    using Int = decltype(a.x);
    auto absDifference = [](Int p, Int q) {
      Int d;
      if (__builtin_sub_overflow(p, q, &d) || (d < 0 && __builtin_sub_overflow(Int{0}, d, &d)))
        throw std::overflow_error("Arithmetic operation resulted in an overflow.");
      return d;
    };
    Int sum;
    if (__builtin_add_overflow(absDifference(a.x, b.x), absDifference(a.y, b.y), &sum))
      throw std::overflow_error("Arithmetic operation resulted in an overflow.");
    return sum;
  }
};

}  // namespace game

/*
 * Measures and turns 2D vectors through trigonometry, taking and returning degrees.
 */
#include "engine/math/Vector2Extensions.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

float Vector2Extensions::Rotation(engine::Vector2 v) {
  // atan2 gives -180..180, so the shift makes (1, 0) come out as 180.
  return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg + 180.f;
}

engine::Vector2 Vector2Extensions::Rotate(engine::Vector2 v, float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace game

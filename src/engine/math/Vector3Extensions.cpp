/*
 * Computes component-wise absolute values and picks random points in a box collider.
 */
#include "engine/math/Vector3Extensions.h"

#include <cmath>

#include "engine/math/GameRandom.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/Transform.h"

namespace game {

engine::Vector3 Vector3Extensions::Abs(engine::Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

engine::Vector3 Vector3Extensions::GetRandomPointInCollider(const engine::BoxCollider2D& box) {
  // Half extents: a size of 4 by 2 draws x from -2..2 and y from -1..1.
  const engine::Vector2 half = box.size() / 2.f;
  const engine::Vector3 local{GameRandom::Range(-half.x, half.x),
                              GameRandom::Range(-half.y, half.y), 0};
  return box.transform()->TransformPoint(local);
}

}  // namespace game

#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// A cast hit. `centroid` is where the cast shape's centre was when it touched; `distance` is
// along the cast (0 for colliders that overlap the start); `normal` faces back toward the caster.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;
  Vector2 point;
  Vector2 normal;
  Vector2 centroid;
  float distance = 0;
  float fraction = 0;
};

}  // namespace engine

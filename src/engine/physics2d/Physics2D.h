#pragma once
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// Queries and settings of the current world's physics. Layer masks have one bit per layer;
// triggers are found too. Colliders of disabled bodies are invisible.
class Physics2D {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int32_t IgnoreRaycastLayer = 1 << kIgnoreRaycastLayer;
  static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int32_t AllLayers = ~0;

  // Sweeps a circle from `origin` along `direction`; hits are ordered by distance along the
  // sweep, and colliders the circle already overlaps at the start come first at distance 0.
  // One hit per collider.
  static std::vector<RaycastHit2D> CircleCastAll(
      Vector2 origin, float radius, Vector2 direction,
      float distance = std::numeric_limits<float>::infinity(),
      int32_t layerMask = DefaultRaycastLayers);
  // Every collider overlapping the circle, in a stable order (creation order).
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   int32_t layerMask = DefaultRaycastLayers);

  static Vector2 gravity();
  static void setGravity(Vector2 gravity);
  // The current world's PhysicsWorld2D::StartAfresh (false without a physics world).
  static bool StartAfresh();
  // The current physics world's seeded random source, restarted by StartAfresh.
  static std::mt19937& random();

  // The same queries on a given physics world.
  static std::vector<RaycastHit2D> CircleCastAll(PhysicsWorld2D& physics, Vector2 origin,
                                                 float radius, Vector2 direction, float distance,
                                                 int32_t layerMask);
  static std::vector<Collider2D*> OverlapCircleAll(PhysicsWorld2D& physics, Vector2 point,
                                                   float radius, int32_t layerMask);

 private:
  // The current world's physics; nullptr (with a logged error) when there is no world.
  static PhysicsWorld2D* Current();
};

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/physics2d/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld2D;

// Pushes (positive magnitude) or pulls (negative) the dynamic bodies touching this object's
// colliders marked usedByEffector: while they overlap a trigger, or while in contact with a
// solid collider. The force falls off with distance × distanceScale:
//   Constant: F; InverseLinear: F / (1 + d); InverseSquared: F / (1 + d²),
// so it is full strength where source and target meet. Drag slows the bodies inside.
class PointEffector2D : public Component {
 public:
  void describe(FieldVisitor& v) override;
  int executionOrder() const override { return -800; }
  void OnEnable() override;
  void OnDisable() override;

  float forceMagnitude = 0;
  // A random amount in 0..forceVariation is added each step (negative values weaken).
  float forceVariation = 0;
  float distanceScale = 1;
  float drag = 0;
  float angularDrag = 0;
  EffectorForceMode2D forceMode = EffectorForceMode2D::InverseSquared;
  EffectorSelection2D forceSource = EffectorSelection2D::Rigidbody;
  EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
  // When set only these layers are affected; otherwise the collision matrix decides.
  bool useColliderMask = false;
  int32_t colliderMask = -1;

  // Called by the physics world before each step.
  void ApplyForces(float dt);

 private:
  PhysicsWorld2D* physics_ = nullptr;
};

}  // namespace engine

#pragma once
#include "engine/physics2d/Joint2D.h"

namespace engine {

// Pins the two bodies together at the anchors and lets them turn freely.
class HingeJoint2D : public Joint2D {
 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                       Vector2 localAnchorB) override;
};

}  // namespace engine

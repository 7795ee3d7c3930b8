#pragma once
#include <box2d/box2d.h>

#include "engine/math/Vector.h"

namespace engine {

// The Box2D distance joint both the distance and the spring joint are made of: bodies, anchors
// and rest length, with `distance` taken from the bodies first when `autoConfigure` is set.
// Limits, stiffness and damping are left to the caller.
b2DistanceJointDef DistanceJointDef(b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                                    Vector2 localAnchorB, bool collideConnected, bool autoConfigure,
                                    float& distance);

}  // namespace engine

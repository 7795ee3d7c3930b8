#pragma once
#include "engine/physics2d/Joint2D.h"

namespace engine {

// Keeps the anchors `distance` apart; with maxDistanceOnly they may come closer, like a rope.
// autoConfigureDistance takes the distance from the bodies when the joint is made.
class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D() : Joint2D(false) {}
  void describe(FieldVisitor& v) override;
  float distance() const { return distance_; }
  void setDistance(float distance);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void setMaxDistanceOnly(bool maxOnly);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                       Vector2 localAnchorB) override;

 private:
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace engine

#pragma once
#include "engine/physics2d/Joint2D.h"

namespace engine {

// Pulls the anchors toward `distance` apart like a spring of `frequency` hertz (0: rigid) and
// `dampingRatio` (0 none, 1 critical). autoConfigureDistance takes the distance from the bodies
// when the joint is made.
class SpringJoint2D : public Joint2D {
 public:
  SpringJoint2D() : Joint2D(false) {}
  void describe(FieldVisitor& v) override;
  float distance() const { return distance_; }
  // Changes the rest length of the running spring.
  void setDistance(float distance);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  float frequency() const { return frequency_; }
  void setFrequency(float hertz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float ratio);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                       Vector2 localAnchorB) override;

 private:
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace engine

/*
 * Turns the distance settings into the limits of a Box2D distance joint; the setters store a value
 * and rebuild, so a live joint is replaced rather than adjusted.
 */
#include "engine/physics2d/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics2d/DistanceJointDef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void DistanceJoint2D::describe(FieldVisitor& v) {
  Joint2D::describe(v);
  v.field("distance", distance_);
  v.field("autoConfigureDistance", autoConfigureDistance_);
  v.field("maxDistanceOnly", maxDistanceOnly_);
}

void DistanceJoint2D::setDistance(float distance) {
  distance_ = distance;
  // Left on, the rebuild would measure the bodies and overwrite the distance just set.
  autoConfigureDistance_ = false;
  Rebuild();
}

void DistanceJoint2D::setMaxDistanceOnly(bool maxOnly) {
  maxDistanceOnly_ = maxOnly;
  Rebuild();
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB,
                                      Vector2 localAnchorA, Vector2 localAnchorB) {
  b2DistanceJointDef def = DistanceJointDef(bodyA, bodyB, localAnchorA, localAnchorB,
                                            enableCollision(), autoConfigureDistance_, distance_);
  def.maxLength = def.length;
  // A distance of 3 gives limits 3 to 3, or from the slop to 3 with maxDistanceOnly.
  def.minLength = maxDistanceOnly_ ? b2_linearSlop : def.length;
  def.stiffness = 0;
  def.damping = 0;
  return world.CreateJoint(&def);
}

SNIP_REGISTER_COMPONENT(DistanceJoint2D);

}  // namespace engine

/*
 * Makes a revolute joint from the bodies and anchors Joint2D passes in, with no limit or motor.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics2d/Box2DConvert.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB,
                                   Vector2 localAnchorA, Vector2 localAnchorB) {
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = ToB2(localAnchorA);
  def.localAnchorB = ToB2(localAnchorB);
  // The bodies' present angles count as the joint's zero, so making it does not turn them.
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

SNIP_REGISTER_COMPONENT(HingeJoint2D);

}  // namespace engine

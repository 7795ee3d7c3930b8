/*
 * Builds a damped spring between two bodies, or a rigid link when the frequency is zero or less.
 * Setters store the value first, then update the live joint: the length changes in place,
 * frequency and damping go through Rebuild. CreateJoint derives the Box2D definition from those
 * fields.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics2d/DistanceJointDef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void SpringJoint2D::describe(FieldVisitor& v) {
  Joint2D::describe(v);
  v.field("distance", distance_);
  v.field("autoConfigureDistance", autoConfigureDistance_);
  v.field("frequency", frequency_);
  v.field("dampingRatio", dampingRatio_);
}

void SpringJoint2D::setDistance(float distance) {
  distance_ = distance;
  autoConfigureDistance_ = false;
  if (auto* spring = static_cast<b2DistanceJoint*>(joint())) {
    float length = std::max(distance, b2_linearSlop);
    spring->SetLength(length);
    if (frequency_ <= 0) {
      spring->SetMinLength(length);
      spring->SetMaxLength(length);
    }
    // Sleeping bodies are not solved, so without this a resting pair would ignore the new length.
    spring->GetBodyA()->SetAwake(true);
    spring->GetBodyB()->SetAwake(true);
  }
}

void SpringJoint2D::setFrequency(float hertz) {
  frequency_ = hertz;
  Rebuild();
}

void SpringJoint2D::setDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  Rebuild();
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB,
                                    Vector2 localAnchorA, Vector2 localAnchorB) {
  b2DistanceJointDef def = DistanceJointDef(bodyA, bodyB, localAnchorA, localAnchorB,
                                            enableCollision(), autoConfigureDistance_, distance_);
  if (frequency_ > 0) {
    def.minLength = 0;
    def.maxLength = FLT_MAX;
    // Two bodies of mass 2 have a reduced mass of 1, so 1 Hz gives a stiffness of about 39.5, and
    // ratio 0 gives no damping.
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, bodyA, bodyB);
  } else {
    def.minLength = def.maxLength = def.length;
  }
  return world.CreateJoint(&def);
}

SNIP_REGISTER_COMPONENT(SpringJoint2D);

}  // namespace engine

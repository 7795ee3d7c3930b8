/*
 * Fills in what the callers share, writing a measured distance back into the caller's variable.
 */
#include "engine/physics2d/DistanceJointDef.h"

#include <algorithm>

#include "engine/physics2d/Box2DConvert.h"

namespace engine {

b2DistanceJointDef DistanceJointDef(b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                                    Vector2 localAnchorB, bool collideConnected, bool autoConfigure,
                                    float& distance) {
  b2DistanceJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = ToB2(localAnchorA);
  def.localAnchorB = ToB2(localAnchorB);
  def.collideConnected = collideConnected;
  if (autoConfigure)
    distance =
        b2Distance(bodyA->GetWorldPoint(def.localAnchorA), bodyB->GetWorldPoint(def.localAnchorB));
  // The joint needs a length above zero: a distance of 0 becomes the slop here, while the caller's
  // variable stays 0.
  def.length = std::max(distance, b2_linearSlop);
  return def;
}

}  // namespace engine

/*
 * Each goodbye finds the owning component through the Box2D object's user data and passes the news
 * on; objects with null user data are skipped.
 */
#include "engine/physics2d/DestructionRelay.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Joint2D.h"

namespace engine {

void DestructionRelay::SayGoodbye(b2Joint* joint) {
  if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) owner->ForgetJoint();
}

void DestructionRelay::SayGoodbye(b2Fixture* fixture) {
  if (auto* owner = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer))
    owner->ForgetFixture(fixture);
}

}  // namespace engine

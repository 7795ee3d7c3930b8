/*
 * Keeps a Box2D joint in step with the component's settings and enabled state. OnEnable and the
 * setters try to build at once, and if a body does not exist yet they ask PhysicsWorld2D for a
 * later build. The joint's user data points back to the component, which is how news of its
 * destruction finds its way to ForgetJoint.
 */
#include "engine/physics2d/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Joint2D::describe(FieldVisitor& v) {
  v.field("connectedBody", connectedBody_);
  v.field("anchor", anchor_);
  v.field("connectedAnchor", connectedAnchor_);
  v.field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
  v.field("enableCollision", enableCollision_);
}

void Joint2D::OnEnable() {
  active_ = true;
  physics_ = &world().service<PhysicsWorld2D>();
  if (!TryBuild()) physics_->RequestJointBuild(this);
}

void Joint2D::OnDisable() {
  active_ = false;
  DestroyJoint();
}

void Joint2D::OnDestroy() { DestroyJoint(); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  // Without these resets TryBuild would still treat the joint as lost and never use the new body.
  connectedLost_ = false;
  boundToBody_ = false;
  Rebuild();
}

void Joint2D::setAnchor(Vector2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void Joint2D::setConnectedAnchor(Vector2 anchor) {
  connectedAnchor_ = anchor;
  Rebuild();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  Rebuild();
}

void Joint2D::Rebuild() {
  // Before the first OnEnable `physics_` is null, so settings are only stored.
  if (!active_) return;
  DestroyJoint();
  if (!TryBuild()) physics_->RequestJointBuild(this);
}

bool Joint2D::TryBuild() {
  // True means that no retry is wanted, not that a joint was made.
  if (!active_ || joint_ || connectedLost_) return true;
  Rigidbody2D* own = attachedRigidbody();
  if (!own) {
    Log::Error(typeName() + " on " + gameObject()->path() + " needs a Rigidbody2D on its object.");
    return true;
  }
  Rigidbody2D* other = connectedBody_.get();
  // An empty reference normally means the ground, but after a build against a body it means that
  // body is gone.
  if (boundToBody_ && !other) {
    connectedLost_ = true;
    return true;
  }
  b2Body* bodyA = own->existingBody();
  b2Body* bodyB = other ? other->existingBody() : physics_->ground();
  if (!bodyA || !bodyB) return false;
  // Both bodies must match their transforms before the anchors are measured between them.
  own->SyncFromTransform();
  if (other) other->SyncFromTransform();
  if (bodyA == bodyB) {
    Log::Error(typeName() + " on " + gameObject()->path() + " is connected to its own body.");
    return true;
  }
  if (autoConfigureConnectedAnchor_)
    connectedAnchor_ = FromB2(bodyB->GetLocalPoint(bodyA->GetWorldPoint(ToB2(anchor_))));
  joint_ = CreateJoint(physics_->box2d(), bodyA, bodyB, anchor_, connectedAnchor_);
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  boundToBody_ = other != nullptr;
  return true;
}

void Joint2D::DestroyJoint() {
  // OnDisable and OnDestroy may both come here; the second finds nothing to do.
  if (!joint_) return;
  b2Joint* joint = joint_;
  joint_ = nullptr;
  physics_->box2d().DestroyJoint(joint);
}

void Joint2D::ForgetJoint() { joint_ = nullptr; }

}  // namespace engine

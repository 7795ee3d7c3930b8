/*
 * Applies a radial force to dynamic bodies in contact with this object's effector colliders.
 * Enabling registers the component with the physics world, which calls ApplyForces before Box2D
 * steps. The targets come from the contact tracker, so they reflect contacts recorded up to then.
 * Random variation draws from the generator shared through the physics world, which makes the
 * order of effectors and contacts part of the result.
 */
#include "engine/physics2d/PointEffector2D.h"

#include <box2d/box2d.h>

#include <random>

#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldValue.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void PointEffector2D::describe(FieldVisitor& v) {
  v.field("forceMagnitude", forceMagnitude);
  v.field("forceVariation", forceVariation);
  v.field("distanceScale", distanceScale);
  v.field("drag", drag);
  v.field("angularDrag", angularDrag);
  v.field("forceMode", forceMode);
  v.field("forceSource", forceSource);
  v.field("forceTarget", forceTarget);
  v.field("useColliderMask", useColliderMask);
  v.field("colliderMask", colliderMask);
}

void PointEffector2D::OnEnable() {
  physics_ = &world().service<PhysicsWorld2D>();
  physics_->Add(this);
}

void PointEffector2D::OnDisable() {
  // The pointer is null if the component was not enabled before.
  if (physics_) physics_->Remove(this);
}

void PointEffector2D::ApplyForces(float dt) {
  Rigidbody2D* ownBody = GetComponent<Rigidbody2D>();
  for (Collider2D* source : gameObject()->GetComponents<Collider2D>()) {
    if (!source->usedByEffector() || !source->isActiveAndEnabled()) continue;
    // Without a body of its own, the effector falls back to the centre of the source collider's
    // bounds, even when set to Rigidbody.
    const Vector2 origin = forceSource == EffectorSelection2D::Rigidbody && ownBody
                               ? ownBody->worldCenterOfMass()
                               : source->boundsCenter();
    // A body with several colliders inside is pushed once per collider, like any contact.
    physics_->contacts().ForEachTouching(source, [&](Collider2D* target) {
      Rigidbody2D* body = target->attachedRigidbody();
      b2Body* b = body ? body->existingBody() : nullptr;
      // Static and kinematic bodies do not respond to forces, and the effector's own body must not
      // push itself.
      if (!b || b->GetType() != b2_dynamicBody || body == ownBody) return;
      // The cast to unsigned makes the shift bring in zeros for a negative mask. For layer 3 and
      // mask 8, 8 >> 3 leaves bit 0 set, so the target passes.
      if (useColliderMask &&
          !((static_cast<uint32_t>(colliderMask) >> target->gameObject()->layer()) & 1u))
        return;
      const bool atCollider = forceTarget == EffectorSelection2D::Collider;
      const Vector2 point = atCollider ? target->boundsCenter() : body->worldCenterOfMass();
      const Vector2 offset = point - origin;
      float magnitude = forceMagnitude;
      // A zero variation draws no number, so such an effector leaves the shared random sequence
      // untouched.
      if (forceVariation != 0) {
        std::uniform_real_distribution<float> variation(0.f, 1.f);
        magnitude += forceVariation * variation(physics_->random());
      }
      // With magnitude 10, distance 2 and scale 1, d is 2: InverseLinear gives 10 / 3, about 3.33,
      // and InverseSquared gives 10 / 5 = 2.
      const float d = offset.magnitude() * distanceScale;
      if (forceMode == EffectorForceMode2D::InverseLinear)
        magnitude /= 1 + d;
      else if (forceMode == EffectorForceMode2D::InverseSquared)
        magnitude /= 1 + d * d;
      const Vector2 force = offset.normalized() * magnitude;
      // A force at the collider's centre also turns the body when that point is off its centre of
      // mass.
      if (atCollider)
        b->ApplyForce(ToB2(force), ToB2(point), true);
      else
        b->ApplyForceToCenter(ToB2(force), true);
      // Dividing by 1 + dt * drag keeps the factor between 0 and 1 however large the drag, so it
      // cannot reverse the motion. Drag 5 at dt 0.02 gives about 0.91.
      if (drag > 0) b->SetLinearVelocity((1.f / (1.f + dt * drag)) * b->GetLinearVelocity());
      if (angularDrag > 0)
        b->SetAngularVelocity(b->GetAngularVelocity() / (1.f + dt * angularDrag));
    });
  }
}

SNIP_REGISTER_COMPONENT(PointEffector2D);

}  // namespace engine

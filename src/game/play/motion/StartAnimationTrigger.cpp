/*
 * Restarts a BodyAnimation when a collider enters, and tells listeners which body came in. Start
 * takes the Rigidbody2D the children search returns and looks for the animation on that same body,
 * so either can be null.
 */
#include "game/play/motion/StartAnimationTrigger.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/play/motion/BodyAnimation.h"

namespace game {

SNIP_REGISTER_COMPONENT(StartAnimationTrigger);

void StartAnimationTrigger::describe(engine::FieldVisitor& v) { v.field("canTrigger", canTrigger); }

void StartAnimationTrigger::Start() {
  rb = gameObject()->GetComponentInChildren<engine::Rigidbody2D>(true);
  anim = rb ? rb->GetComponent<BodyAnimation>() : nullptr;
}

void StartAnimationTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!canTrigger || !other || other->isDestroying()) return;
  engine::Rigidbody2D* body = other->attachedRigidbody();
  // The moved body may pass through its own zone and must not start itself; a collider without a
  // body still gets through, and listeners then receive null.
  if (body && body == rb.get()) return;
  Trigger(body);
}

void StartAnimationTrigger::Trigger(engine::Rigidbody2D* body) {
  if (anim && !anim->IsPlaying()) anim->Restart();
  OnTrigger(body);
}

void StartAnimationTrigger::PlayReverse() {
  if (anim && anim->sequence) anim->sequence->PlayBackwards();
}

}  // namespace game

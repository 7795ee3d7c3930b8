/*
 * A body entering the trigger starts a cycle of capture, shot and reload, with the two waits run
 * by delayed calls. Capture closes the cannon and slows the body with a huge drag, and the shot
 * restores that drag before setting a new velocity. The captured reference stays set through the
 * reload, so both it and canTrigger must be cleared before another body is accepted.
 */
#include "game/play/gadgets/Cannon.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/screens/ScreenSound.h"
#include "engine/math/Vector2Extensions.h"

namespace game {

void Cannon::describe(engine::FieldVisitor& v) {
  v.field("fireDelay", fireDelay);
  v.field("force", force);
  v.field("objectPos", objectPos);
  v.field("particles", particles);
  v.field("rb", rb);
  v.field("animator", animator);
  v.field("barrel", barrel);
}

void Cannon::Start() {
  if (!rb) rb = GetComponent<engine::Rigidbody2D>();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void Cannon::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!canTrigger || !other || other->isDestroying()) return;
  engine::Rigidbody2D* body = other->attachedRigidbody();
  // Colliders without a body cannot be shot, and the cannon's own body must not load itself.
  if (body && body != rb.get()) RigidbodyEntered(body);
}

void Cannon::RigidbodyEntered(engine::Rigidbody2D* body) {
  if (capturedRigidbody || !body) return;
  canTrigger = false;
  capturedRigidbody = body;
  // The old drag has to be read before it is overwritten, as Fire gives it back. Without that the
  // body would leave the barrel with a drag of 1000.
  capturedDrag = body->drag();
  body->setDrag(CAPTURED_DRAG);
  // This wait runs on scaled time, unlike the reload, so slowed play also lengthens the time a
  // body stays loaded.
  engine::Ref<Cannon> self = this;
  engine::tween::DelayedCall(
      fireDelay,
      [self] {
        if (self) self->Fire();
      },
      false);
  if (animator) animator->SetTrigger("Load");
  ScreenSound::Play(&Audio::canonLoad);
}

engine::Vector2 Cannon::FireDirection() const {
  return Vector2Extensions::Rotate({0, 1}, rb ? rb->rotation() : transform()->eulerAngles().z);
}

void Cannon::Fire() {
  // A body destroyed while loaded leaves the cannon closed.
  engine::Rigidbody2D* body = capturedRigidbody;
  if (!body) return;
  body->setDrag(capturedDrag);
  if (objectPos) {
    // Transform and body are both moved, so the drawn and simulated positions agree at the moment
    // of the shot.
    body->transform()->setPosition(objectPos->position());
    body->setPosition(objectPos->position());
  }
  body->setAngularVelocity(0);
  // The velocity is replaced, not added to, so the shot leaves at a speed of force (15 by default)
  // whatever the body's mass or earlier motion.
  body->setVelocity(FireDirection() * force);
  if (animator) animator->SetTrigger("Shoot");
  if (particles) particles->Play(true);
  if (barrel) {
    // Finishes a recoil still running, so the new punch starts from the barrel's rest position and
    // offsets do not add up.
    engine::tween::Complete(barrel.get());
    // The barrel is a child of the aimed body, so its own down is back along the shot.
    engine::TweenShortcuts::PunchPosition(barrel, {0, -RECOIL_DISTANCE, 0}, RECOIL_SECONDS, 4,
                                          0.5f);
  }
  ScreenSound::Play(&Audio::canonShot);
  HapticFeedback::Emit(HAPTIC_STRENGTH);
  engine::Ref<Cannon> self = this;
  engine::tween::DelayedCall(
      RELOAD_SECONDS,
      [self] {
        if (self) self->Reload();
      },
      true);
}

void Cannon::Reload() {
  canTrigger = true;
  capturedRigidbody.reset();
}

SNIP_REGISTER_COMPONENT(Cannon);

}  // namespace game

/*
 * Waits for a ball to enter a trigger, then builds a rope between this object's body and the
 * ball's. The trigger callback filters colliders and latches triggered; AttachTo then makes the
 * rope, plays the ring's exit and gives sound and haptic feedback. The ring is scaled from the
 * trigger radius once, in Awake, so a later change of radius needs another UpdateVisual.
 */
#include "game/play/gadgets/AutoRopeAttacher.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/flow/GameController.h"
#include "game/services/StaticHelper.h"
#include "game/screens/ScreenSound.h"
#include "game/play/Ball.h"
#include "game/play/Rope.h"

namespace game {

void AutoRopeAttacher::describe(engine::FieldVisitor& v) {
  v.field("triggered", triggered);
  v.field("visual", visual);
  v.field("visualRenderer", visualRenderer);
  v.field("extraLinks", extraLinks);
  v.field("circleCollider", circleCollider);
}

void AutoRopeAttacher::Awake() { UpdateVisual(); }

void AutoRopeAttacher::OnTriggerEnter2D(engine::Collider2D* other) { CheckForAttachments(other); }

void AutoRopeAttacher::CheckForAttachments(engine::Collider2D* collider) {
  if (triggered || !collider || collider->isDestroying()) return;
  Ball* ball = collider->gameObject()->GetComponent<Ball>();
  if (!ball || !ball->rb) return;
  // Set before attaching, so a further trigger call finds it and returns, even one raised while
  // the rope is being built. Colliders without a ball never get this far and leave the ring armed.
  triggered = true;
  AttachTo(ball->rb);
}

void AutoRopeAttacher::AttachTo(engine::Rigidbody2D* body) {
  GenerateRope(body);
  PlayAttachAnimation();
  ScreenSound::Play(&Audio::attachRope);
  HapticFeedback::Emit(1);
}

Rope* AutoRopeAttacher::GenerateRope(engine::Rigidbody2D* body) {
  GameController* controller = StaticHelper::gameController;
  engine::GameObject* made =
      Rope::SpawnFromTemplate(controller ? controller->ropeTemplate.get() : nullptr, transform(),
                              transform()->position(), engine::Quaternion::identity());
  Rope* rope = made ? made->GetComponent<Rope>() : nullptr;
  if (!rope) return nullptr;
  // GenerateRope takes no arguments, so both ends and the slack have to be in the rope's fields
  // before the call.
  rope->start = GetComponent<engine::Rigidbody2D>();
  rope->end = body;
  rope->extraLinks = extraLinks;
  rope->GenerateRope();
  return rope;
}

void AutoRopeAttacher::UpdateVisual() {
  if (visual) visual->setLocalScale(GetVisualScaleFromCollider());
}

float AutoRopeAttacher::TriggerRadius() const {
  return circleCollider ? circleCollider->radius() : 0.f;
}

engine::Vector3 AutoRopeAttacher::GetVisualScaleFromCollider() const {
  // A radius of 1.5 gives a scale of 3 on each axis; with no collider the scale is 0 and the ring
  // has no size.
  const float diameter = TriggerRadius() * 2.f;
  return {diameter, diameter, diameter};
}

void AutoRopeAttacher::PlayAttachAnimation() {
  if (visual) {
    engine::Ref<engine::Transform> ring = visual;
    // Stops a tween already running on the ring, so that two do not write its scale at once.
    engine::tween::Kill(ring.get());
    // InBack swells the ring slightly before it shrinks to nothing.
    engine::TweenShortcuts::LocalScale(ring, engine::Vector3{}, ATTACH_SHRINK_SECONDS)
        ->SetEase(engine::tween::Ease::InBack)
        ->OnComplete([ring] {
          if (ring) ring->gameObject()->SetActive(false);
        });
  }
  if (visualRenderer) {
    engine::MaterialPtr material = visualRenderer->material();
    engine::tween::Kill(material.get());
    // The fade waits 0.2 s and lasts 0.15 s, so it ends with the 0.35 s shrink.
    engine::TweenShortcuts::Fade(material, 0.f, FADE_SECONDS)->SetDelay(ATTACH_FADE_DELAY);
  }
}

SNIP_REGISTER_COMPONENT(AutoRopeAttacher);

}  // namespace game

/*
 * Each rope the base class makes is watched for its split, which clears the rope and starts a
 * delayed return of the ring. The return shows the ring again, re-arms it and offers it whatever
 * already lies inside. The rope reference and the split token belong together: both are needed to
 * unsubscribe.
 */
#include "game/play/gadgets/RepeatAutoRopeAttacher.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/play/Rope.h"

namespace game {

// The split handler holds a plain this pointer, so it must be removed before the attacher goes
// away.
void RepeatAutoRopeAttacher::OnDestroy() { Unsubscribe(); }

Rope* RepeatAutoRopeAttacher::GenerateRope(engine::Rigidbody2D* body) {
  Rope* made = AutoRopeAttacher::GenerateRope(body);
  rope = made;
  if (made) splitToken_ = made->OnSplit.Add([this](Link* link) { Rope_OnSplit(link); });
  return made;
}

void RepeatAutoRopeAttacher::Unsubscribe() {
  if (rope) rope->OnSplit.Remove(splitToken_);
  splitToken_ = 0;
}

void RepeatAutoRopeAttacher::Rope_OnSplit(Link*) {
  Rope* cut = rope;
  // Unsubscribing needs the rope reference, so the reset comes later. Doing it before Disappear
  // keeps another split of the same rope from scheduling a second return.
  Unsubscribe();
  // The ring is kinematic, so its piece would otherwise hang on for good.
  if (cut) cut->Disappear();
  rope.reset();
  engine::Ref<RepeatAutoRopeAttacher> self = this;
  engine::tween::DelayedCall(
      REPEAT_DELAY,
      [self] {
        if (self) self->Reactivate();
      },
      false);
}

void RepeatAutoRopeAttacher::Reactivate() {
  PlayReactivateAnimation();
  // Cleared before the overlap check, so the ring is armed when bodies are offered to it.
  triggered = false;
  CheckOverlaps();
}

void RepeatAutoRopeAttacher::PlayReactivateAnimation() {
  if (visualRenderer) {
    engine::MaterialPtr material = visualRenderer->material();
    // Ends any tween still running on the material, so two fades do not work against each other;
    // the scale below gets the same treatment.
    engine::tween::Kill(material.get());
    engine::TweenShortcuts::Fade(material, 1.f, FADE_SECONDS);
  }
  if (visual) {
    engine::tween::Kill(visual.get());
    visual->gameObject()->SetActive(true);
    engine::TweenShortcuts::LocalScale(visual, GetVisualScaleFromCollider(),
                                       REACTIVATE_GROW_SECONDS)
        ->SetEase(engine::tween::Ease::OutBack);
  }
}

// A body that stayed inside the ring causes no new trigger entry, so it has to be searched for.
void RepeatAutoRopeAttacher::CheckOverlaps() {
  for (engine::Collider2D* collider :
       engine::Physics2D::OverlapCircleAll(transform()->position(), TriggerRadius()))
    CheckForAttachments(collider);
}

SNIP_REGISTER_COMPONENT(RepeatAutoRopeAttacher);

}  // namespace game

/*
 * A touch from a trigger layer or a neighbouring bomb's delayed call leads into a single explosion
 * per bomb. The blast pushes and crushes what it finds at once, but only schedules other bombs, so
 * a chain runs as a series of separate delayed calls. The exploded flag ends that chain, since
 * bombs within reach of each other schedule one another. The bomb's object outlives the blast and
 * is destroyed by a last delayed call.
 */
#include "game/play/gadgets/Bomb.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/services/StaticHelper.h"
#include "game/screens/ScreenSound.h"
#include "game/levels/CameraController.h"
#include "game/play/Target.h"

namespace game {

void Bomb::describe(engine::FieldVisitor& v) {
  v.field("triggerLayers", triggerLayers);
  v.field("radius", radius);
  v.field("force", force);
  v.field("otherBombTriggerDelay", otherBombTriggerDelay);
  v.field("otherBombTriggerDelayExtra", otherBombTriggerDelayExtra);
  v.field("rb", rb);
  v.field("particles", particles);
  v.field("model", model);
}

void Bomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject();
  // The mask holds one bit per layer index, so layer 3 is tested against bit value 8. With the
  // default mask of 0 no contact sets the bomb off.
  if (other && (triggerLayers & (1 << other->layer()))) Explode();
}

void Bomb::Explode() {
  if (exploded) return;
  // Set before any effect runs, so a second contact or a delayed call from another bomb returns
  // above.
  exploded = true;
  if (rb) rb->setSimulated(false);
  if (particles) particles->SetActive(true);
  if (model) model->SetActive(false);
  ApplyExplosionForces();
  if (CameraController* camera = StaticHelper::cameraController) camera->Shake(SHAKE_STRENGTH);
  ScreenSound::Play(&Audio::bombExplosion);
  HapticFeedback::Emit(HAPTIC_STRENGTH);
  // The delayed call holds a reference and tests it when it fires, because the bomb may be gone
  // before then.
  engine::Ref<engine::GameObject> self = gameObject();
  engine::tween::DelayedCall(
      REMOVE_AFTER_SECONDS,
      [self] {
        if (self) engine::Destroy(self.get());
      },
      true);
}

void Bomb::ApplyExplosionForces() {
  const engine::Vector2 centre = rb ? rb->position() : engine::Vector2(transform()->position());
  float delay = otherBombTriggerDelay;
  for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(centre, radius)) {
    engine::Rigidbody2D* body = collider->attachedRigidbody();
    if (!body) continue;
    if (Bomb* other = body->GetComponent<Bomb>()) {
      engine::Ref<Bomb> next = other;
      engine::tween::DelayedCall(
          delay,
          [next] {
            if (next) next->Explode();
          },
          false);
      // Each bomb found waits a little longer than the one before: with the defaults they go off
      // after 0.25, 0.35 and 0.45 seconds.
      delay += otherBombTriggerDelayExtra;
      continue;
    }
    if (Target* can = body->GetComponent<Target>()) can->Crush();
    const engine::Vector2 away = (body->position() - centre).normalized();
    // Multiplying by mass cancels the division an impulse undergoes: at force 5 a body of mass 2
    // gets an impulse of 10 and so gains a speed of 5.
    body->AddForceAtPosition(away * force * body->mass(), centre, engine::ForceMode2D::Impulse);
  }
}

SNIP_REGISTER_COMPONENT(Bomb);

}  // namespace game

/*
 * A collision is reduced to two numbers, the strongest impulse on a special layer and the
 * strongest on the others. If either reaches its threshold, the first contact point becomes the
 * centre of a blast with particles, camera shake and haptics. The sound is picked separately from
 * fixed limits, whether or not there was a blast. The blast takes its scatter from the physics
 * random source, so changing how many numbers are drawn, or in what order, changes later blasts in
 * the level.
 */
#include "game/play/gadgets/ImpactForce.h"

#include <algorithm>
#include <random>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/Audio.h"
#include "game/audio/HapticFeedback.h"
#include "game/services/StaticHelper.h"
#include "game/screens/ScreenSound.h"
#include "game/levels/CameraController.h"
#include "game/play/Target.h"
#include "game/unlocks/TargetVisualData.h"
#include "game/unlocks/UnlockController.h"

namespace game {

void ImpactForce::describe(engine::FieldVisitor& v) {
  v.field("on", on);
  v.field("force", force);
  v.field("minimumImpulse", minimumImpulse);
  v.field("radius", radius);
  v.field("randomForceOffset", randomForceOffset);
  v.field("maxShakeStrength", maxShakeStrength);
  v.field("specialLayerMask", specialLayerMask);
  v.field("minSpecialImpulse", minSpecialImpulse);
  v.field("ps", ps);
  v.field("psSpecial", psSpecial);
}

void ImpactForce::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // The empty check also protects the use of the first contact further down.
  if (!on || collision.contacts.empty()) return;
  float special = 0, ordinary = 0, ratio = 0;
  for (const engine::ContactPoint2D& contact : collision.contacts) {
    const engine::Collider2D* touched = contact.collider.get();
    const bool isSpecial = touched && (specialLayerMask & (1 << touched->gameObject()->layer()));
    if (isSpecial) {
      special = std::max(special, contact.normalImpulse);
      ratio = special / minSpecialImpulse;
    } else {
      ordinary = std::max(ordinary, contact.normalImpulse);
      ratio = ordinary / minimumImpulse;
    }
  }
  // Both limits are inclusive, and one kind of hit is enough by itself.
  if (ordinary >= minimumImpulse || special >= minSpecialImpulse) {
    const engine::Vector2 point = collision.contacts.front().point;
    CreateExplosion(point);
    SpawnParticles(point, special >= minSpecialImpulse);
    // For a single contact exactly at its threshold the ratio is 1 and the shake 0.02. The default
    // cap of 0.05 is reached at 2.5 times the threshold.
    if (CameraController* camera = StaticHelper::cameraController)
      camera->Shake(std::min(ratio * SHAKE_PER_RATIO, maxShakeStrength));
    HapticFeedback::Emit(HAPTIC_STRENGTH);
  }
  // Outside the branch so that weaker hits are heard too: with the defaults a special impulse of 2
  // makes no blast but still plays ballCanLo.
  PlayImpactSound(special, ordinary);
}

// The limits are tried from high to low and the first match wins, so their order matters. A
// special impulse above 1 hides the ordinary one: special 4 with ordinary 120 plays ballCanMid.
// With special at 1 or less and ordinary below 30, nothing plays.
void ImpactForce::PlayImpactSound(float special, float ordinary) {
  if (special > CAN_HI)
    ScreenSound::Play(&Audio::ballCanHi);
  else if (special > CAN_MID)
    ScreenSound::Play(&Audio::ballCanMid);
  else if (special > CAN_LO)
    ScreenSound::Play(&Audio::ballCanLo);
  else if (ordinary > PLATFORM_HI)
    ScreenSound::Play(&Audio::ballPlatformHi);
  else if (ordinary > PLATFORM_MID)
    ScreenSound::Play(&Audio::ballPlatformMid);
  else if (ordinary >= PLATFORM_LO)
    ScreenSound::Play(&Audio::ballPlatformLo);
}

void ImpactForce::CreateExplosion(engine::Vector2 point) {
  lastPoint = point;
  // The physics world's random source starts afresh with each level, so a blast pushes the same
  // way whatever was played before; the game's own random source carries over from level to level.
  std::mt19937& random = engine::Physics2D::random();
  std::uniform_real_distribution<float> unit(-1.f, 1.f);
  // Draws points in a square and rejects those outside the circle, which spreads the result evenly
  // over the disc. (0.9, 0.9) has a squared length of 1.62 and is drawn again, while (0.6, 0.6)
  // with 0.72 is kept. The braces guarantee that x is drawn before y, which keeps the sequence the
  // same on different compilers.
  auto insideUnitCircle = [&] {
    for (;;) {
      const engine::Vector2 p{unit(random), unit(random)};
      if (p.sqrMagnitude() <= 1.f) return p;
    }
  };
  for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(point, radius)) {
    auto* body = collider->GetComponent<engine::Rigidbody2D>();
    if (!body) continue;
    // The push direction is measured from a point shifted by up to randomForceOffset, drawn anew
    // for each body, while the impulse itself still acts at the contact point. Colliders without a
    // body are skipped before this, so they use up no random numbers.
    const engine::Vector2 from = point + insideUnitCircle() * randomForceOffset;
    const engine::Vector2 direction = (body->position() - from).normalized();
    // The impulse is not scaled by mass, so heavier bodies gain less speed: force 5 gives a body
    // of mass 2 a speed of 2.5.
    body->AddForceAtPosition(direction * force, point, engine::ForceMode2D::Impulse);
    if (Target* can = body->GetComponent<Target>()) can->Crush();
  }
}

void ImpactForce::SpawnParticles(engine::Vector2 point, bool special) {
  if (ps) {
    ps->transform()->setPosition(point);
    ps->Emit(1);
  }
  if (!special || !psSpecial) return;
  UnlockController* unlocks = StaticHelper::unlockController;
  // The colour is set before Play so that the new particles take it. With no controller or no
  // selected skin, the system keeps the colour it already had.
  if (auto skin = unlocks ? unlocks->GetSelected<TargetVisualData>() : nullptr)
    psSpecial->startColor = engine::RandomColor(skin->ColorA, skin->ColorB);
  psSpecial->transform()->setPosition(point);
  psSpecial->Play();
}

SNIP_REGISTER_COMPONENT(ImpactForce);

}  // namespace game

/*
 * A trigger entry lengthens the spring joint for a moment, and a delayed call shortens it again;
 * the joint does the actual kicking. Each physics step the platform is put back on the base's
 * axis, leaving only its motion along that axis. Each frame the visual is stretched to fill the
 * gap between base and platform.
 */
#include "game/play/gadgets/Spring.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/audio/Audio.h"
#include "game/screens/ScreenSound.h"
#include "engine/math/Vector2Extensions.h"

namespace game {

void Spring::describe(engine::FieldVisitor& v) {
  v.field("springyPlatformRigidbody", springyPlatformRigidbody);
  v.field("springJoint", springJoint);
  v.field("stablePlatform", stablePlatform);
  v.field("visual", visual);
  v.field("distanceRetracted", distanceRetracted);
  v.field("distanceExpanded", distanceExpanded);
}

void Spring::Start() {
  if (springJoint) springJoint->setDistance(distanceRetracted);
}

void Spring::OnTriggerEnter2D(engine::Collider2D* other) {
  // Entries during the expanded moment are ignored, so they neither prolong it nor schedule a
  // second retraction.
  if (expanded || !other) return;
  // The platform's own movement through the trigger must not set the spring off.
  if (other->attachedRigidbody() == springyPlatformRigidbody.get()) return;
  Expand();
  engine::Ref<Spring> self = this;
  engine::tween::DelayedCall(
      EXPANDED_SECONDS,
      [self] {
        if (self) self->Retract();
      },
      false);
}

void Spring::Expand() {
  expanded = true;
  if (springJoint) springJoint->setDistance(distanceExpanded);
  ScreenSound::Play(&Audio::springBouncer);
}

void Spring::Retract() {
  expanded = false;
  if (springJoint) springJoint->setDistance(distanceRetracted);
}

void Spring::Update() {
  if (!visual || !springJoint || !stablePlatform) return;
  engine::Vector3 scale = visual->localScale();
  // With the platform at a local height of 1 and the base at 0, the coil's scale is 0.8. Both
  // heights are local, so they compare only if the two objects share a parent frame.
  scale.y = springJoint->transform()->localPosition().y - stablePlatform->localPosition().y -
            COIL_INSET;
  visual->setLocalScale(scale);
}

// Done in the fixed step because it rewrites the state of a simulated body.
void Spring::FixedUpdate() { KeepPlatformOnAxis(); }

// Position and velocity are projected onto the base's up, which drops the sideways part. With the
// base upright at the origin, a platform at (0.3, 0.8) moving at (2, 5) ends up at (0, 0.8) moving
// at (0, 5). The axis is read anew each time, so a tilted or turning base works too.
void Spring::KeepPlatformOnAxis() {
  engine::Rigidbody2D* platform = springyPlatformRigidbody;
  if (!platform || !stablePlatform) return;
  const engine::Vector2 base = stablePlatform->position();
  const engine::Vector2 up = Vector2Extensions::Rotate({0, 1}, stablePlatform->eulerAngles().z);
  const float along = engine::Vector2::Dot(platform->position() - base, up);
  platform->setPosition(base + up * along);
  platform->setVelocity(up * engine::Vector2::Dot(platform->velocity(), up));
  platform->setRotation(stablePlatform->eulerAngles().z);
  platform->setAngularVelocity(0);
}

SNIP_REGISTER_COMPONENT(Spring);

}  // namespace game

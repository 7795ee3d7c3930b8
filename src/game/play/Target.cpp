/*
 * Tracks whether a can has been disturbed and plays a sound to suit each hit. Start records the
 * resting position and Update compares against it until moved latches. Crush and Explode set flags
 * that the next Update turns into moved and the destroyed material.
 */
#include "game/play/Target.h"

#include <cmath>
#include <memory>

#include "engine/math/GameRandom.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/audio/Audio.h"
#include "game/levels/Level.h"
#include "game/services/StaticHelper.h"
#include "game/unlocks/TargetVisual.h"

namespace game {
namespace {
// Takes a pointer to a member of Audio, so the lookup and both null checks sit in one place; a
// missing service or effect is silent.
void PlaySound(std::shared_ptr<SoundEffect> Audio::*effect) {
  if (Audio* audio = StaticHelper::audio; audio && audio->*effect) (audio->*effect)->Play();
}
}  // namespace

void Target::describe(engine::FieldVisitor& v) { v.field("visual", visual); }

void Target::Start() { startPos = transform()->position(); }

void Target::Update() {
  if (moved) return;
  // Squared lengths avoid a root: a shift of (0.1, 0.05) gives 0.0125, above 0.01, and counts as
  // moved.
  if (crushed || exploded ||
      (transform()->position() - startPos).sqrMagnitude() > MOVED_MIN_DISTANCE_SQUARED) {
    moved = true;
    if (visual) visual->ApplyDestroyedMaterial();
  }
}

void Target::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Tested from the hardest hit down with strict limits: exactly 15 plays the low sound, and 2 or
  // less plays none.
  const float m = collision.relativeVelocity.magnitude();
  if (m > IMPACT_HI)
    PlaySound(&Audio::canAllHi);
  else if (m > IMPACT_MID)
    PlaySound(&Audio::canAllMid);
  else if (m > IMPACT_LO)
    PlaySound(&Audio::canAllLo);
}

void Target::Crush() {
  if (crushed) return;
  crushed = true;
  if (visual) visual->Crush();
  PlaySound(&Audio::canCrush);
}

void Target::Explode() {
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
    // The random part is at most 5 long, so the upward speed stays between 3 and 13.
    rb->setVelocity(engine::Vector2(0, 8) + GameRandom::InsideUnitCircle() * 5.f);
    rb->setAngularVelocity(static_cast<float>(GameRandom::Range(-360, 360)));
  }
  exploded = true;
}

void Target::Destroy() {
  // The level is told first, while the target has not yet been handed over for destruction.
  if (Level* level = Level::Current()) level->OnTargetDestroyed(this);
  engine::Destroy(gameObject());
}

SNIP_REGISTER_COMPONENT(Target);

}  // namespace game

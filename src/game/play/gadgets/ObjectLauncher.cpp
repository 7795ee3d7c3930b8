/*
 * A countdown in Update drives the launcher, and each expiry books the next shot, advances the
 * salvo counters and spawns one copy. The counters move even when there is no template to copy, so
 * such shots still use up the limit. Copies get their velocity directly and are not tracked
 * afterwards.
 */
#include "game/play/gadgets/ObjectLauncher.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/services/StaticHelper.h"
#include "game/levels/LevelController.h"
#include "game/play/Rope.h"
#include "engine/math/Vector2Extensions.h"

namespace game {

void ObjectLauncher::describe(engine::FieldVisitor& v) {
  v.field("amount", amount);
  v.field("force", force);
  v.field("torque", torque);
  v.field("startingRotation", startingRotation);
  v.field("addOwnRotation", addOwnRotation);
  v.field("delay", delay);
  v.field("startingDelay", startingDelay);
  v.field("interval", interval);
  v.field("limit", limit);
  v.field("objectTemplate", objectTemplate);
}

void ObjectLauncher::Awake() { rb = GetComponent<engine::Rigidbody2D>(); }

void ObjectLauncher::Start() { timer = startingDelay; }

void ObjectLauncher::Update() {
  if (limit > 0 && salvos >= limit) return;
  timer -= engine::Time::deltaTime;
  // At most one shot is fired per frame. After a long frame the timer can stay at or below zero,
  // and the following frames catch up one shot at a time.
  if (timer <= 0) TimerTick();
}

// The wait is chosen before the counter moves. With amount 5, shots one to four see counts 0 to 3
// and add interval, while the fifth sees 4, adds delay and closes the salvo. With amount 1 every
// shot adds delay.
void ObjectLauncher::TimerTick() {
  // Added rather than set, so the schedule does not drift with the frame length.
  timer += spawnedAmount < static_cast<float>(amount - 1) ? interval : delay;
  spawnedAmount += 1;
  if (spawnedAmount >= static_cast<float>(amount)) {
    spawnedAmount = 0;
    ++salvos;
  }
  Spawn();
}

engine::GameObject* ObjectLauncher::Spawn() {
  if (!objectTemplate) return nullptr;
  const float ownRotation = rb ? rb->rotation() : transform()->eulerAngles().z;
  engine::Quaternion rotation = objectTemplate->transform()->rotation() *
                                engine::Quaternion::Euler(0, 0, startingRotation);
  // Only the copy's orientation depends on this flag; the launch direction below follows the
  // launcher's rotation either way.
  if (addOwnRotation) rotation = rotation * engine::Quaternion::Euler(0, 0, ownRotation);
  LevelController* levels = StaticHelper::levelController;
  engine::GameObject* level = levels ? levels->currentLevel.get() : nullptr;
  // Copies go under the current level, or beside the launcher when there is none, so they are not
  // children of the launcher and do not move with it.
  engine::Transform* parent = level ? level->transform() : transform()->parent();
  const engine::Vector3 at = rb ? engine::Vector3(rb->position()) : transform()->position();
  engine::GameObject* made = Rope::SpawnFromTemplate(objectTemplate, parent, at, rotation);
  if (auto* body = made->GetComponent<engine::Rigidbody2D>()) {
    // Set as velocities, so mass and inertia play no part: force is the launch speed and torque
    // the spin rate.
    body->setVelocity(Vector2Extensions::Rotate({0, 1}, ownRotation) * force);
    body->setAngularVelocity(torque);
  }
  return made;
}

SNIP_REGISTER_COMPONENT(ObjectLauncher);

}  // namespace game

/*
 * Keeps the list of ropes attached to a ball and takes them down with it. Destroy tells the level
 * first, then destroys the ropes and last the ball's object.
 */
#include "game/play/Ball.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/levels/Level.h"
#include "game/play/Rope.h"

namespace game {

void Ball::describe(engine::FieldVisitor& v) { v.field("rb", rb); }

void Ball::Awake() {
  if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void Ball::OnRopeConnected(Rope* rope) {
  auto same = [rope](const engine::Ref<Rope>& r) { return r.get() == rope; };
  if (std::none_of(attachedRopes.begin(), attachedRopes.end(), same))
    attachedRopes.emplace_back(rope);
}

void Ball::OnRopeDisconnected(Rope* rope) {
  std::erase_if(attachedRopes, [rope](const engine::Ref<Rope>& r) { return r.get() == rope; });
}

void Ball::Destroy() {
  if (Level* level = Level::Current()) level->OnBallDestroyed(this);
  // Loops over a copy, so a rope that calls OnRopeDisconnected while being destroyed cannot upset
  // the loop.
  std::vector<engine::Ref<Rope>> ropes = attachedRopes;
  for (const auto& rope : ropes)
    if (rope) rope->Destroy();
  engine::Destroy(gameObject());
}

SNIP_REGISTER_COMPONENT(Ball);

}  // namespace game

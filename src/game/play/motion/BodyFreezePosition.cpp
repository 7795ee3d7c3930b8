#include "game/play/motion/BodyFreezePosition.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

SNIP_REGISTER_COMPONENT(BodyFreezePosition);

void BodyFreezePosition::Awake() { rb = GetComponent<engine::Rigidbody2D>(); }

void BodyFreezePosition::Start() {
  if (rb) startPos = rb->position();
}

void BodyFreezePosition::FixedUpdate() {
  if (!rb) return;
  rb->setPosition(startPos);
  // Without this, gravity would keep adding speed that every step throws a little further.
  rb->setVelocity({0, 0});
}

}  // namespace game

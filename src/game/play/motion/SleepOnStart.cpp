/*
 * Calls Sleep once, at start, on the object's own body if it has one and then on the bodies its
 * children search returns.
 */
#include "game/play/motion/SleepOnStart.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

SNIP_REGISTER_COMPONENT(SleepOnStart);

void SleepOnStart::Start() {
  if (auto* own = GetComponent<engine::Rigidbody2D>()) own->Sleep();
  for (auto* body : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true)) body->Sleep();
}

}  // namespace game

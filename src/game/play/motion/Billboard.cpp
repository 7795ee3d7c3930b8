/*
 * Turns the object toward the camera found at start, and leaves its rotation alone when there is
 * no camera or both share a position, which gives no direction to look in.
 */
#include "game/play/motion/Billboard.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace game {

SNIP_REGISTER_COMPONENT(Billboard);

void Billboard::Start() { cam = engine::Camera::main(); }

void Billboard::LateUpdate() {
  if (!cam) return;
  const engine::Vector3 toCamera = cam->transform()->position() - transform()->position();
  if (toCamera.sqrMagnitude() <= 0) return;
  transform()->setRotation(engine::Quaternion::LookRotation(toCamera, {0, 1, 0}));
}

}  // namespace game

/*
 * Sets the position from a sine of the global time around the start position, so no drift builds
 * up and other movement of the object is overwritten at each update.
 */
#include "game/play/motion/ConstantHover.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

SNIP_REGISTER_COMPONENT(ConstantHover);

void ConstantHover::describe(engine::FieldVisitor& v) {
  v.field("magnitude", magnitude);
  v.field("amplitude", amplitude);
  v.field("offset", offset);
}

void ConstantHover::Start() { startPos = transform()->position(); }

void ConstantHover::Update() {
  // Magnitude 2 swings between 2 below and 2 above the start.
  const float bob = std::sin(engine::Time::time * amplitude + offset) * magnitude;
  transform()->setPosition(startPos + engine::Vector3(0, bob, 0));
}

}  // namespace game

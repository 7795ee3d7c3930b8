/*
 * Rotates the transform each frame by the degrees-per-second vector times the frame time, so the
 * speed doesn't depend on the frame rate.
 */
#include "game/play/motion/ConstantRotation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

SNIP_REGISTER_COMPONENT(ConstantRotation);

void ConstantRotation::describe(engine::FieldVisitor& v) { v.field("rotation", rotation); }

void ConstantRotation::Update() { transform()->Rotate(rotation * engine::Time::deltaTime); }

}  // namespace game

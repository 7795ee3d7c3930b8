/*
 * Looks up the body and the hinge where the loaded fields left them empty, because
 * Rope::GenerateRope rejects a link lacking either.
 */
#include "game/play/Link.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/play/Rope.h"

namespace game {

void Link::describe(engine::FieldVisitor& v) {
  v.field("rb", rb);
  v.field("joint", joint);
}

void Link::Awake() {
  if (!rb) rb = GetComponent<engine::Rigidbody2D>();
  if (!joint) joint = GetComponent<engine::HingeJoint2D>();
}

SNIP_REGISTER_COMPONENT(Link);

}  // namespace game

/*
 * Hangs a weight on a rope by adding a hinge to the weight's object and joining it to the given
 * body. The anchor comes from where both stand during the call, so they must already be in place.
 */
#include "game/play/Weight.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

void Weight::describe(engine::FieldVisitor& v) {
  v.field("distanceFromChainEnd", distanceFromChainEnd);
}

void Weight::ConnectRopeEnd(engine::Rigidbody2D* endRB) {
  auto* hinge = gameObject()->AddComponent<engine::HingeJoint2D>();
  hinge->setAutoConfigureConnectedAnchor(false);
  hinge->setConnectedBody(endRB);
  engine::Vector2 v =
      engine::Vector2(transform()->position()) - engine::Vector2(endRB->transform()->position());
  // The direction from the weight toward the link, 0..360 degrees.
  float r = std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg + 180.f;
  // Subtracting the weight's own rotation makes the angle local, and the 90 measures it from local
  // up. For an unrotated weight straight below the link, r is 90 and turn is 0, so the anchor is
  // (0, distanceFromChainEnd).
  float turn = (r - transform()->eulerAngles().z - 90.f) * engine::Mathf::Deg2Rad;
  hinge->setAnchor({-distanceFromChainEnd * std::sin(turn), distanceFromChainEnd * std::cos(turn)});
  hinge->setConnectedAnchor({0, 0});
}

SNIP_REGISTER_COMPONENT(Weight);

}  // namespace game

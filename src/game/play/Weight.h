#pragma once
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

// An end body that hangs a little below the rope's last link instead of at it.
class Weight : public engine::Component {
 public:
  float distanceFromChainEnd = 0.2f;

  void describe(engine::FieldVisitor& v) override;
  // Pins the last link to the point distanceFromChainEnd from the weight's centre, on the side
  // facing the link.
  void ConnectRopeEnd(engine::Rigidbody2D* endRB);
};

}  // namespace game

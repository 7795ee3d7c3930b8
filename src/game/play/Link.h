#pragma once
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Rope;

// One link of a rope or chain: a small body hinged to the body before it. Its collider sits on
// the link layer, the only layer a swipe cuts.
class Link : public engine::Component {
 public:
  // The rope that owns the link now; a split hands it to the new piece.
  engine::Ref<Rope> rope;
  engine::Ref<engine::Rigidbody2D> rb;
  // The hinge to the previous body of the rope.
  engine::Ref<engine::HingeJoint2D> joint;

  void describe(engine::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace game

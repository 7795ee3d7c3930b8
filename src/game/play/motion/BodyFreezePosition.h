#pragma once
#include "engine/math/Vector.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Pins a body where it starts while letting it turn: a paddle wheel or a seesaw on its axle.
class BodyFreezePosition : public engine::Component {
 public:
  engine::Vector2 startPos;
  engine::Ref<engine::Rigidbody2D> rb;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game

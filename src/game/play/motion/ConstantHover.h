#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// Bobs the object up and down around where it starts.
class ConstantHover : public engine::Component {
 public:
  // Height of the bob.
  float magnitude = 1;
  // Angular speed of the bob, radians per second.
  float amplitude = 1;
  // Phase, radians.
  float offset = 0;
  engine::Vector3 startPos;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

}  // namespace game

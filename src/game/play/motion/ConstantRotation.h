#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace game {

// Spins the object about its own axes.
class ConstantRotation : public engine::Component {
 public:
  // Degrees per second about the local x, y and z axes.
  engine::Vector3 rotation;

  void describe(engine::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace game

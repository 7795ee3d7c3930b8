#pragma once
#include "engine/scene/Component.h"

namespace game {

// Scene-wide values of the world-bending shader: where the far scenery starts to bend and how
// strongly.
class ShaderConfig : public engine::Component {
 public:
  float WorldCurveStart = 60;
  float WorldCurveStrength = 1;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game

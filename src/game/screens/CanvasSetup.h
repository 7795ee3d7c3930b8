#pragma once
#include "engine/scene/Component.h"

namespace game {

// Wires the canvas's "DebugButton" to open the developer menu.
class CanvasSetup : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

// Puts the bodies of a stacked structure to sleep, so they stand still until something hits
// them instead of settling (and wobbling) while the level starts.
class SleepOnStart : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

// Hides its object in a player's release run: kept only in development builds or when the
// developer menu is authored to stay in release builds.
class DisableIfReleaseBuild : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game

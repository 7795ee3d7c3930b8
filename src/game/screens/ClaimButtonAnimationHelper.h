#pragma once
#include "engine/scene/Component.h"

namespace game {

// Makes a claim button breathe while it is enabled.
class ClaimButtonAnimationHelper : public engine::Component {
 public:
  static constexpr float BREATHE_SCALE = 0.925f;
  static constexpr float BREATHE_DURATION = 0.4f;

  void OnEnable() override;
};

}  // namespace game

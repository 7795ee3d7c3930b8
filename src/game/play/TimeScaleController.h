#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Slow motion while a swipe is held, or while the slow-motion key is held in a development
// build. The physics step shrinks with the time scale so that the physics keeps 50 steps per
// real second.
class TimeScaleController : public engine::Component {
 public:
  static constexpr float BASE_FIXED_DELTA_TIME = 0.02f;

  float timeScale = 1;
  float slowMoScale = 0.2f;
  // The development key that holds slow motion on a hardware keyboard.
  std::string slowMoButton = "S";

  void describe(engine::FieldVisitor& v) override;
  void Update() override;
  void Apply();
  void Reset();

  // Sets the game's time scale and the physics step that goes with it.
  static void SetTimeScale(float scale);
};

}  // namespace game

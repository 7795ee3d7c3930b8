#pragma once
#include <limits>

#include "engine/scene/Component.h"

namespace game {

// The entry of the game scene. Its creation step runs before every other component's, because
// those read the registry it fills.
class Runner : public engine::Component {
 public:
  // Authored: switch multi-touch input off at start.
  bool disableMultitouch = false;

  void describe(engine::FieldVisitor& v) override;
  int executionOrder() const override { return std::numeric_limits<int>::min(); }
  void Awake() override;
  void Start() override;
};

}  // namespace game

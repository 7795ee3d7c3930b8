#pragma once
#include "engine/scene/Component.h"

namespace game {

// Offsets an element by the screen's bottom safe-area inset (a home indicator, a notch).
class ScreenSafeAreaHelper : public engine::Component {
 public:
  float offset = 1;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game

#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace game {

// Swings a graphic's colour to `targetColor` and back, forever.
class UIColor : public engine::Component {
 public:
  float duration = 1;
  engine::Color targetColor = engine::Color::white();
  engine::tween::Ease ease = engine::tween::Ease::Unset;
  engine::tween::TweenPtr tween;
  engine::Ref<engine::Graphic> target;  // its own graphic when not authored

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game

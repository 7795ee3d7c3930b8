#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// Pulses its own canvas group's alpha to `targetAlpha` and back, forever.
class UIGlow : public engine::Component {
 public:
  float duration = 1;
  float targetAlpha = 0;
  engine::tween::Ease ease = engine::tween::Ease::Unset;
  engine::tween::TweenPtr tween;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game

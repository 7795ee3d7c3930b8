#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Every `delay` seconds, punches the target's scale `loops` times.
class UIGrow : public engine::Component {
 public:
  float duration = 1;
  float targetScale = 1;
  int loops = 1;
  float delay = 2;
  engine::tween::SequencePtr sequence;
  engine::Ref<engine::RectTransform> target;  // its own rectangle when not authored

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
  // Restarts the loop from its delay (building it on the first call).
  void StartAnimation();
};

}  // namespace game

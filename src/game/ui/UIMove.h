#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

// After `delay`, moves the target by `deltaMove` in local space, over and over; the move adds
// to whatever else moves the target.
class UIMove : public engine::Component {
 public:
  float duration = 1;
  float delay = 0;
  engine::Vector3 deltaMove;
  engine::tween::Ease ease = engine::tween::Ease::Unset;
  engine::tween::SequencePtr tween;
  engine::Ref<engine::RectTransform> target;  // its own rectangle when not authored

  void describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game

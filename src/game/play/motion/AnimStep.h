#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseField.h"

namespace game {

// One authored step of a scripted animation, in field order.
template <class Action, class Value>
struct AnimStep {
  Action action{};
  float duration = 0;
  Value value{};
  engine::tween::Ease ease = engine::tween::Ease::Linear;

  void describe(engine::FieldVisitor& v) {
    v.field("action", action);
    v.field("duration", duration);
    v.field("value", value);
    engine::tween::EaseField easeField(ease);
    v.value("ease", easeField);
  }
};

// Builds an animation now, or after `delay` real seconds unless `owner` has gone by then.
void BuildAfterDelay(engine::Component& owner, float delay, std::function<void()> build);

}  // namespace game

/*
 * Builds the shared springy scale tween, either bare or with a delay and a clean start.
 */
#include "game/screens/ScreenTweens.h"

#include "engine/scene/Transform.h"
#include "engine/tween/UITweens.h"

namespace game {

engine::tween::TweenPtr ScreenTweens::PopTween(engine::Transform* transform, float scale,
                                               float duration) {
  return engine::UITweens::Scale(transform, scale, duration)
      ->SetEase(engine::tween::Ease::OutElastic, AMPLITUDE, PERIOD)
      ->SetUpdate(true);
}

engine::tween::TweenPtr ScreenTweens::Pop(engine::Transform* transform, float scale,
                                          float duration, float delay) {
  // PopTween leaves running tweens alone, so they are stopped here. The scale is not reset: a
  // caller wanting growth from nothing sets it to zero first.
  engine::tween::Kill(transform);
  return PopTween(transform, scale, duration)->SetDelay(delay);
}

}  // namespace game

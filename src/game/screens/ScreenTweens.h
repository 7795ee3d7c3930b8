#pragma once
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

// The springy pop of the reward screens (out-elastic, amplitude 1, period 2.3), always on real
// time so slow motion never stretches it.
class ScreenTweens {
 public:
  static constexpr float AMPLITUDE = 1.f;
  static constexpr float PERIOD = 2.3f;

  // A scale tween to `scale`, not yet delayed or started by anyone else.
  static engine::tween::TweenPtr PopTween(engine::Transform* transform, float scale,
                                          float duration);
  // Stops the transform's tweens and pops it to `scale` after `delay` seconds.
  static engine::tween::TweenPtr Pop(engine::Transform* transform, float scale, float duration,
                                     float delay);
};

}  // namespace game

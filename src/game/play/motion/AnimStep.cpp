/*
 * Runs the build callback at once for a delay of zero or less, otherwise through a delayed call
 * linked to the owner's lifetime.
 */
#include "game/play/motion/AnimStep.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

void BuildAfterDelay(engine::Component& owner, float delay, std::function<void()> build) {
  if (delay <= 0) {
    build();
    return;
  }
  engine::tween::DelayedCall(delay, std::move(build), true)
      ->SetLink(owner.gameObject()->lifetime());
}

}  // namespace game

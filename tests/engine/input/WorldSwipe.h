#pragma once
#include "engine/input/InputScript.h"

namespace engine::testing {

// A script of one swipe between two points in world units, starting at once.
inline InputScript WorldSwipe(Vector2 from, Vector2 to, float duration) {
  InputAction swipe;
  swipe.kind = InputAction::Kind::Swipe;
  swipe.space = InputAction::Space::World;
  swipe.from = from;
  swipe.to = to;
  swipe.duration = duration;
  InputScript script;
  script.actions.push_back(swipe);
  return script;
}

}  // namespace engine::testing

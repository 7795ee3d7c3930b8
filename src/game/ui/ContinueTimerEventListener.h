#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

// Lets an animation tell others that it has ended: the animation calls OnAnimDone at its end,
// which raises OnTimerDone.
class ContinueTimerEventListener : public engine::Component {
 public:
  engine::Event<> OnTimerDone;

  void OnAnimDone();
};

}  // namespace game

/*
 * Passes the end of an animation on to listeners, if there are any.
 */
#include "game/ui/ContinueTimerEventListener.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

SNIP_REGISTER_COMPONENT(ContinueTimerEventListener);

void ContinueTimerEventListener::OnAnimDone() {
  if (OnTimerDone.HasHandlers()) OnTimerDone();
}

}  // namespace game

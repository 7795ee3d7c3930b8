/*
 * Turns down the double-gems video at once: onFail runs before the call returns.
 */
#include "game/services/OrlecAds.h"

namespace game {

bool OrlecAds::IsDoubleGemAvailable() { return false; }

void OrlecAds::ShowDoubleGemVideo(const std::function<void()>&,
                                  const std::function<void()>& onFail) {
  if (onFail) onFail();
}

}  // namespace game

/*
 * Fetches the registered unlock controller anew on each call and keeps no pointer of its own; Find
 * leaves the null check to the caller, while Require and IsUnlocked throw.
 */
#include "game/unlocks/UnlockControllerAccess.h"

#include <stdexcept>

#include "game/services/StaticHelper.h"
#include "game/unlocks/UnlockController.h"

namespace game {

UnlockController* UnlockControllerAccess::Find() { return StaticHelper::unlockController.get(); }

UnlockController& UnlockControllerAccess::Require() {
  UnlockController* controller = Find();
  if (!controller) throw std::logic_error("StaticHelper doesn't have unlock controller.");
  return *controller;
}

bool UnlockControllerAccess::IsUnlocked(const VisualData& item) {
  return Require().IsUnlocked(item);
}

}  // namespace game

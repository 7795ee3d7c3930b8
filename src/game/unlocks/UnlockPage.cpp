/*
 * Works out which skins of a page are still locked and which value applies, asking the registered
 * controller anew on each call instead of keeping a count.
 */
#include "game/unlocks/UnlockPage.h"

#include <algorithm>

#include "game/unlocks/UnlockController.h"
#include "game/unlocks/UnlockControllerAccess.h"

namespace game {

std::vector<std::shared_ptr<VisualData>> UnlockPage::LockedVisuals() const {
  std::vector<std::shared_ptr<VisualData>> locked;
  const UnlockController* controller = UnlockControllerAccess::Find();
  if (!controller) return locked;
  for (const auto& visual : visuals)
    if (visual && !controller->IsUnlocked(*visual)) locked.push_back(visual);
  return locked;
}

std::vector<std::shared_ptr<VisualData>> UnlockPage::VisualsIfControlled() const {
  if (!UnlockControllerAccess::Find()) return {};
  return visuals;
}

bool UnlockPage::IsUnlockAvailable() const { return GetLockedItemCount() > 0; }

int UnlockPage::GetLockedItemCount() const { return static_cast<int>(LockedVisuals().size()); }

int UnlockPage::GetValueForUnlockedCount(int unlockedCount) const {
  // Without this check a page with no controller would show no locked skins and so pass for fully
  // owned.
  if (!UnlockControllerAccess::Find()) return 0;
  // With 5 skins of which 2 are locked, -1 becomes 3.
  if (unlockedCount < 0) unlockedCount = static_cast<int>(visuals.size()) - GetLockedItemCount();
  return ClampedValue(unlockedCount);
}

int UnlockPage::GetValueForItem(int itemIt) const {
  if (!UnlockControllerAccess::Find()) return 0;
  return ClampedValue(itemIt);
}

int UnlockPage::ClampedValue(int index) const {
  // Must come before the clamp, whose upper bound would otherwise be -1. With 3 values, index 4
  // gives the third.
  if (values.empty()) return 0;
  return values[std::clamp(index, 0, static_cast<int>(values.size()) - 1)];
}

}  // namespace game

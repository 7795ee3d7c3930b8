/*
 * Picks a random candidate skin for a given unlock number, and gives null for an index out of
 * range or an empty candidate list.
 */
#include "game/unlocks/FirstUnlocks.h"

#include "engine/math/EnumerableExtension.h"

namespace game {

std::shared_ptr<VisualData> FirstUnlocks::GetElement(int index) const {
  if (index < 0 || index >= static_cast<int>(unlocks.size())) return nullptr;
  const std::vector<std::shared_ptr<VisualData>>& candidates = unlocks[index].visuals;
  if (candidates.empty()) return nullptr;
  return EnumerableExtension::PickRandom(candidates);
}

}  // namespace game

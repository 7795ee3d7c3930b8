#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/unlocks/UnlockPageType.h"
#include "game/unlocks/VisualData.h"

namespace game {

// The candidate skins of one scripted unlock.
struct FirstUnlockData {
  std::vector<std::shared_ptr<VisualData>> visuals;
};

// Scripted rewards for the first unlocks of a page type (when `id` is empty) or of one page.
struct FirstUnlocks {
  UnlockPageType type = UnlockPageType::Gems;
  std::string id;
  // Entry n lists the candidates of unlock number n, counting from 0.
  std::vector<FirstUnlockData> unlocks;

  // One candidate of unlock number `index` at random; nullptr when there is none.
  std::shared_ptr<VisualData> GetElement(int index) const;
};

}  // namespace game

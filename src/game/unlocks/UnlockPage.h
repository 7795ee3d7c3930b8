#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/unlocks/UnlockPageType.h"
#include "game/unlocks/VisualData.h"

namespace game {

// One page of an unlock list: skins in display order, obtained the way `type` says. Ownership
// questions are answered by the registered unlock controller; without one, counts and values
// are 0, nothing is available and the lists are empty.
struct UnlockPage {
  std::string id;
  UnlockPageType type = UnlockPageType::Blocked;
  std::vector<std::shared_ptr<VisualData>> visuals;
  // One value per unlock step; on gem pages the price of the next skin bought on the page,
  // indexed by the number of the page's skins already owned.
  std::vector<int> values;

  bool IsUnlockAvailable() const;
  int GetLockedItemCount() const;
  template <class T>
  std::vector<std::shared_ptr<T>> GetAllLockedItems() const {
    return OfType<T>(LockedVisuals());
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetAllItems() const {
    return OfType<T>(VisualsIfControlled());
  }
  // A negative count stands for the number of the page's skins owned now; the index is clamped
  // to the values. 0 when there are no values.
  int GetValueForUnlockedCount(int unlockedCount) const;
  int GetValueForItem(int itemIt) const;

 private:
  std::vector<std::shared_ptr<VisualData>> LockedVisuals() const;
  std::vector<std::shared_ptr<VisualData>> VisualsIfControlled() const;
  int ClampedValue(int index) const;
  template <class T>
  static std::vector<std::shared_ptr<T>> OfType(
      const std::vector<std::shared_ptr<VisualData>>& source) {
    std::vector<std::shared_ptr<T>> items;
    for (const auto& visual : source)
      if (auto item = std::dynamic_pointer_cast<T>(visual)) items.push_back(std::move(item));
    return items;
  }
};

}  // namespace game

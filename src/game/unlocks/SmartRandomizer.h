#pragma once
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/GameRandom.h"

namespace game {

// Weighted picker that never returns the same item twice in a row and lowers an item's weight
// each time it is picked, so a run of picks wanders over the whole list. The weights always sum
// to 1. It keeps its own copy of the items.
template <class T>
class SmartRandomizer {
 public:
  explicit SmartRandomizer(const std::vector<T>& list) { InitNewArraay(list); }
  explicit SmartRandomizer(std::span<const T> array) : _array(array.begin(), array.end()) {
    initChances();
  }

  // Replaces the items and resets the weights; the last returned index is kept.
  void InitNewArraay(const std::vector<T>& list) {
    _array = list;
    initChances();
  }

  void initChances() {
    _chanceArray.assign(_array.size(), 1.f / static_cast<float>(_array.size()));
  }

  // A draw that finds no index (-1) yields the first item.
  T GetRandomItem() { return GetItemByIterator(GetRandomIterator()); }

  T GetItemByIterator(int it) const {
    if (_array.empty()) throw std::out_of_range("SmartRandomizer has no items");
    return _array[std::clamp(it, 0, GetItemCount() - 1)];
  }

  int GetItemCount() const { return static_cast<int>(_array.size()); }

  int GetRandomIterator() {
    const std::vector<float> weights = GetAdjustedChances();
    const float r = GameRandom::Value();
    int result = -1;
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
      if (weights[i] < 0) continue;
      sum += weights[i];
      if (r <= sum) {
        result = static_cast<int>(i);
        break;
      }
    }
    AdjustInternalChances(result);
    _lastReturned = result;
    return result;
  }

  // The weights of the next draw: the last returned item's weight is shared among the others.
  std::vector<float> GetAdjustedChances() const {
    std::vector<float> weights = _chanceArray;
    // After InitNewArraay with fewer items the kept index may point past the end.
    if (_lastReturned < 0 || _lastReturned >= GetItemCount()) return weights;
    const float w = weights[_lastReturned];
    weights[_lastReturned] = 0;
    if (weights.size() < 2) return weights;
    const float share = w / static_cast<float>(weights.size() - 1);
    for (size_t i = 0; i < weights.size(); ++i)
      if (static_cast<int>(i) != _lastReturned) weights[i] += share;
    return weights;
  }

  void AdjustInternalChances(int selected) {
    const int n = static_cast<int>(_chanceArray.size());
    if (selected < 0 || selected >= n) {
      engine::Log::Error("Iterator out of range: " + std::to_string(selected) +
                         " for array _chanceArray[" + std::to_string(n) + "].");
      return;
    }
    const float base = 1.f / static_cast<float>(n);
    const float old = _chanceArray[selected];
    const float updated = old > base + 0.075f ? base : old * 0.75f;
    _chanceArray[selected] = updated;
    if (n < 2) return;
    const float share = (old - updated) / static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i)
      if (i != selected) _chanceArray[i] += share;
  }

  const std::vector<float>& chances() const { return _chanceArray; }
  int lastReturned() const { return _lastReturned; }

 private:
  std::vector<T> _array;
  std::vector<float> _chanceArray;
  int _lastReturned = -1;
};

}  // namespace game

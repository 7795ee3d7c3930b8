#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/math/GameRandom.h"

namespace game {

// Random orderings and picks over any sequence.
class EnumerableExtension {
 public:
  // A uniform random permutation: each element is ordered by a fresh random 128-bit key.
  template <std::ranges::input_range R>
  static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& source) {
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<std::pair<Key, std::ranges::range_value_t<R>>> keyed;
    if constexpr (std::ranges::sized_range<R>) keyed.reserve(std::ranges::size(source));
    for (const auto& element : source)
      keyed.emplace_back(Key{GameRandom::Bits(), GameRandom::Bits()}, element);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::ranges::range_value_t<R>> shuffled;
    shuffled.reserve(keyed.size());
    for (auto& entry : keyed) shuffled.push_back(std::move(entry.second));
    return shuffled;
  }

  // `count` distinct positions of `source`, fewer when it is shorter.
  template <std::ranges::input_range R>
  static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& source, int count) {
    auto shuffled = Shuffle(source);
    shuffled.resize(std::min(shuffled.size(), static_cast<std::size_t>(std::max(count, 0))));
    return shuffled;
  }

  // One random element; callers check for an empty sequence first.
  template <std::ranges::input_range R>
  static std::ranges::range_value_t<R> PickRandom(const R& source) {
    auto picked = PickRandom(source, 1);
    if (picked.empty()) throw std::invalid_argument("Sequence contains no elements");
    return std::move(picked.front());
  }
};

}  // namespace game

#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/math/GameRandom.h"

namespace game {

// Uniform picks from lists and the for-each used throughout the UI code.
class ArrayExtensions {
 public:
  // None for an empty list.
  template <class T>
  static std::optional<T> Random(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[RandomIndex(list.size())];
  }

  // Removes and returns a random element; the last one stays when `keep_one` is set.
  template <class T>
  static T ExtractRandomValue(std::vector<T>& list, bool keep_one) {
    if (list.empty()) throw std::invalid_argument("ExtractRandomValue on an empty list");
    const std::size_t k = RandomIndex(list.size());
    T value = list[k];
    if (!(list.size() == 1 && keep_one)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    return value;
  }

  template <class T, class F>
  static void Action(std::span<T> array, F exec) {
    for (std::size_t i = 0; i < array.size(); ++i) exec(array[i]);
  }

  // The count is read again before every step, so elements appended by `exec` are visited too.
  template <class T, class F>
  static void Action(std::vector<T>& list, F exec) {
    for (std::size_t i = 0; i < list.size(); ++i) exec(list[i]);
  }

 private:
  static std::size_t RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(count)));
  }
};

}  // namespace game

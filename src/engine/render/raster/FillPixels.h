#pragma once
#include <cstdint>
#include <cstring>

namespace engine {

// Sets every pixel of [first, last) to `value`, four to a store. Compiled at -O2, std::fill of
// 32-bit values writes one pixel per store, and flat fills (clears, backdrops, flat shapes) are
// a large part of a frame.
inline void FillPixels(uint32_t* first, uint32_t* last, uint32_t value) {
  using Four = uint32_t __attribute__((vector_size(16)));
  const Four four = {value, value, value, value};
  for (; last - first >= 8; first += 8) {
    std::memcpy(first, &four, sizeof four);
    std::memcpy(first + 4, &four, sizeof four);
  }
  for (; first < last; ++first) *first = value;
}

}  // namespace engine

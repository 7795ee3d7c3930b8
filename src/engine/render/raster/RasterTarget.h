#pragma once
#include <cstdint>

namespace engine {

// Pixels to draw into: ABGR8888 (red in the low byte), `stride` pixels per row.
struct RasterTarget {
  uint32_t* pixels = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  // The target starts transparent and keeps straight alpha (for passes laid over the interface).
  bool transparent = false;
};

}  // namespace engine

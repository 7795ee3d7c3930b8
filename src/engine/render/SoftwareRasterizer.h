#pragma once
#include <cstdint>

#include "engine/render/DrawList.h"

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

// Fills draw lists on the CPU with the same meaning as SDL_RenderGeometry (vertex colour times
// texture, pixel centres, alpha and additive blending), but with wrapping texture coordinates,
// bilinear filtering and spans fast enough for full-screen software frames.
class SoftwareRasterizer {
 public:
  // Draws every batch, touching only rows rowBegin..rowEnd-1 (so bands can run side by side).
  static void Draw(const DrawList& list, RasterTarget& target, int rowBegin, int rowEnd);
  static void Draw(const DrawList& list, RasterTarget& target) {
    Draw(list, target, 0, target.height);
  }
  static void Fill(RasterTarget& target, uint32_t pixel, int rowBegin, int rowEnd);
};

}  // namespace engine

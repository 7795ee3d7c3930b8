#pragma once
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

// Texel fetch for the software rasterizer: coordinates in 16.16 fixed-point texels (pixel-centre
// offset already applied), wrapping or clamping; power-of-two sizes wrap with a mask.
struct RasterSampler {
  const uint32_t* data = nullptr;
  int w = 0, h = 0;
  bool repeat = true, maskX = true, maskY = true, bilinear = true;

  RasterSampler() = default;
  explicit RasterSampler(const Texture& t)
      : data(t.data()),
        w(t.width()),
        h(t.height()),
        repeat(t.wrap == Texture::Wrap::Repeat),
        maskX((w & (w - 1)) == 0),
        maskY((h & (h - 1)) == 0),
        bilinear(t.filter == Texture::Filter::Bilinear) {}

  int WrapX(int x) const {
    if (!repeat) return x < 0 ? 0 : x >= w ? w - 1 : x;
    if (maskX) return x & (w - 1);
    x %= w;
    return x < 0 ? x + w : x;
  }
  int WrapY(int y) const {
    if (!repeat) return y < 0 ? 0 : y >= h ? h - 1 : y;
    if (maskY) return y & (h - 1);
    y %= h;
    return y < 0 ? y + h : y;
  }

  // Repeating with power-of-two sides: wrapping is a mask, with no branches.
  bool tiled() const { return repeat && maskX && maskY; }

  template <bool isTiled>
  [[gnu::always_inline]] uint32_t Point(int64_t tx, int64_t ty) const {
    int x = static_cast<int>((tx + 0x8000) >> 16), y = static_cast<int>((ty + 0x8000) >> 16);
    if constexpr (isTiled) return data[(y & (h - 1)) * w + (x & (w - 1))];
    return data[WrapY(y) * w + WrapX(x)];
  }
  // The four texels a bilinear fetch blends, and the weights between them.
  struct Footprint {
    uint32_t p00, p10, p01, p11;
    uint32_t ax, ay;  // 0..255
    // Every texel fully transparent, so the blend is too.
    bool clear() const { return ((p00 | p10 | p01 | p11) >> 24) == 0; }
    uint32_t Filtered() const { return Lerp2(Lerp2(p00, p10, ax), Lerp2(p01, p11, ax), ay); }
  };
  template <bool isTiled>
  [[gnu::always_inline]] Footprint Gather(int64_t tx, int64_t ty) const {
    int x0 = static_cast<int>(tx >> 16), y0 = static_cast<int>(ty >> 16);
    uint32_t ax = static_cast<uint32_t>(tx >> 8) & 0xff, ay = static_cast<uint32_t>(ty >> 8) & 0xff;
    int xa, xb, ya, yb;
    if constexpr (isTiled) {
      xa = x0 & (w - 1);
      xb = (x0 + 1) & (w - 1);
      ya = (y0 & (h - 1)) * w;
      yb = ((y0 + 1) & (h - 1)) * w;
    } else {
      xa = WrapX(x0);
      xb = WrapX(x0 + 1);
      ya = WrapY(y0) * w;
      yb = WrapY(y0 + 1) * w;
    }
    return {data[ya + xa], data[ya + xb], data[yb + xa], data[yb + xb], ax, ay};
  }

 private:
  // Two channels at a time: red/blue and green/alpha; t in 0..255.
  static uint32_t Lerp2(uint32_t a, uint32_t b, uint32_t t) {
    uint32_t rbA = a & 0x00ff00ff, gaA = (a >> 8) & 0x00ff00ff;
    uint32_t rbB = b & 0x00ff00ff, gaB = (b >> 8) & 0x00ff00ff;
    uint32_t rb = (rbA * (256 - t) + rbB * t) >> 8 & 0x00ff00ff;
    uint32_t ga = (gaA * (256 - t) + gaB * t) & 0xff00ff00;
    return rb | ga;
  }
};

}  // namespace engine

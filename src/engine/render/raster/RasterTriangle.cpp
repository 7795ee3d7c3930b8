#include "engine/render/raster/RasterTriangle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/raster/FillPixels.h"

namespace engine {
namespace {

// ceil(v) for v already clamped to a few thousand (std::ceil is a library call without SSE4).
inline int CeilSmall(float v) {
  int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i));
}

// The first pixel centre at or after `edge`, with the edge clamped to lo..hi first so far-away
// corners cannot overflow the conversion.
inline int FirstCentre(float edge, float lo, float hi) {
  return CeilSmall(std::clamp(edge - 0.5f, lo, hi));
}

inline uint32_t Pack(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// x / 255, rounded, for x in 0..255 * 255 (no division in the pixel loops).
inline int Div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Texel coordinates as 16.16 fixed point, bounded so a span's steps stay within 64 bits and
// the texel index within an int.
constexpr float kTexelLimit = 1 << 24;
constexpr float kTexelStepLimit = 1 << 12;
inline int64_t TexelFixed(float v, float limit) {
  return static_cast<int64_t>(std::clamp(v, -limit, limit) * 65536.f);
}

template <RasterOp op>
[[gnu::always_inline]] inline void Blend(uint32_t& dst, int r, int g, int b, int a) {
  if constexpr (op == RasterOp::Opaque) {
    dst = Pack(r, g, b, 255);
  } else if constexpr (op == RasterOp::Alpha) {
    if (a == 0) return;
    if (a == 255) {
      dst = Pack(r, g, b, 255);
      return;
    }
    int ia = 255 - a;
    int dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff, da = dst >> 24;
    dst = Pack(Div255(r * a + dr * ia), Div255(g * a + dg * ia), Div255(b * a + db * ia),
               a + Div255(da * ia));
  } else if constexpr (op == RasterOp::Additive) {
    if (a == 0) return;
    int dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff;
    dst = Pack(std::min(255, dr + Div255(r * a)), std::min(255, dg + Div255(g * a)),
               std::min(255, db + Div255(b * a)), dst >> 24);
  } else {
    // Straight alpha over a transparent target: the colour is weighted by coverage.
    if (a == 0) return;
    int da = dst >> 24;
    int wd = Div255(da * (255 - a));
    int outA = a + wd;
    int dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff;
    dst = Pack((r * a + dr * wd) / outA, (g * a + dg * wd) / outA, (b * a + db * wd) / outA, outA);
  }
}

}  // namespace

bool RasterTriangle::CoveredRows(const SDL_Vertex* v[3], const RasterBatch& batch, int& firstRow,
                                 int& endRow) {
  const auto [minY, maxY] = std::minmax({v[0]->position.y, v[1]->position.y, v[2]->position.y});
  const float top = static_cast<float>(batch.top), bottom = static_cast<float>(batch.bottom);
  firstRow = std::max(batch.top, FirstCentre(minY, top - 1, bottom));
  endRow = std::min(batch.bottom, FirstCentre(maxY, top - 1, bottom));
  if (firstRow >= endRow) return false;
  const float left = static_cast<float>(batch.left), right = static_cast<float>(batch.right);
  const auto [minX, maxX] = std::minmax({v[0]->position.x, v[1]->position.x, v[2]->position.x});
  return FirstCentre(maxX, left - 1, right) > batch.left &&
         FirstCentre(minX, left - 1, right) < batch.right;
}

bool RasterTriangle::Setup(const SDL_Vertex* v[3], const RasterBatch& batch) {
  const SDL_Vertex* s[3] = {v[0], v[1], v[2]};
  if (s[1]->position.y < s[0]->position.y) std::swap(s[0], s[1]);
  if (s[2]->position.y < s[1]->position.y) std::swap(s[1], s[2]);
  if (s[1]->position.y < s[0]->position.y) std::swap(s[0], s[1]);
  for (int i = 0; i < 3; ++i) {
    xs_[i] = s[i]->position.x;
    ys_[i] = s[i]->position.y;
  }
  if (!CoveredRows(s, batch, firstRow_, endRow_)) return false;

  float e1x = xs_[1] - xs_[0], e1y = ys_[1] - ys_[0];
  float e2x = xs_[2] - xs_[0], e2y = ys_[2] - ys_[0];
  float det = e1x * e2y - e2x * e1y;
  if (std::fabs(det) < 1e-8f) return false;
  float inv = 1.f / det;
  slope_[0] = e2x / e2y;
  slope_[1] = e1y > 0 ? e1x / e1y : 0.f;
  slope_[2] = ys_[2] > ys_[1] ? (xs_[2] - xs_[1]) / (ys_[2] - ys_[1]) : 0.f;

  float values[6][3];
  for (int i = 0; i < 3; ++i) {
    values[0][i] = s[i]->color.r;
    values[1][i] = s[i]->color.g;
    values[2][i] = s[i]->color.b;
    values[3][i] = s[i]->color.a;
    values[4][i] = s[i]->tex_coord.x * batch.sampler.w - 0.5f;
    values[5][i] = (1.f - s[i]->tex_coord.y) * batch.sampler.h - 0.5f;
  }
  const int attributes = batch.textured ? 6 : 4;
  for (int a = 0; a < attributes; ++a) {
    float d1 = values[a][1] - values[a][0], d2 = values[a][2] - values[a][0];
    float dx = (d1 * e2y - d2 * e1y) * inv;
    float dy = (d2 * e1x - d1 * e2x) * inv;
    attr_[a] = {dx, dy, values[a][0] - dx * xs_[0] - dy * ys_[0]};
  }
  // Colours nearly constant along rows (flat or vertical gradients) take one value per span.
  for (int a = 0; a < 4; ++a)
    step_[a] = std::fabs(attr_[a].dx) < 1e-4f
                   ? 0
                   : static_cast<int32_t>(std::clamp(attr_[a].dx, -255.f, 255.f) * 65536.f);
  // One colour over the whole triangle (particles, flat shapes): no per-span colour work.
  uniform_ = true;
  for (int a = 0; a < 4; ++a) {
    uniform_ = uniform_ && values[a][0] == values[a][1] && values[a][0] == values[a][2];
    uniformColour_[a] =
        static_cast<int32_t>(std::clamp(values[a][0], 0.f, 255.f) * 65536.f) + 0x8000;
  }
  return true;
}

void RasterTriangle::Draw(const RasterBatch& batch, RasterTarget& target, int rowBegin,
                          int rowEnd) const {
  switch (batch.op) {
    case RasterOp::Opaque:
      return batch.textured ? Rows<RasterOp::Opaque, true>(batch, target, rowBegin, rowEnd)
                            : Rows<RasterOp::Opaque, false>(batch, target, rowBegin, rowEnd);
    case RasterOp::Alpha:
      return batch.textured ? Rows<RasterOp::Alpha, true>(batch, target, rowBegin, rowEnd)
                            : Rows<RasterOp::Alpha, false>(batch, target, rowBegin, rowEnd);
    case RasterOp::Additive:
      return batch.textured ? Rows<RasterOp::Additive, true>(batch, target, rowBegin, rowEnd)
                            : Rows<RasterOp::Additive, false>(batch, target, rowBegin, rowEnd);
    case RasterOp::AlphaOverClear:
      return batch.textured
                 ? Rows<RasterOp::AlphaOverClear, true>(batch, target, rowBegin, rowEnd)
                 : Rows<RasterOp::AlphaOverClear, false>(batch, target, rowBegin, rowEnd);
  }
}

template <RasterOp op, bool textured>
void RasterTriangle::Rows(const RasterBatch& batch, RasterTarget& target, int rowBegin,
                          int rowEnd) const {
  const int yBegin = std::max(rowBegin, firstRow_), yEnd = std::min(rowEnd, endRow_);
  const float left = static_cast<float>(batch.left), right = static_cast<float>(batch.right);
  for (int y = yBegin; y < yEnd; ++y) {
    float py = y + 0.5f;
    float xl = xs_[0] + (py - ys_[0]) * slope_[0];
    float xr =
        py < ys_[1] ? xs_[0] + (py - ys_[0]) * slope_[1] : xs_[1] + (py - ys_[1]) * slope_[2];
    if (xl > xr) std::swap(xl, xr);
    int x0 = std::max(batch.left, FirstCentre(xl, left - 1, right));
    int x1 = std::min(batch.right, FirstCentre(xr, left - 1, right));
    if (x0 >= x1) continue;
    Span<op, textured>(target.pixels + static_cast<size_t>(y) * target.stride, x0, x1, py,
                       batch.sampler);
  }
}

// Colours step in 16.16 fixed point, with the start clamped once per span. When the last pixel
// would leave 0..255 (a sliver's steep gradient), the step is taken between the clamped end
// values instead: a straight line between two in-range values stays in range, so pixels need
// no clamping. Returns whether the colour is the same all along the span.
bool RasterTriangle::SpanColour(int x0, int x1, float py, int32_t c[4], int32_t d[4]) const {
  if (uniform_) {
    for (int k = 0; k < 4; ++k) {
      c[k] = uniformColour_[k];
      d[k] = 0;
    }
    return true;
  }
  const int last = x1 - x0 - 1;
  const float first = x0 + 0.5f;
  bool flat = true;
  for (int k = 0; k < 4; ++k) {
    const float base = attr_[k].origin + attr_[k].dy * py;
    const float from = std::clamp(base + attr_[k].dx * first, 0.f, 255.f);
    c[k] = static_cast<int32_t>(from * 65536.f) + 0x8000;
    d[k] = step_[k];
    if (d[k] == 0) continue;
    const int64_t end = c[k] + static_cast<int64_t>(d[k]) * last;
    if (end < 0 || end >= (256 << 16)) {
      const float to = std::clamp(base + attr_[k].dx * (x1 - 0.5f), 0.f, 255.f);
      d[k] = last > 0 ? static_cast<int32_t>((to - from) * 65536.f / static_cast<float>(last)) : 0;
    }
    flat = flat && (c[k] >> 16) == ((c[k] + d[k] * last) >> 16);
  }
  return flat;
}

template <RasterOp op, bool textured>
void RasterTriangle::Span(uint32_t* row, int x0, int x1, float py,
                          const RasterSampler& sampler) const {
  int32_t c[4], d[4];
  const bool flat = SpanColour(x0, x1, py, c, d);
  if constexpr (textured) {
    const float first = x0 + 0.5f;
    TexelSpan span{
        TexelFixed(attr_[4].origin + attr_[4].dy * py + attr_[4].dx * first, kTexelLimit),
        TexelFixed(attr_[5].origin + attr_[5].dy * py + attr_[5].dx * first, kTexelLimit),
        TexelFixed(attr_[4].dx, kTexelStepLimit), TexelFixed(attr_[5].dx, kTexelStepLimit)};
    const bool white = flat && (c[0] >> 16) == 255 && (c[1] >> 16) == 255 && (c[2] >> 16) == 255 &&
                       (c[3] >> 16) == 255;
    using Pixels =
        void (*)(uint32_t*, int, int, int32_t*, const int32_t*, TexelSpan, const RasterSampler&);
    static constexpr Pixels kPixels[8] = {
        TexturedPixels<op, false, false, false>, TexturedPixels<op, false, false, true>,
        TexturedPixels<op, false, true, false>,  TexturedPixels<op, false, true, true>,
        TexturedPixels<op, true, false, false>,  TexturedPixels<op, true, false, true>,
        TexturedPixels<op, true, true, false>,   TexturedPixels<op, true, true, true>};
    kPixels[sampler.bilinear * 4 + sampler.tiled() * 2 + white](row, x0, x1, c, d, span, sampler);
  } else {
    if (flat) {
      const int r = c[0] >> 16, g = c[1] >> 16, b = c[2] >> 16, a = c[3] >> 16;
      if (op == RasterOp::Opaque || (op == RasterOp::Alpha && a == 255)) {
        FillPixels(row + x0, row + x1, Pack(r, g, b, 255));
        return;
      }
      for (int x = x0; x < x1; ++x) Blend<op>(row[x], r, g, b, a);
      return;
    }
    for (int x = x0; x < x1; ++x) {
      Blend<op>(row[x], c[0] >> 16, c[1] >> 16, c[2] >> 16, c[3] >> 16);
      for (int k = 0; k < 4; ++k) c[k] += d[k];
    }
  }
}

template <RasterOp op, bool bilinear, bool tiled, bool white>
void RasterTriangle::TexturedPixels(uint32_t* row, int x0, int x1, int32_t c[4], const int32_t d[4],
                                    TexelSpan t, const RasterSampler& sampler) {
  // Blending leaves the target alone where the texel is fully transparent (text and sprite
  // margins, the corners of particles), so those skip the filtering and the tint.
  constexpr bool skipClear = op != RasterOp::Opaque;
  for (int x = x0; x < x1; ++x) {
    const int cr = c[0] >> 16, cg = c[1] >> 16, cb = c[2] >> 16, ca = c[3] >> 16;
    const int64_t u = t.u, v = t.v;
    t.u += t.du;
    t.v += t.dv;
    if constexpr (!white)
      for (int k = 0; k < 4; ++k) c[k] += d[k];
    uint32_t texel;
    if constexpr (bilinear) {
      const RasterSampler::Footprint footprint = sampler.Gather<tiled>(u, v);
      if (skipClear && footprint.clear()) continue;
      texel = footprint.Filtered();
    } else {
      texel = sampler.Point<tiled>(u, v);
      if (skipClear && texel >> 24 == 0) continue;
    }
    const int tr = static_cast<int>(texel & 0xff), tg = static_cast<int>((texel >> 8) & 0xff);
    const int tb = static_cast<int>((texel >> 16) & 0xff), ta = static_cast<int>(texel >> 24);
    // White times a colour is that colour (Div255(255 * v) == v): a white tint leaves the texel,
    // and an opaque white texel (the inside of glyphs and particle shapes) takes the tint.
    if constexpr (white)
      Blend<op>(row[x], tr, tg, tb, ta);
    else if (texel == 0xffffffffu)
      Blend<op>(row[x], cr, cg, cb, ca);
    else
      Blend<op>(row[x], Div255(cr * tr), Div255(cg * tg), Div255(cb * tb), Div255(ca * ta));
  }
}

}  // namespace engine

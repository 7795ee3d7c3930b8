/*
 * Scan-converts the triangles of a draw list into rows of packed pixels. Draw clips each batch,
 * chooses a blend operation and hands each triangle to the matching Triangle instance, which gets
 * its attribute planes from PlaneGradients and cuts the shape into rows for Span. Span steps
 * colour and texel position from pixel to pixel, through Sampler::Fetch and Blend. Nothing is kept
 * between calls and writes stay inside the given rows, so separate bands of one target can be
 * drawn at once.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Alpha does not divide by the resulting alpha, which suits a destination that is already opaque.
// AlphaOverClear does divide, so colours stay unweighted on a target that begins transparent.
enum class Op { Opaque, Alpha, Additive, AlphaOverClear };

// Texel fetch with wrapping; power-of-two sizes use a mask.
struct Sampler {
  const uint32_t* data;
  int w, h;
  bool repeat, maskX, maskY, bilinear;

  // The masks read w and h, which must therefore stay declared before them. A size is a power of
  // two when it shares no bit with itself minus one: 8 & 7 is 0, but 6 & 5 is 4.
  explicit Sampler(const Texture& t)
      : data(t.data()),
        w(t.width()),
        h(t.height()),
        repeat(t.wrap == Texture::Wrap::Repeat),
        maskX((w & (w - 1)) == 0),
        maskY((h & (h - 1)) == 0),
        bilinear(t.filter == Texture::Filter::Bilinear) {}

  int WrapX(int x) const {
    if (!repeat) return x < 0 ? 0 : x >= w ? w - 1 : x;
    // The mask also wraps negatives: -1 & 7 is 7. The remainder below keeps the sign, so -1 % 6 is
    // -1 and needs w added to reach 5.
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
  // (tx, ty) in texels with the pixel-centre offset already applied.
  uint32_t Fetch(float tx, float ty) const {
    if (!bilinear) {
      // Adding the half back undoes the centre offset, so this picks the texel that contains the
      // point: tx 2.7 gives 3.
      int x = WrapX(static_cast<int>(std::floor(tx + 0.5f)));
      int y = WrapY(static_cast<int>(std::floor(ty + 0.5f)));
      return data[y * w + x];
    }
    // Floor, unlike a cast, rounds negatives down and keeps the fraction positive: tx -0.25 lies
    // between texels -1 and 0 with a weight of 192/256 on texel 0.
    float fx = std::floor(tx), fy = std::floor(ty);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int ax = static_cast<int>((tx - fx) * 256.f), ay = static_cast<int>((ty - fy) * 256.f);
    int xa = WrapX(x0), xb = WrapX(x0 + 1), ya = WrapY(y0) * w, yb = WrapY(y0 + 1) * w;
    uint32_t p00 = data[ya + xa], p10 = data[ya + xb], p01 = data[yb + xa], p11 = data[yb + xb];
    // Two channels at a time: red/blue and green/alpha.
    auto lerp2 = [](uint32_t a, uint32_t b, int t) {
      uint32_t rbA = a & 0x00ff00ff, gaA = (a >> 8) & 0x00ff00ff;
      uint32_t rbB = b & 0x00ff00ff, gaB = (b >> 8) & 0x00ff00ff;
      // The weights add up to 256, so a channel reaches at most 255 * 256 = 65280 and cannot carry
      // into its neighbour 16 bits above. Green and alpha skip the shift because their results
      // already sit in the high bytes.
      uint32_t rb = (rbA * (256 - t) + rbB * t) >> 8 & 0x00ff00ff;
      uint32_t ga = (gaA * (256 - t) + gaB * t) & 0xff00ff00;
      return rb | ga;
    };
    return lerp2(lerp2(p00, p10, ax), lerp2(p01, p11, ax), ay);
  }
};

struct Gradient {
  float dx, dy, origin;  // value at pixel (x, y) = origin + dx * x + dy * y
};

struct Setup {
  float x[3], y[3];
  Gradient attr[6];  // r, g, b, a (0..255), texel x, texel y
};

// Fits a plane through the three vertex values of each attribute, so it can be evaluated at any
// pixel. Interpolation is linear on screen, with no perspective term.
bool PlaneGradients(const SDL_Vertex* v[3], const Sampler* sampler, Setup& s) {
  for (int i = 0; i < 3; ++i) {
    s.x[i] = v[i]->position.x;
    s.y[i] = v[i]->position.y;
  }
  float e1x = s.x[1] - s.x[0], e1y = s.y[1] - s.y[0];
  float e2x = s.x[2] - s.x[0], e2y = s.y[2] - s.y[0];
  float det = e1x * e2y - e2x * e1y;
  // det is twice the signed area. A triangle this thin covers nothing useful and would make the
  // division explode. Either winding is accepted, as the sign cancels out in the gradients.
  if (std::fabs(det) < 1e-8f) return false;
  float inv = 1.f / det;
  float values[6][3];
  for (int i = 0; i < 3; ++i) {
    values[0][i] = v[i]->color.r;
    values[1][i] = v[i]->color.g;
    values[2][i] = v[i]->color.b;
    values[3][i] = v[i]->color.a;
    if (sampler) {
      // The half texel puts whole numbers on texel centres. v runs up while rows run down, hence
      // the flip: at height 4, v 0.875 becomes 0, the centre of the top row.
      values[4][i] = v[i]->tex_coord.x * sampler->w - 0.5f;
      values[5][i] = (1.f - v[i]->tex_coord.y) * sampler->h - 0.5f;
    } else {
      values[4][i] = values[5][i] = 0;
    }
  }
  // Solves for the slopes by Cramer's rule. With corners (0,0), (10,0), (0,10) and red 0, 255, 0,
  // det is 100, dx is 255 * 10 / 100 = 25.5 and dy is 0, so x 4.5 gives 114.75.
  for (int a = 0; a < 6; ++a) {
    float d1 = values[a][1] - values[a][0], d2 = values[a][2] - values[a][0];
    float dx = (d1 * e2y - d2 * e1y) * inv;
    float dy = (d2 * e1x - d1 * e2x) * inv;
    s.attr[a] = {dx, dy, values[a][0] - dx * s.x[0] - dy * s.y[0]};
  }
  return true;
}

inline uint32_t Pack(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// x / 255, rounded, for x in 0..255 * 255 (no division in the pixel loops).
inline int Div255(int x) {
  // Adding x >> 8 corrects dividing by 256 instead of 255: 65025 becomes 65153, then 65407, and
  // ends as 255. The 128 rounds, so 127 gives 0 and 128 gives 1.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline int Clamp255(float v) {
  // Stepped floats can drift slightly past the ends, and a value such as 256 would spill into the
  // next channel in Pack.
  int i = static_cast<int>(v + 0.5f);
  return i < 0 ? 0 : i > 255 ? 255 : i;
}

template <Op op>
inline void Blend(uint32_t& dst, int r, int g, int b, int a) {
  if constexpr (op == Op::Opaque) {
    dst = Pack(r, g, b, 255);
  } else if constexpr (op == Op::Alpha) {
    if (a == 0) return;
    int ia = 255 - a;
    int dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff, da = dst >> 24;
    // The weights a and ia add up to 255, which keeps the sums within Div255's range. Red 200 at
    // alpha 128 over 100 gives (25600 + 12700) / 255, or 150.
    dst = Pack(Div255(r * a + dr * ia), Div255(g * a + dg * ia), Div255(b * a + db * ia),
               a + Div255(da * ia));
  } else if constexpr (op == Op::Additive) {
    if (a == 0) return;
    int dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff;
    // Light is added in proportion to alpha and capped at 255. The destination's alpha stays as it
    // was.
    dst = Pack(std::min(255, dr + Div255(r * a)), std::min(255, dg + Div255(g * a)),
               std::min(255, db + Div255(b * a)), dst >> 24);
  } else {
    // Straight alpha over a transparent target: the colour is weighted by coverage.
    if (a == 0) return;
    int da = dst >> 24;
    // wd is the share of the old pixel that still shows. Alpha 128 over alpha 128 gives wd 64 and
    // outA 192, so red 255 over 0 becomes 255 * 128 / 192 = 170. Over an empty pixel wd is 0 and
    // the source is stored unchanged.
    int wd = Div255(da * (255 - a));
    int outA = a + wd;
    if (outA == 0) return;
    int dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff;
    dst = Pack((r * a + dr * wd) / outA, (g * a + dg * wd) / outA, (b * a + db * wd) / outA, outA);
  }
}

// Draws pixels x0 to x1 - 1 of one row. There is no bounds check here; Triangle has already
// clipped the range.
template <Op op, bool textured>
void Span(uint32_t* row, int x0, int x1, float py, const Setup& s, const Sampler* sampler) {
  // Attributes are evaluated once at the first pixel centre, then only their x slopes are added.
  float px = x0 + 0.5f;
  float c[6], d[6];
  for (int a = 0; a < 6; ++a) {
    c[a] = s.attr[a].origin + s.attr[a].dx * px + s.attr[a].dy * py;
    d[a] = s.attr[a].dx;
  }
  if constexpr (!textured) {
    // Below this slope a colour drifts by at most 0.2 of a level over 2000 pixels, so one value
    // can fill the row. Only opaque spans qualify, since the others depend on the pixels
    // underneath.
    bool flat = std::fabs(d[0]) < 1e-4f && std::fabs(d[1]) < 1e-4f && std::fabs(d[2]) < 1e-4f &&
                std::fabs(d[3]) < 1e-4f;
    if (flat && op == Op::Opaque) {
      std::fill(row + x0, row + x1, Pack(Clamp255(c[0]), Clamp255(c[1]), Clamp255(c[2]), 255));
      return;
    }
  }
  for (int x = x0; x < x1; ++x) {
    int r = Clamp255(c[0]), g = Clamp255(c[1]), b = Clamp255(c[2]), a = Clamp255(c[3]);
    if constexpr (textured) {
      uint32_t t = sampler->Fetch(c[4], c[5]);
      r = Div255(r * static_cast<int>(t & 0xff));
      g = Div255(g * static_cast<int>((t >> 8) & 0xff));
      b = Div255(b * static_cast<int>((t >> 16) & 0xff));
      a = Div255(a * static_cast<int>(t >> 24));
    }
    Blend<op>(row[x], r, g, b, a);
    for (int k = 0; k < 6; ++k) c[k] += d[k];
  }
}

// Scan-converts one triangle; pixel (x, y) is covered when its centre lies inside, with edges
// evaluated from their upper end so neighbouring triangles neither overlap nor leave gaps.
template <Op op, bool textured>
void Triangle(const SDL_Vertex* v[3], RasterTarget& target, int rowBegin, int rowEnd,
              int columnBegin, int columnEnd, const Sampler* sampler) {
  Setup s;
  if (!PlaneGradients(v, sampler, s)) return;
  int order[3] = {0, 1, 2};
  // Sorted from top to bottom, so edge 0-2 spans the full height and 0-1 and 1-2 share the other
  // side.
  std::sort(order, order + 3, [&](int a, int b) { return s.y[a] < s.y[b]; });
  float xs[3], ys[3];
  for (int i = 0; i < 3; ++i) {
    xs[i] = s.x[order[i]];
    ys[i] = s.y[order[i]];
  }
  // Rows run from the first centre at or below the top to the last one strictly above the bottom.
  // From 1.5 to 4.5 that is rows 1, 2 and 3; row 4, centred on 4.5, goes to the triangle below.
  int yStart = std::max(rowBegin, static_cast<int>(std::ceil(ys[0] - 0.5f)));
  int yEnd = std::min(rowEnd, static_cast<int>(std::ceil(ys[2] - 0.5f)));
  auto edgeX = [&](int a, int b, float py) {
    // The divisor is not zero for a row in the loop: its centre lies at or below the upper end of
    // the chosen edge and above the lower end, so flat edges are not used.
    return xs[a] + (py - ys[a]) * (xs[b] - xs[a]) / (ys[b] - ys[a]);
  };
  for (int y = yStart; y < yEnd; ++y) {
    float py = y + 0.5f;
    float xl = edgeX(0, 2, py);
    float xr = py < ys[1] ? edgeX(0, 1, py) : edgeX(1, 2, py);
    // The long edge may lie on either side.
    if (xl > xr) std::swap(xl, xr);
    // Same half-open rule as for rows: a centre exactly on the right edge belongs to the
    // neighbour.
    int x0 = std::max(columnBegin, static_cast<int>(std::ceil(xl - 0.5f)));
    int x1 = std::min(columnEnd, static_cast<int>(std::ceil(xr - 0.5f)));
    if (x0 >= x1) continue;
    Span<op, textured>(target.pixels + static_cast<size_t>(y) * target.stride, x0, x1, py, s,
                       sampler);
  }
}

}  // namespace

void SoftwareRasterizer::Fill(RasterTarget& target, uint32_t pixel, int rowBegin, int rowEnd) {
  for (int y = std::max(rowBegin, 0); y < std::min(rowEnd, target.height); ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.stride;
    // Stops at width, as a row may have padding up to stride.
    std::fill(row, row + target.width, pixel);
  }
}

void SoftwareRasterizer::Draw(const DrawList& list, RasterTarget& target, int rowBegin,
                              int rowEnd) {
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  // Batches are drawn in list order with no depth test, so later ones cover earlier ones.
  for (const DrawList::Batch& batch : list.batches()) {
    int top = std::max(rowBegin, 0), bottom = std::min(rowEnd, target.height);
    int left = 0, right = target.width;
    if (!DrawList::Unclipped(batch.clip)) {
      top = std::max(top, batch.clip.y);
      bottom = std::min(bottom, batch.clip.y + batch.clip.h);
      left = std::max(left, batch.clip.x);
      right = std::min(right, batch.clip.x + batch.clip.w);
    }
    if (top >= bottom || left >= right) continue;
    Op op = batch.blend == BlendMode::Opaque     ? Op::Opaque
            : batch.blend == BlendMode::Additive ? Op::Additive
            : target.transparent                 ? Op::AlphaOverClear
                                                 : Op::Alpha;
    // On a transparent target, opaque batches are blended by their alpha too, instead of being
    // forced to 255.
    if (target.transparent && op == Op::Opaque) op = Op::AlphaOverClear;
    std::optional<Sampler> sampler;
    if (batch.texture) sampler.emplace(*batch.texture);
    const Sampler* sp = sampler ? &*sampler : nullptr;
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
      const SDL_Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                &vertices[indices[i + 2]]};
      // y grows downwards, so the highest point has the smallest y.
      float highest = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
      float lowest = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
      // A cheap early skip with one row of slack; Triangle does the exact clipping.
      if (lowest < top - 1 || highest > bottom + 1) continue;
      // Turns the run-time choice into template arguments, so the pixel loops do not test it.
      switch (op) {
        case Op::Opaque:
          sp ? Triangle<Op::Opaque, true>(v, target, top, bottom, left, right, sp)
             : Triangle<Op::Opaque, false>(v, target, top, bottom, left, right, sp);
          break;
        case Op::Alpha:
          sp ? Triangle<Op::Alpha, true>(v, target, top, bottom, left, right, sp)
             : Triangle<Op::Alpha, false>(v, target, top, bottom, left, right, sp);
          break;
        case Op::Additive:
          sp ? Triangle<Op::Additive, true>(v, target, top, bottom, left, right, sp)
             : Triangle<Op::Additive, false>(v, target, top, bottom, left, right, sp);
          break;
        case Op::AlphaOverClear:
          sp ? Triangle<Op::AlphaOverClear, true>(v, target, top, bottom, left, right, sp)
             : Triangle<Op::AlphaOverClear, false>(v, target, top, bottom, left, right, sp);
          break;
      }
    }
  }
}

}  // namespace engine

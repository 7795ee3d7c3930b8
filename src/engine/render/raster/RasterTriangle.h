#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/raster/RasterSampler.h"
#include "engine/render/raster/RasterTarget.h"

namespace engine {

enum class RasterOp : uint8_t { Opaque, Alpha, Additive, AlphaOverClear };

// What a run of triangles shares: the blending, the texture and the pixels it may touch (its
// clip rectangle within the target).
struct RasterBatch {
  RasterOp op = RasterOp::Opaque;
  bool textured = false;
  RasterSampler sampler;
  int top = 0, bottom = 0, left = 0, right = 0;
};

// One triangle made ready for scan conversion: set up once per draw, then drawn band by band
// (by whichever threads draw those bands; drawing only reads it).
// Pixel (x, y) is covered when its centre lies inside, with edges evaluated from their upper end
// so neighbouring triangles neither overlap nor leave gaps.
class RasterTriangle {
 public:
  // False when it covers no pixel of the batch's rectangle, or has no area.
  bool Setup(const SDL_Vertex* v[3], const RasterBatch& batch);
  // The rows it may cover, firstRow()..endRow()-1 (after a successful Setup).
  int firstRow() const { return firstRow_; }
  int endRow() const { return endRow_; }
  // Draws the covered pixels of rows rowBegin..rowEnd-1.
  void Draw(const RasterBatch& batch, RasterTarget& target, int rowBegin, int rowEnd) const;

 private:
  // The rows it may cover within the batch's rectangle; false when it covers none of its pixels.
  static bool CoveredRows(const SDL_Vertex* v[3], const RasterBatch& batch, int& firstRow,
                          int& endRow);
  struct Gradient {
    float dx, dy, origin;  // value at pixel (x, y) = origin + dx * x + dy * y
  };
  struct TexelSpan {
    int64_t u, v, du, dv;  // 16.16 texels at the first pixel, and per pixel
  };
  template <RasterOp op, bool textured>
  void Rows(const RasterBatch& batch, RasterTarget& target, int rowBegin, int rowEnd) const;
  template <RasterOp op, bool textured>
  void Span(uint32_t* row, int x0, int x1, float py, const RasterSampler& sampler) const;
  bool SpanColour(int x0, int x1, float py, int32_t c[4], int32_t d[4]) const;
  template <RasterOp op, bool bilinear, bool tiled>
  static void TexturedPixels(uint32_t* row, int x0, int x1, int32_t c[4], const int32_t d[4],
                             TexelSpan t, const RasterSampler& sampler);

  float xs_[3], ys_[3];  // corners, top to bottom
  float slope_[3];       // x per row along the edges 0-2, 0-1 and 1-2
  Gradient attr_[6];     // r, g, b, a (0..255), texel x, texel y
  int firstRow_, endRow_;
  int32_t step_[4];           // r, g, b, a per pixel along a row, 16.16
  int32_t uniformColour_[4];  // 16.16, rounding included, when uniform_
  bool uniform_;              // one colour over the whole triangle
};

}  // namespace engine

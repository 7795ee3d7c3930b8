#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/raster/BackdropCache.h"
#include "engine/render/raster/RasterTarget.h"
#include "engine/render/raster/RasterTriangle.h"
#include "engine/render/raster/RasterWorkers.h"

namespace engine {

// Fills draw lists on the CPU with the same meaning as SDL_RenderGeometry (vertex colour times
// texture, pixel centres, alpha and additive blending), but with wrapping texture coordinates,
// bilinear filtering and spans fast enough for full-screen software frames.
//
// A draw sets up every triangle once and sorts it into the bands of rows it touches (runs of
// triangles in parallel), then draws the bands in parallel, each band drawing its triangles in
// list order.
//
// A draw list that opens a frame with backdrop runs has them drawn into a BackdropCache, once
// for as long as they stay the same; each frame's bands then start from a copy of those pixels.
class SoftwareRasterizer {
 public:
  static constexpr int kBandRows = 16;
  static constexpr int kTrianglesPerRun = 1024;

  // Draws every batch of `list`; `fillFirst`, when set, first sets every pixel of the target
  // (in the same pass over the rows, so a covered background costs one write). The leading
  // backdrop batches of a list drawn with `fillFirst` come from the backdrop cache.
  void Draw(const DrawList& list, RasterTarget& target, RasterWorkers& workers,
            std::optional<uint32_t> fillFirst = std::nullopt);
  // Sets every pixel of the target.
  static void Fill(RasterTarget& target, uint32_t pixel, RasterWorkers& workers);

  // How many times the backdrop cache has been drawn afresh.
  int backdropDraws() const { return backdropDraws_; }

 private:
  // How each band starts: filled with one pixel, copied from the backdrop cache, or as it is.
  struct BandStart {
    std::optional<uint32_t> fill;
    const BackdropCache* backdrop = nullptr;
  };
  static int BandCount(const RasterTarget& target);
  static size_t LeadingBackdropBatches(const DrawList& list);
  // Draws batches first..end-1 of `list`.
  void DrawBatches(const DrawList& list, size_t first, size_t end, RasterTarget& target,
                   RasterWorkers& workers, BandStart start);
  void PrepareBatches(const DrawList& list, const RasterTarget& target, size_t first, size_t end);
  // Sets up one run of triangles and sorts them into the bands they touch.
  void BinRun(const DrawList& list, int run, int bands);
  void DrawBand(RasterTarget& target, int band, int runs, int bands, const BandStart& start) const;

  struct BinEntry {
    uint32_t triangle;  // the list's triangle number, its first index / 3
    uint32_t batch;
  };
  std::vector<RasterBatch> batches_;
  // Each of the list's triangles as set up for this draw (those drawn), by triangle number.
  std::vector<RasterTriangle> triangles_;
  // The triangles touching each band, one list per run of triangles: bins_[run * bands + band].
  std::vector<std::vector<BinEntry>> bins_;
  BackdropCache backdrop_;
  int backdropDraws_ = 0;
};

}  // namespace engine

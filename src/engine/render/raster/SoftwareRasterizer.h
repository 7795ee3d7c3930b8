#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/raster/RasterTarget.h"
#include "engine/render/raster/RasterTriangle.h"
#include "engine/render/raster/RasterWorkers.h"

namespace engine {

// Fills draw lists on the CPU with the same meaning as SDL_RenderGeometry (vertex colour times
// texture, pixel centres, alpha and additive blending), but with wrapping texture coordinates,
// bilinear filtering and spans fast enough for full-screen software frames.
//
// A draw sorts the triangles into bands of rows (runs of triangles in parallel), then draws the
// bands in parallel, each band setting up and drawing its triangles in list order.
class SoftwareRasterizer {
 public:
  static constexpr int kBandRows = 16;
  static constexpr int kTrianglesPerRun = 1024;

  // Draws every batch of `list`; `fillFirst`, when set, first sets every pixel of the target
  // (in the same pass over the rows, so a covered background costs one write).
  void Draw(const DrawList& list, RasterTarget& target, RasterWorkers& workers,
            std::optional<uint32_t> fillFirst = std::nullopt);
  // Sets every pixel of the target.
  static void Fill(RasterTarget& target, uint32_t pixel, RasterWorkers& workers);

 private:
  static int BandCount(const RasterTarget& target);
  void PrepareBatches(const DrawList& list, const RasterTarget& target);
  // Sorts one run of triangles into the bands they touch.
  void BinRun(const DrawList& list, int run, int bands);
  void DrawBand(const DrawList& list, RasterTarget& target, int band, int runs, int bands,
                std::optional<uint32_t> fillFirst) const;

  struct BinEntry {
    uint32_t firstIndex;  // the triangle's first entry in the list's indices
    uint32_t batch;
  };
  std::vector<RasterBatch> batches_;
  // The triangles touching each band, one list per run of triangles: bins_[run * bands + band].
  std::vector<std::vector<BinEntry>> bins_;
};

}  // namespace engine

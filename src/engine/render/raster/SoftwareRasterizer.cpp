/*
 * Draws a list in two steps shared among the workers: BinRun sets up triangles and notes them
 * under the bands they touch, then DrawBand paints each band from those notes. Draw decides
 * whether leading backdrop batches come from the cache, and DrawBatches sizes the shared vectors
 * and runs the two steps. Tasks take no locks because each writes its own slots or rows, which
 * holds only while the vectors are sized before the workers start and binning ends before painting
 * begins.
 */
#include "engine/render/raster/SoftwareRasterizer.h"

#include <algorithm>

#include "engine/render/raster/FillPixels.h"

namespace engine {
namespace {

void FillRows(RasterTarget& target, uint32_t pixel, int rowBegin, int rowEnd) {
  for (int y = rowBegin; y < rowEnd; ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.stride;
    FillPixels(row, row + target.width, pixel);
  }
}

RasterOp OpFor(BlendMode blend, bool transparentTarget) {
  if (transparentTarget)
    return blend == BlendMode::Additive ? RasterOp::Additive : RasterOp::AlphaOverClear;
  return blend == BlendMode::Opaque     ? RasterOp::Opaque
         : blend == BlendMode::Additive ? RasterOp::Additive
                                        : RasterOp::Alpha;
}

// Below this many pixels a frame is drawn faster on one thread than the workers wake up.
constexpr long kSharedPixels = 256 * 256;

bool WorthSharing(const RasterTarget& target) {
  return static_cast<long>(target.width) * target.height >= kSharedPixels;
}

}  // namespace

// Rounds up so that leftover rows get a band: 100 rows make (100 + 15) / 16 = 7 bands, the last
// with 4 rows.
int SoftwareRasterizer::BandCount(const RasterTarget& target) {
  return (target.height + kBandRows - 1) / kBandRows;
}

void SoftwareRasterizer::Fill(RasterTarget& target, uint32_t pixel, RasterWorkers& workers) {
  workers.Run(
      BandCount(target),
      [&](int band) {
        FillRows(target, pixel, band * kBandRows, std::min(target.height, (band + 1) * kBandRows));
      },
      WorthSharing(target));
}

// Stops at the first other batch; a backdrop batch after it has to be drawn in its turn, over what
// precedes it.
size_t SoftwareRasterizer::LeadingBackdropBatches(const DrawList& list) {
  size_t n = 0;
  while (n < list.batches().size() && list.batches()[n].backdrop) ++n;
  return n;
}

void SoftwareRasterizer::PrepareBatches(const DrawList& list, const RasterTarget& target,
                                        size_t first, size_t end) {
  // One entry is kept per list batch, even for those left out, so a batch has the same index here
  // and in the list.
  batches_.clear();
  for (const DrawList::Batch& b : list.batches()) {
    RasterBatch& out = batches_.emplace_back();
    // Batches left out keep an empty rectangle, which binning skips.
    const size_t index = batches_.size() - 1;
    if (index < first || index >= end) continue;
    out.op = OpFor(b.blend, target.transparent);
    out.textured = b.texture != nullptr;
    if (out.textured) out.sampler = RasterSampler(*b.texture);
    out.top = 0;
    out.bottom = target.height;
    out.left = 0;
    out.right = target.width;
    // A clip with x -10 and w 50 gives left 0 and right 40; one wholly outside the target gives an
    // empty rectangle.
    if (!DrawList::Unclipped(b.clip)) {
      out.top = std::max(out.top, b.clip.y);
      out.bottom = std::min(out.bottom, b.clip.y + b.clip.h);
      out.left = std::max(out.left, b.clip.x);
      out.right = std::min(out.right, b.clip.x + b.clip.w);
    }
  }
}

void SoftwareRasterizer::BinRun(const DrawList& list, int run, int bands) {
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  const uint32_t runBegin = static_cast<uint32_t>(run) * kTrianglesPerRun * 3;
  const uint32_t runEnd =
      std::min(static_cast<uint32_t>(indices.size()), runBegin + kTrianglesPerRun * 3);
  // With 7 bands, run 2 owns slots 14 to 20, and no other task writes them.
  std::vector<BinEntry>* bins = &bins_[static_cast<size_t>(run) * bands];
  // bins_ never shrinks, so entries of an earlier draw would be painted again if they stayed.
  for (int b = 0; b < bands; ++b) bins[b].clear();
  const auto& sourceBatches = list.batches();
  for (size_t bi = 0; bi < sourceBatches.size(); ++bi) {
    const DrawList::Batch& source = sourceBatches[bi];
    const RasterBatch& batch = batches_[bi];
    if (batch.top >= batch.bottom || batch.left >= batch.right) continue;
    // A batch may span several runs, so each run takes its overlap. Both starts must be multiples
    // of 3, since i / 3 names the triangle's slot.
    const uint32_t begin = std::max(runBegin, source.firstIndex);
    const uint32_t end = std::min(runEnd, source.firstIndex + source.indexCount);
    for (uint32_t i = begin; i < end; i += 3) {
      const SDL_Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                &vertices[indices[i + 2]]};
      RasterTriangle& triangle = triangles_[i / 3];
      if (!triangle.Setup(v, batch)) continue;
      const BinEntry entry{i / 3, static_cast<uint32_t>(bi)};
      // A triangle on rows 10 to 40 has endRow 41 and goes into bands 10 / 16 = 0 to 40 / 16 = 2.
      for (int b = triangle.firstRow() / kBandRows; b <= (triangle.endRow() - 1) / kBandRows; ++b)
        bins[b].push_back(entry);
    }
  }
}

void SoftwareRasterizer::DrawBand(RasterTarget& target, int band, int runs, int bands,
                                  const BandStart& start) const {
  const int rowBegin = band * kBandRows, rowEnd = std::min(target.height, rowBegin + kBandRows);
  if (start.fill) FillRows(target, *start.fill, rowBegin, rowEnd);
  if (start.backdrop) start.backdrop->CopyRows(target, rowBegin, rowEnd);
  // Taking the runs in ascending order keeps the list's order, which blending depends on.
  for (int run = 0; run < runs; ++run)
    for (const BinEntry& entry : bins_[static_cast<size_t>(run) * bands + band])
      triangles_[entry.triangle].Draw(batches_[entry.batch], target, rowBegin, rowEnd);
}

void SoftwareRasterizer::Draw(const DrawList& list, RasterTarget& target, RasterWorkers& workers,
                              std::optional<uint32_t> fillFirst) {
  if (target.width <= 0 || target.height <= 0) return;
  const size_t all = list.batches().size();
  // Without a fill the backdrop would lie over pixels the cache knows nothing of, so it is drawn
  // directly.
  const size_t backdrop = fillFirst ? LeadingBackdropBatches(list) : 0;
  if (backdrop == 0) {
    DrawBatches(list, 0, all, target, workers, {fillFirst, nullptr});
    return;
  }
  if (!backdrop_.Holds(list, backdrop, *fillFirst, target)) {
    RasterTarget pixels = backdrop_.Prepare(list, backdrop, *fillFirst, target);
    DrawBatches(list, 0, backdrop, pixels, workers, {fillFirst, nullptr});
    ++backdropDraws_;
  }
  // The cached pixels already include the fill, so the bands copy them and draw only the remaining
  // batches.
  DrawBatches(list, backdrop, all, target, workers, {std::nullopt, &backdrop_});
}

void SoftwareRasterizer::DrawBatches(const DrawList& list, size_t first, size_t end,
                                     RasterTarget& target, RasterWorkers& workers,
                                     BandStart start) {
  const int bands = BandCount(target);
  const size_t triangles = list.triangleCount();
  const int runs = static_cast<int>((triangles + kTrianglesPerRun - 1) / kTrianglesPerRun);
  PrepareBatches(list, target, first, end);
  if (bins_.size() < static_cast<size_t>(runs) * bands)
    bins_.resize(static_cast<size_t>(runs) * bands);
  if (triangles_.size() < triangles) triangles_.resize(triangles);
  const bool share = WorthSharing(target);
  workers.Run(
      runs, [&](int run) { BinRun(list, run, bands); }, share);
  // The bands run even when there are no triangles, so a fill or a backdrop copy still reaches the
  // target.
  workers.Run(
      bands, [&](int band) { DrawBand(target, band, runs, bands, start); }, share);
}

}  // namespace engine

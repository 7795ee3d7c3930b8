/*
 * Keeps a backdrop's pixels together with a record of what they were drawn from, so that an
 * unchanged one can be copied instead of redrawn. Holds compares a draw list with that record,
 * Prepare replaces the record and hands out the buffer, and CopyRows moves finished rows into the
 * frame. Prepare marks the record valid before anything is drawn, so the caller must draw into the
 * returned target before copying from it.
 */
#include "engine/render/raster/BackdropCache.h"

#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Far below what moves a pixel edge or a filtered texel visibly (texture coordinates are in
// whole textures, so this is a thousandth of a texel of a 128-texel pattern).
constexpr float kPositionSlack = 1.f / 256;
constexpr float kTexCoordSlack = 1.f / 128000;

bool Near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

}  // namespace

BackdropCache::Run BackdropCache::RunOf(const DrawList::Batch& batch) {
  return {batch.texture ? batch.texture->id() : 0, batch.texture ? batch.texture->version() : 0,
          batch.blend, batch.clip, batch.indexCount};
}

bool BackdropCache::Same(const Run& a, const Run& b) {
  // The version catches a texture repainted under the same id.
  return DrawList::SameClip(a.clip, b.clip) && a.texture == b.texture &&
         a.textureVersion == b.textureVersion && a.blend == b.blend && a.indexCount == b.indexCount;
}

bool BackdropCache::Close(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a && Near(a.position.x, b.position.x, kPositionSlack) &&
         Near(a.position.y, b.position.y, kPositionSlack) &&
         Near(a.tex_coord.x, b.tex_coord.x, kTexCoordSlack) &&
         Near(a.tex_coord.y, b.tex_coord.y, kTexCoordSlack);
}

bool BackdropCache::Holds(const DrawList& list, size_t runs, uint32_t fill,
                          const RasterTarget& target) const {
  if (!valid_ || target.width != width_ || target.height != height_ ||
      target.transparent != transparent_ || fill != fill_ || runs != runs_.size())
    return false;
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  // Cannot run past corners_: the run counts match, and Same has compared a run's index count
  // before its corners are read.
  size_t corner = 0;
  for (size_t r = 0; r < runs; ++r) {
    const DrawList::Batch& batch = list.batches()[r];
    if (!Same(RunOf(batch), runs_[r])) return false;
    // Corners are compared through the indices, so renumbered vertices at the same places still
    // match.
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i)
      if (!Close(vertices[indices[i]], corners_[corner++])) return false;
  }
  return true;
}

RasterTarget BackdropCache::Prepare(const DrawList& list, size_t runs, uint32_t fill,
                                    const RasterTarget& target) {
  width_ = target.width;
  height_ = target.height;
  transparent_ = target.transparent;
  fill_ = fill;
  // Old contents are not cleared and the fill is only recorded; painting it is up to the caller.
  pixels_.resize(static_cast<size_t>(width_) * height_);
  runs_.clear();
  corners_.clear();
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  for (size_t r = 0; r < runs; ++r) {
    const DrawList::Batch& batch = list.batches()[r];
    runs_.push_back(RunOf(batch));
    for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i)
      corners_.push_back(vertices[indices[i]]);
  }
  valid_ = true;
  // Points into pixels_, so a later Prepare that resizes the buffer can invalidate it.
  return {pixels_.data(), width_, width_, height_, transparent_};
}

void BackdropCache::CopyRows(RasterTarget& target, int rowBegin, int rowEnd) const {
  const size_t rowBytes = static_cast<size_t>(width_) * sizeof(uint32_t);
  // Copied row by row because the target's stride may differ from its width.
  for (int y = rowBegin; y < rowEnd; ++y)
    std::memcpy(target.pixels + static_cast<size_t>(y) * target.stride,
                pixels_.data() + static_cast<size_t>(y) * width_, rowBytes);
}

}  // namespace engine

#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/raster/RasterTarget.h"

namespace engine {

// The pixels of a frame's backdrop (the first runs of its draw list, drawn over the frame's
// first fill), kept from frame to frame. A textured full-screen backdrop is the costliest thing a
// software frame can draw, and a backdrop fixed to the camera draws the same pixels every frame:
// copying them back is far cheaper than drawing them again.
//
// What was drawn is remembered in full (sizes, fill, runs and every corner), so a backdrop that
// does change (another theme, a resized frame) is drawn afresh. Corners match within a small
// slack: a camera that moves carries its backdrop with it, and the sums that place it again
// differ in their last bits.
class BackdropCache {
 public:
  // Whether the pixels hold the first `runs` runs of `list` over `fill` on a target like
  // `target`.
  bool Holds(const DrawList& list, size_t runs, uint32_t fill, const RasterTarget& target) const;
  // Remembers those runs as what the pixels will hold and returns the pixels to draw them into,
  // sized like `target`.
  RasterTarget Prepare(const DrawList& list, size_t runs, uint32_t fill,
                       const RasterTarget& target);
  // Copies rows rowBegin..rowEnd-1 of the pixels into `target`, which is sized like them.
  void CopyRows(RasterTarget& target, int rowBegin, int rowEnd) const;

 private:
  struct Run {
    uint64_t texture;  // the texture's id, 0 for none
    uint32_t textureVersion;
    BlendMode blend;
    DrawList::Clip clip;
    uint32_t indexCount;
  };
  static Run RunOf(const DrawList::Batch& batch);
  static bool Same(const Run& a, const Run& b);
  static bool Close(const SDL_Vertex& a, const SDL_Vertex& b);

  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  bool transparent_ = false;
  uint32_t fill_ = 0;
  std::vector<Run> runs_;
  std::vector<SDL_Vertex> corners_;  // three per triangle, in drawing order
  bool valid_ = false;
};

}  // namespace engine

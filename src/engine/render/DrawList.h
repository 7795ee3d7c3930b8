#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/PixelRect.h"

namespace engine {

class Texture;

// Triangles in pixels (y down), ready for a backend, grouped into runs that share a texture, a
// blend mode and a clip rectangle. Reused from frame to frame, so drawing allocates nothing once
// warmed up.
class DrawList {
 public:
  // Pixels outside it are left alone; a negative width means the whole target.
  using Clip = PixelRect;
  static constexpr Clip kNoClip{0, 0, -1, -1};
  static bool Unclipped(const Clip& c) { return c.w < 0; }
  static bool SameClip(const Clip& a, const Clip& b);

  struct Batch {
    const Texture* texture;  // nullptr: vertex colour only
    BlendMode blend;
    uint32_t firstIndex;
    uint32_t indexCount;
    Clip clip;
    // Part of the backdrop: drawn first and the same from frame to frame, so a backend may keep
    // its pixels instead of drawing it again.
    bool backdrop;
  };

  void Clear();
  // Continues the last run when it has the same state, otherwise starts a new one.
  void SetState(const Texture* texture, BlendMode blend);
  // Applies from the next SetState on, until set again or the list is cleared.
  void SetClip(const Clip& clip);
  // Marks the runs started from the next SetState on as backdrop, until set again or cleared.
  void SetBackdrop(bool backdrop);
  int AddVertex(const SDL_Vertex& v) {
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batches_.back().indexCount += 3;
  }
  bool empty() const { return indices_.empty(); }

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
  Clip clip_ = kNoClip;
  bool backdrop_ = false;
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class Texture;

// Triangles in pixels (y down), ready for a backend, grouped into runs that share a texture and
// a blend mode. Reused from frame to frame, so drawing allocates nothing once warmed up.
class DrawList {
 public:
  struct Batch {
    const Texture* texture;  // nullptr: vertex colour only
    BlendMode blend;
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  void Clear();
  // Continues the last run when it has the same state, otherwise starts a new one.
  void SetState(const Texture* texture, BlendMode blend);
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
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Texture;

// For accelerated SDL renderers: each run of the draw list goes through SDL_RenderGeometry.
// SDL wants texture coordinates inside 0..1, so triangles of repeating textures are cut at the
// tile borders first.
class GeometryBackend final : public RenderBackend {
 public:
  explicit GeometryBackend(SDL_Renderer* renderer);
  ~GeometryBackend() override;
  GeometryBackend(const GeometryBackend&) = delete;
  GeometryBackend& operator=(const GeometryBackend&) = delete;

  void BeginPass(bool opaque) override;
  void Clear(Color color) override;
  void Draw(const DrawList& list) override;
  void EndPass() override {}
  void Flush() override {}

 private:
  struct Uploaded {
    SDL_Texture* texture;
    uint32_t version;
    uint64_t lastFrame;
  };
  SDL_Texture* Upload(const Texture& texture);
  void Evict();
  void Tile(const SDL_Vertex* v[3], bool repeat);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Uploaded> textures_;
  uint64_t frame_ = 0;
  std::vector<SDL_Vertex> tiled_;
  std::vector<SDL_Vertex> poly_, scratch_;
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/render/RasterWorkers.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

// For software SDL renderers (headless runs): SDL's own geometry filler is far too slow for
// full-screen frames, so passes are rasterized on the CPU into a streaming texture that is then
// copied onto the renderer in one blit.
class SoftwareBackend final : public RenderBackend {
 public:
  // `threads` share the rows of each pass (0: all on the calling thread).
  SoftwareBackend(SDL_Renderer* renderer, int threads);
  ~SoftwareBackend() override;
  SoftwareBackend(const SoftwareBackend&) = delete;
  SoftwareBackend& operator=(const SoftwareBackend&) = delete;

  void BeginPass(bool opaque) override;
  void Clear(Color color) override;
  void Draw(const DrawList& list) override;
  void EndPass() override;
  void Flush() override;

 private:
  bool EnsureTexture(SDL_Texture*& texture, bool blended);
  // Runs `draw(rowBegin, rowEnd)` over the frame's rows, band by band on the workers.
  void InBands(const std::function<void(int, int)>& draw);

  SDL_Renderer* renderer_;
  SDL_Texture* opaqueTexture_ = nullptr;
  SDL_Texture* overlayTexture_ = nullptr;
  int width_ = 0, height_ = 0;
  RasterTarget target_;
  SDL_Texture* locked_ = nullptr;
  bool drewSomething_ = false;
  bool opaquePass_ = true;
  RasterWorkers workers_;
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <optional>

#include "engine/render/raster/RasterWorkers.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/raster/SoftwareRasterizer.h"

namespace engine {

// For software SDL renderers (headless runs): SDL's own geometry filler is far too slow for
// full-screen frames, so a frame's passes are rasterized on the CPU. When the renderer's own
// surface is known and has the engine's pixel layout, they go straight into it; otherwise into
// one streaming texture that is copied onto the renderer once, at Flush.
class SoftwareBackend final : public RenderBackend {
 public:
  // `threads` share the rows of each pass (0: all on the calling thread). `surface`: what
  // `renderer` draws on, if known.
  SoftwareBackend(SDL_Renderer* renderer, int threads, SDL_Surface* surface = nullptr);
  ~SoftwareBackend() override;
  SoftwareBackend(const SoftwareBackend&) = delete;
  SoftwareBackend& operator=(const SoftwareBackend&) = delete;

  // The first pass of a frame opens it: an opaque one on a black frame, otherwise on what the
  // renderer holds. Later passes draw into the same frame
  // (an opaque one starting again from black).
  void BeginPass(bool opaque) override;
  void Clear(Color color) override;
  void Draw(const DrawList& list) override;
  void EndPass() override {}
  void Flush() override;

 private:
  bool EnsureTexture(SDL_Texture*& texture, bool blended);
  void OpenFrame(bool opaque);
  bool OpenSurface();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // null: frames go through a texture
  bool surfaceLocked_ = false;
  SDL_Texture* opaqueTexture_ = nullptr;
  SDL_Texture* overlayTexture_ = nullptr;
  int width_ = 0, height_ = 0;
  RasterTarget target_;
  SDL_Texture* locked_ = nullptr;
  bool open_ = false;  // a frame is being drawn
  // Laid over the whole frame by the next draw (or by Flush): clears cost no pass of their own.
  std::optional<uint32_t> pendingFill_;
  // Whether a frame laid over the renderer has anything to show.
  bool drewSomething_ = false;
  RasterWorkers workers_;
  SoftwareRasterizer rasterizer_;
};

}  // namespace engine

/*
 * Turns a frame's passes into pixels in one RasterTarget, which is either the renderer's own
 * surface or a locked streaming texture. BeginPass opens the frame through OpenFrame, Clear only
 * records a fill, Draw hands that fill to the rasterizer along with the list, and Flush closes the
 * frame. When opening fails, open_ stays false, so Clear, Draw and Flush do nothing until a later
 * BeginPass succeeds.
 */
#include "engine/render/raster/SoftwareBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

SoftwareBackend::SoftwareBackend(SDL_Renderer* renderer, int threads, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface && surface->format->format == SDL_PIXELFORMAT_ABGR8888 ? surface : nullptr),
      workers_(threads) {}

SoftwareBackend::~SoftwareBackend() {
  if (locked_) SDL_UnlockTexture(locked_);
  if (surfaceLocked_) SDL_UnlockSurface(surface_);
  if (opaqueTexture_) SDL_DestroyTexture(opaqueTexture_);
  if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
}

// Both textures share width_ and height_, so a change of output size drops the two together;
// keeping one would leave it at the old size unnoticed.
bool SoftwareBackend::EnsureTexture(SDL_Texture*& texture, bool blended) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != width_ || h != height_) {
    if (opaqueTexture_) SDL_DestroyTexture(opaqueTexture_);
    if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
    opaqueTexture_ = overlayTexture_ = nullptr;
  }
  width_ = w;
  height_ = h;
  if (!texture) {
    texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) {
      Log::Error(std::string("Render: no frame texture: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  return true;
}

// Drawing straight into the renderer's surface saves a full-screen copy per frame.
bool SoftwareBackend::OpenSurface() {
  // Commands SDL has queued (the app's clear) must land before the pixels are written.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface_)) {
    if (SDL_LockSurface(surface_) != 0) {
      Log::Error(std::string("Render: cannot lock the frame surface: ") + SDL_GetError());
      return false;
    }
    surfaceLocked_ = true;
  }
  width_ = surface_->w;
  height_ = surface_->h;
  // SDL gives the pitch in bytes while the target counts 4-byte pixels: a pitch of 2560 is a
  // stride of 640.
  target_ = {static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, width_, height_, false};
  return true;
}

void SoftwareBackend::OpenFrame(bool opaque) {
  if (surface_) {
    if (!OpenSurface()) return;
    open_ = true;
    if (opaque) pendingFill_ = Texture::Pack(Color::black());
    drewSomething_ = opaque;
    return;
  }
  SDL_Texture*& texture = opaque ? opaqueTexture_ : overlayTexture_;
  if (!EnsureTexture(texture, !opaque)) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("Render: cannot lock the frame texture: ") + SDL_GetError());
    return;
  }
  locked_ = texture;
  open_ = true;
  target_ = {static_cast<uint32_t*>(pixels), pitch / 4, width_, height_, !opaque};
  // A locked streaming texture need not hold its earlier pixels, so an overlay needs a fill too,
  // here with zero alpha.
  pendingFill_ = opaque ? Texture::Pack(Color::black()) : 0u;
  drewSomething_ = opaque;
}

void SoftwareBackend::BeginPass(bool opaque) {
  if (!open_) {
    OpenFrame(opaque);
    return;
  }
  if (opaque) {
    pendingFill_ = Texture::Pack(Color::black());
    drewSomething_ = true;
  }
}

void SoftwareBackend::Clear(Color color) {
  if (!open_) return;
  pendingFill_ = Texture::Pack(color);
  drewSomething_ = true;
}

void SoftwareBackend::Draw(const DrawList& list) {
  if (!open_ || list.empty()) return;
  rasterizer_.Draw(list, target_, workers_, pendingFill_);
  // The fill is used up by this draw; left set, it would wipe these pixels at the next one.
  pendingFill_.reset();
  drewSomething_ = true;
}

void SoftwareBackend::Flush() {
  if (!open_) return;
  // Still set when a Clear or an opaque pass had no draw after it. An overlay that nothing was
  // drawn into skips both this fill and the copy below.
  if (pendingFill_ && drewSomething_) SoftwareRasterizer::Fill(target_, *pendingFill_, workers_);
  pendingFill_.reset();
  open_ = false;
  if (surface_) {
    if (surfaceLocked_) SDL_UnlockSurface(surface_);
    surfaceLocked_ = false;
    return;
  }
  // Unlocking hands the written pixels to SDL, so it has to come before the copy.
  SDL_UnlockTexture(locked_);
  if (drewSomething_) SDL_RenderCopy(renderer_, locked_, nullptr, nullptr);
  locked_ = nullptr;
}

}  // namespace engine

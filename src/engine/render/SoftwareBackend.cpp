/*
 * Draws passes on the CPU into a locked SDL texture and copies the result to the renderer in one
 * blit. BeginPass locks the opaque or overlay texture, Clear and Draw work on it, and Flush
 * unlocks and copies it. Background fills wait in pendingFill_ until the next Draw or Flush.
 */
#include "engine/render/SoftwareBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

SoftwareBackend::SoftwareBackend(SDL_Renderer* renderer, int threads)
    : renderer_(renderer), workers_(threads) {}

SoftwareBackend::~SoftwareBackend() {
  if (locked_) SDL_UnlockTexture(locked_);
  if (opaqueTexture_) SDL_DestroyTexture(opaqueTexture_);
  if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
}

bool SoftwareBackend::EnsureTexture(SDL_Texture*& texture, bool blended) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // A new output size drops both textures. BeginPass comes here only while nothing is locked.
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

// On failure locked_ stays null, which turns Clear, Draw and Flush into no-ops.
void SoftwareBackend::OpenFrame(bool opaque) {
  SDL_Texture*& texture = opaque ? opaqueTexture_ : overlayTexture_;
  if (!EnsureTexture(texture, !opaque)) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("Render: cannot lock the frame texture: ") + SDL_GetError());
    return;
  }
  locked_ = texture;
  target_ = {static_cast<uint32_t*>(pixels), pitch / 4, width_, height_, !opaque};
  // Locking does not promise the old pixels, so a fill is due.
  pendingFill_ = opaque ? Texture::Pack(Color::black()) : 0u;
  // An opaque pass shows even when empty; an untouched overlay is not copied.
  drewSomething_ = opaque;
}

void SoftwareBackend::BeginPass(bool opaque) {
  if (!locked_) {
    OpenFrame(opaque);
    return;
  }
  if (opaque) {
    pendingFill_ = Texture::Pack(Color::black());
    drewSomething_ = true;
  }
}

void SoftwareBackend::Clear(Color color) {
  if (!locked_) return;
  pendingFill_ = Texture::Pack(color);
  drewSomething_ = true;
}

void SoftwareBackend::Draw(const DrawList& list) {
  if (!locked_ || list.empty()) return;
  rasterizer_.Draw(list, target_, workers_, pendingFill_);
  pendingFill_.reset();
  drewSomething_ = true;
}

void SoftwareBackend::Flush() {
  if (!locked_) return;
  // Still pending here means no Draw consumed the fill, as after a lone Clear.
  if (pendingFill_ && drewSomething_) SoftwareRasterizer::Fill(target_, *pendingFill_, workers_);
  pendingFill_.reset();
  SDL_UnlockTexture(locked_);
  if (drewSomething_) SDL_RenderCopy(renderer_, locked_, nullptr, nullptr);
  locked_ = nullptr;
}

}  // namespace engine

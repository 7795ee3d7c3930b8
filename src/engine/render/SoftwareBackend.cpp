#include "engine/render/SoftwareBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

SoftwareBackend::SoftwareBackend(SDL_Renderer* renderer, int threads)
    : renderer_(renderer), workers_(threads) {}

SoftwareBackend::~SoftwareBackend() {
  if (opaqueTexture_) SDL_DestroyTexture(opaqueTexture_);
  if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
}

bool SoftwareBackend::EnsureTexture(SDL_Texture*& texture, bool blended) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (texture && (w != width_ || h != height_)) {
    SDL_DestroyTexture(opaqueTexture_);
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

void SoftwareBackend::BeginPass(bool opaque) {
  opaquePass_ = opaque;
  drewSomething_ = false;
  SDL_Texture*& texture = opaque ? opaqueTexture_ : overlayTexture_;
  if (!EnsureTexture(texture, !opaque)) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  locked_ = texture;
  target_ = {static_cast<uint32_t*>(pixels), pitch / 4, width_, height_, !opaque};
  uint32_t start = opaque ? Texture::Pack(Color::black()) : 0u;
  InBands([&](int begin, int end) { SoftwareRasterizer::Fill(target_, start, begin, end); });
}

void SoftwareBackend::InBands(const std::function<void(int, int)>& draw) {
  const int bands = workers_.bandCount();
  workers_.Run([&](int band) { draw(height_ * band / bands, height_ * (band + 1) / bands); });
}

void SoftwareBackend::Clear(Color color) {
  if (!locked_) return;
  uint32_t pixel = Texture::Pack(color);
  InBands([&](int begin, int end) { SoftwareRasterizer::Fill(target_, pixel, begin, end); });
  drewSomething_ = true;
}

void SoftwareBackend::Draw(const DrawList& list) {
  if (!locked_ || list.empty()) return;
  InBands([&](int begin, int end) { SoftwareRasterizer::Draw(list, target_, begin, end); });
  drewSomething_ = true;
}

void SoftwareBackend::EndPass() { Flush(); }

void SoftwareBackend::Flush() {
  if (!locked_) return;
  SDL_UnlockTexture(locked_);
  if (opaquePass_ || drewSomething_) SDL_RenderCopy(renderer_, locked_, nullptr, nullptr);
  locked_ = nullptr;
}

}  // namespace engine

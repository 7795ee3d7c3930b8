#include "engine/ui/TextTextureCache.h"

#include <cstring>

namespace engine {
namespace {
// The rendered line as a texture in the engine's pixel layout (red in the low byte).
TexturePtr ToTexture(SDL_Surface* rendered) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return nullptr;
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->data() + static_cast<size_t>(y) * rgba->w,
                static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  texture->filter = Texture::Filter::Bilinear;
  texture->wrap = Texture::Wrap::Clamp;
  texture->Apply();
  return texture;
}
}  // namespace

const TextTextureCache::Entry* TextTextureCache::Get(TTF_Font* font, const std::string& text) {
  if (!font || text.empty()) return nullptr;
  auto key = std::make_pair(font, text);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  ++rasterizations_;
  Entry entry;
  entry.texture = ToTexture(surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  return &entries_.emplace(key, std::move(entry)).first->second;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_,
                [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

}  // namespace engine

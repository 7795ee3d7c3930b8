#include "engine/ui/TextTextureCache.h"

namespace engine {

TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
  entries_.clear();
  renderer_ = nullptr;
}

const TextTextureCache::Entry* TextTextureCache::Get(SDL_Renderer* renderer, TTF_Font* font,
                                                     const std::string& text) {
  if (!renderer || !font || text.empty()) return nullptr;
  if (renderer != renderer_) {
    // Textures belong to the renderer that made them.
    Clear();
    renderer_ = renderer;
  }
  auto key = std::make_pair(font, text);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  ++rasterizations_;
  Entry entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return &entries_.emplace(key, entry).first->second;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine

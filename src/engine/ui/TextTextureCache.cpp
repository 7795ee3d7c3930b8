/*
 * Hands out one texture per font and string, rasterizing on a miss, and stamps it with the frame
 * counter that EndFrame advances and uses to drop stale entries.
 */
#include "engine/ui/TextTextureCache.h"

namespace engine {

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
  // Lines are drawn scaled, so they filter smoothly and never wrap around.
  entry.texture = Texture::FromSurface(surface);
  if (entry.texture) {
    entry.texture->filter = Texture::Filter::Bilinear;
    entry.texture->wrap = Texture::Wrap::Clamp;
  }
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  // Map nodes do not move, so the pointer holds until EndFrame erases the entry. Failures are not
  // stored and are tried again on the next call.
  return &entries_.emplace(key, std::move(entry)).first->second;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  // An entry last used in frame 10 survives frame 130 and goes at 131.
  std::erase_if(entries_,
                [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

}  // namespace engine

#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

// White text textures (tinted when drawn) by font and string, so unchanged text is rasterized
// once. Entries unused for a while are released at the end of a frame.
class TextTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int lastUsed = 0;
  };

  TextTextureCache() = default;
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // nullptr when the text cannot be rendered.
  const Entry* Get(SDL_Renderer* renderer, TTF_Font* font, const std::string& text);
  void EndFrame();
  // Destroys every texture; call before the renderer they belong to goes away.
  void Clear();
  size_t size() const { return entries_.size(); }
  int rasterizations() const { return rasterizations_; }

 private:
  static constexpr int kKeepFrames = 120;
  std::map<std::pair<TTF_Font*, std::string>, Entry> entries_;
  SDL_Renderer* renderer_ = nullptr;
  int frame_ = 0;
  int rasterizations_ = 0;
};

}  // namespace engine

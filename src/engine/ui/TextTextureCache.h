#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

// White text textures (tinted when drawn) by font and string, so unchanged text is rasterized
// once. Entries unused for a while are released at the end of a frame.
class TextTextureCache {
 public:
  struct Entry {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    int lastUsed = 0;
  };

  // nullptr when the text cannot be rendered.
  const Entry* Get(TTF_Font* font, const std::string& text);
  void EndFrame();
  size_t size() const { return entries_.size(); }
  int rasterizations() const { return rasterizations_; }

 private:
  static constexpr int kKeepFrames = 120;
  std::map<std::pair<TTF_Font*, std::string>, Entry> entries_;
  int frame_ = 0;
  int rasterizations_ = 0;
};

}  // namespace engine

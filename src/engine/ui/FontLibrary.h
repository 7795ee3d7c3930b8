#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <string>

namespace engine {

// TrueType fonts by face name and pixel size, opened once and kept for the run. Faces: "bold"
// (the default), "regular", "condensed", "cjk", or a .ttf file name found in the data folder's
// fonts/ or the system font folders. Missing glyphs are drawn from the CJK fallback face.
class FontLibrary {
 public:
  // nullptr (and one logged error per face) when no file can be found for the face.
  static TTF_Font* Get(const std::string& face, int pixelSize, int outline = 0);
  static TTF_Font* Fallback(int pixelSize, int outline = 0);
  static std::filesystem::path PathOf(const std::string& face);
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

// A plain RGBA picture for tools: filled boxes, lines, scaled pictures and captions, saved as
// a PNG (contact sheets, plots).
class PngCanvas {
 public:
  PngCanvas(int width, int height, SDL_Color background);
  ~PngCanvas();
  PngCanvas(const PngCanvas&) = delete;
  PngCanvas& operator=(const PngCanvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void FillRect(int x, int y, int w, int h, SDL_Color color);
  // A line `thickness` pixels wide between two points (y from the top).
  void Line(float x0, float y0, float x1, float y1, SDL_Color color, int thickness = 1);
  // Rows of `width * 4` bytes (red, green, blue, alpha) scaled into the box.
  void Picture(const std::vector<Uint8>& rgba, int width, int height, SDL_Rect into);
  // Text in the bold face, its top left at (x, y); centred on x with `centred`.
  void Text(const std::string& text, int x, int y, int pixelSize, SDL_Color color,
            bool centred = false);
  SDL_Color Pixel(int x, int y) const;
  // False, with the reason, when the file cannot be written.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine

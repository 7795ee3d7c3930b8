#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct PngColor {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
struct PngRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A plain RGBA picture for tools: filled boxes, lines, scaled pictures and captions, saved as
// a PNG (contact sheets, plots).
class PngCanvas {
 public:
  PngCanvas(int width, int height, PngColor background);
  ~PngCanvas();
  PngCanvas(const PngCanvas&) = delete;
  PngCanvas& operator=(const PngCanvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  void FillRect(int x, int y, int w, int h, PngColor color);
  // A line `thickness` pixels wide between two points (y from the top).
  void Line(float x0, float y0, float x1, float y1, PngColor color, int thickness = 1);
  // Rows of `width * 4` bytes (red, green, blue, alpha) scaled into the box.
  void Picture(const std::vector<std::uint8_t>& rgba, int width, int height, PngRect into);
  // Text in the bold face, its top left at (x, y); centred on x with `centred`.
  void Text(const std::string& text, int x, int y, int pixelSize, PngColor color,
            bool centred = false);
  PngColor Pixel(int x, int y) const;
  // False, with the reason, when the file cannot be written.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine

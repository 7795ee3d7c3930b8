/*
 * Draws rectangles, lines, scaled pictures and text into an RGBA surface in memory, then saves it
 * as a PNG. If the surface could not be made, drawing does nothing and SavePng reports the
 * failure. Later drawing covers earlier drawing, so the order of calls decides what shows.
 */
#include "engine/app/PngCanvas.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/FontLibrary.h"

namespace engine {

PngCanvas::PngCanvas(int width, int height, PngColor background) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  FillRect(0, 0, width, height, background);
}

PngCanvas::~PngCanvas() {
  if (surface_) SDL_FreeSurface(surface_);
}

void PngCanvas::FillRect(int x, int y, int w, int h, PngColor color) {
  if (!surface_) return;
  SDL_Rect rect{x, y, w, h};
  // SDL_FillRect overwrites pixels, alpha included, instead of blending, and clips to the surface.
  SDL_FillRect(surface_, &rect, SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a));
}

// Stamps squares along the longer axis, at most a pixel apart, so no gaps show. From (0,0) to
// (10,4) there are 10 steps and 11 squares, the middle one at (5,2). A line of no length still
// takes one step, which avoids dividing by zero. Overlapping squares do not build up a translucent
// colour, since FillRect overwrites.
void PngCanvas::Line(float x0, float y0, float x1, float y1, PngColor color, int thickness) {
  const float length = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
  const int steps = std::max(1, static_cast<int>(std::ceil(length)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)) - thickness / 2;
    const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t)) - thickness / 2;
    FillRect(x, y, thickness, thickness, color);
  }
}

void PngCanvas::Picture(const std::vector<std::uint8_t>& rgba, int width, int height,
                        PngRect into) {
  if (!surface_ || rgba.size() < static_cast<size_t>(width) * height * 4) return;
  // The surface borrows the caller's pixels and is only read from, which is why the const_cast
  // holds; freeing it leaves them alone.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Uint8*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!source) return;
  // Copies alpha as it is instead of blending the picture with what lies beneath.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Rect target{into.x, into.y, into.w, into.h};
  SDL_BlitScaled(source, nullptr, surface_, &target);
  SDL_FreeSurface(source);
}

void PngCanvas::Text(const std::string& text, int x, int y, int pixelSize, PngColor color,
                     bool centred) {
  TTF_Font* font = FontLibrary::Get("bold", pixelSize);
  if (!font || !surface_ || text.empty()) return;
  SDL_Surface* line =
      TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
  if (!line) return;
  // `y` is the top of the line. Centring shifts left by half the width: text 80 wide at x 200
  // starts at 160.
  SDL_Rect at{centred ? x - line->w / 2 : x, y, line->w, line->h};
  SDL_BlitSurface(line, nullptr, surface_, &at);
  SDL_FreeSurface(line);
}

PngColor PngCanvas::Pixel(int x, int y) const {
  // Transparent black is also the answer outside the canvas.
  PngColor c{0, 0, 0, 0};
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return c;
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), surface_->format, &c.r, &c.g, &c.b,
              &c.a);
  return c;
}

bool PngCanvas::SavePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = "no picture to save";
    return false;
  }
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine

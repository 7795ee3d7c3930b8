/*
 * Owns a surface and the software renderer that draws on it, and lends both to the world through
 * its Display service. Attaching fills that service in, and detaching empties it only while it
 * still points at this renderer. The methods that read pixels flush the renderer first, because
 * SDL may queue drawing instead of doing it at once.
 */
#include "engine/app/OffscreenDisplay.h"

#include <SDL_image.h>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

OffscreenDisplay::OffscreenDisplay(World& world, int width, int height)
    : world_(world), width_(0), height_(0) {
  // width_ and height_ stay 0 until the renderer exists, so a failed display reports an empty
  // frame and a null renderer, and its other methods do nothing or return empty results.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    Log::Error("Could not create an offscreen frame of " + std::to_string(width) + "x" +
               std::to_string(height) + ": " + SDL_GetError());
    return;
  }
  width_ = width;
  height_ = height;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Attach();
}

OffscreenDisplay::~OffscreenDisplay() {
  Detach();
  // The renderer draws on the surface, so it is destroyed first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenDisplay::Attach() {
  if (!renderer_) return;
  Display& display = world_.service<Display>();
  display.renderer = renderer_;
  display.surface = surface_;
  display.width = width_;
  display.height = height_;
  display.headless = true;
}

void OffscreenDisplay::Detach() {
  if (!attached()) return;
  Display& display = world_.service<Display>();
  display.renderer = nullptr;
  display.surface = nullptr;
}

bool OffscreenDisplay::attached() const {
  const Display* display = world_.findService<Display>();
  return renderer_ && display && display->renderer == renderer_;
}

void OffscreenDisplay::Clear(Uint8 r, Uint8 g, Uint8 b) {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
}

void OffscreenDisplay::ClearBeforeEachFrame(Uint8 r, Uint8 g, Uint8 b) {
  // A second call only changes the colour the installed hook reads; adding another hook would
  // clear twice.
  if (clearColor_) {
    *clearColor_ = {r, g, b};
    return;
  }
  clearColor_ = std::make_shared<ClearColor>(ClearColor{r, g, b});
  std::weak_ptr<ClearColor> color = clearColor_;
  world_.AddHook(World::Phase::Render, RenderOrder::kWorld - 100, [this, color] {
    // The hook holds a bare `this`, so `alive` must be tested before anything else: once the
    // display is gone the lock gives null and `this` is not touched.
    const std::shared_ptr<ClearColor> alive = color.lock();
    if (alive && attached()) Clear(alive->r, alive->g, alive->b);
  });
}

SDL_Color OffscreenDisplay::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  Flush();
  const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

std::vector<Uint8> OffscreenDisplay::Pixels() const {
  std::vector<Uint8> pixels;
  if (!surface_) return pixels;
  Flush();
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  pixels.reserve(rowBytes * static_cast<size_t>(height_));
  // Copied row by row, since pitch may include padding. A 540x1080 frame gives 2160 bytes a row
  // and 2,332,800 in all.
  for (int y = 0; y < height_; ++y) {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    pixels.insert(pixels.end(), row, row + rowBytes);
  }
  return pixels;
}

bool OffscreenDisplay::SavePng(const std::string& path) const {
  if (!surface_) {
    Log::Error("Could not write the picture " + path + ": there is no offscreen frame");
    return false;
  }
  Flush();
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("Could not write the picture " + path + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void OffscreenDisplay::Flush() const {
  if (renderer_) SDL_RenderFlush(renderer_);
}

}  // namespace engine

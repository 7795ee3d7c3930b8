#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/app/Display.h"
#include "engine/scene/World.h"

namespace engine::testing {

// A headless display for render tests: a software renderer over an RGBA surface, registered as
// the world's Display, cleared to black before each frame like the app does.
class HeadlessDisplay {
 public:
  HeadlessDisplay(World& world, int width, int height) : world_(world) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    Display& display = world.service<Display>();
    display.renderer = renderer_;
    display.width = width;
    display.height = height;
    world.AddHook(World::Phase::Render, RenderOrder::kWorld - 100, [this] {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    });
  }
  ~HeadlessDisplay() {
    world_.service<Display>().renderer = nullptr;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  HeadlessDisplay(const HeadlessDisplay&) = delete;
  HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // Red, green, blue of a pixel (y from the top).
  SDL_Color Pixel(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  std::vector<Uint8> Pixels() const {
    const auto* p = static_cast<const Uint8*>(surface_->pixels);
    return {p, p + static_cast<size_t>(surface_->pitch) * surface_->h};
  }
  bool SavePng(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }

 private:
  World& world_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::testing

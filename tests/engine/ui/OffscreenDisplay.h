/*
 * Gives a world a renderer without a window: drawing goes into a memory surface that tests can
 * read pixel by pixel or save. The constructor publishes the renderer through the world's Display
 * service and the destructor withdraws it, so the world must outlive this object.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/app/Display.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

// A software renderer over an RGBA surface, installed as the world's Display, so tests can draw
// frames and save them as PNG files.
class OffscreenDisplay {
 public:
  OffscreenDisplay(World& world, int width, int height) : world_(world) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on any platform, the order Pixel reads
    // them in.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    Display& display = world.service<Display>();
    display.renderer = renderer_;
    display.width = width;
    display.height = height;
    display.headless = true;
  }
  ~OffscreenDisplay() {
    // Withdrawn first so the world keeps no dangling renderer. The surface goes last because the
    // renderer draws into it.
    world_.service<Display>().renderer = nullptr;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  OffscreenDisplay(const OffscreenDisplay&) = delete;
  OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

  void Clear(Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
  }
  // Saves into build/review/ under the source tree; returns the path.
  std::string Save(const std::string& fileName) {
    SDL_RenderFlush(renderer_);
    std::filesystem::path folder = std::filesystem::path(SNIP_SOURCE_DIR) / "build/review";
    std::filesystem::create_directories(folder);
    std::string path = (folder / fileName).string();
    IMG_SavePNG(surface_, path.c_str());
    return path;
  }
  SDL_Color Pixel(int x, int y) const {
    // SDL may queue draw calls, so they are flushed before the memory is read. The coordinates
    // must lie inside the surface.
    SDL_RenderFlush(renderer_);
    // The pitch is the row length in bytes and may include padding, so it is used instead of width
    // * 4.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  SDL_Surface* surface() const { return surface_; }

 private:
  World& world_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::testing

/*
 * Owns an SDL surface and a software renderer that draws into it, and lends the renderer to the
 * world's display between Attach and Detach. If either cannot be created its pointer stays null:
 * Attach then does nothing, and SavePng fails when there is no surface.
 */
#include "game/levels/OffscreenFrame.h"

#include <SDL_image.h>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace game {

OffscreenFrame::OffscreenFrame(engine::World& world, int width, int height) : world_(world) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

OffscreenFrame::~OffscreenFrame() {
  // The display must let go of the renderer before it is destroyed, and the renderer goes before
  // the surface it draws into.
  Detach();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenFrame::Attach() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  engine::Display& display = world_.service<engine::Display>();
  display.renderer = renderer_;
  display.width = surface_->w;
  display.height = surface_->h;
}

void OffscreenFrame::Detach() {
  engine::Display& display = world_.service<engine::Display>();
  // Leaves the display alone if another renderer has taken over since Attach.
  if (display.renderer == renderer_) display.renderer = nullptr;
}

bool OffscreenFrame::SavePng(const std::string& path) const {
  if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
    engine::Log::Error("Could not write the picture " + path + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace game

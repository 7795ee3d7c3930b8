#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;

// The surface frames are drawn on: a window's renderer, or a software renderer over an
// offscreen surface in headless runs. Render hooks draw into `renderer`; the app presents.
struct Display {
  explicit Display(World&) {}
  SDL_Renderer* renderer = nullptr;
  // What a software `renderer` draws on, when its owner made it (headless and offscreen runs):
  // software frames are then drawn straight into it.
  SDL_Surface* surface = nullptr;
  int width = 540;
  int height = 1080;
  bool headless = true;
};

// Render-phase hook orders: the world cameras, then the interface, then the overlays; the frame
// is then flushed onto the renderer, direct SDL drawing comes after that, then presenting.
namespace RenderOrder {
inline constexpr int kWorld = 0;
inline constexpr int kInterface = 100;
inline constexpr int kOverlay = 200;
inline constexpr int kFlush = 900;
inline constexpr int kDirect = 950;
inline constexpr int kPresent = 1000;
}  // namespace RenderOrder

}  // namespace engine

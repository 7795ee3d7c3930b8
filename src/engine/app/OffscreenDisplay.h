#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;

// A software renderer over an RGBA surface that stands in as a world's Display, so frames are
// drawn without a window and read back or saved as PNG files (tests, level pictures). Attached
// from construction until Detach or destruction, which must come before the world's; a frame's
// pixels are complete once World::Frame returns.
class OffscreenDisplay {
 public:
  OffscreenDisplay(World& world, int width, int height);
  ~OffscreenDisplay();
  OffscreenDisplay(const OffscreenDisplay&) = delete;
  OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

  // Makes this the world's display, so the next frames are drawn into it.
  void Attach();
  // Leaves the world without a display, unless another one has been attached since.
  void Detach();
  bool attached() const;

  // Fills the frame at once.
  void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // Fills the frame before each world frame drawn into it, as the app does with its window.
  void ClearBeforeEachFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b);

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Red, green, blue and alpha of a pixel (y from the top); transparent black outside the frame.
  SDL_Color Pixel(int x, int y) const;
  // Every row, `width() * 4` bytes of red, green, blue, alpha each.
  std::vector<std::uint8_t> Pixels() const;
  // False, with the reason logged, when the file cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  struct ClearColor {
    std::uint8_t r, g, b;
  };
  // Draws what the renderer has queued onto the surface.
  void Flush() const;

  World& world_;
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Read by the world's render hook, which may outlive this display.
  std::shared_ptr<ClearColor> clearColor_;
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <string>

namespace engine {
class World;
}

namespace game {

// A software-rendered frame for pictures of a level taken outside the app: while attached it is
// the world's display, so the next world frame is drawn into it.
class OffscreenFrame {
 public:
  OffscreenFrame(engine::World& world, int width, int height);
  ~OffscreenFrame();
  OffscreenFrame(const OffscreenFrame&) = delete;
  OffscreenFrame& operator=(const OffscreenFrame&) = delete;

  // Clears the frame and makes it the world's display; drawing costs time, so only for the
  // frames that are kept.
  void Attach();
  void Detach();
  // False (logged) when the picture cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  engine::World& world_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace game

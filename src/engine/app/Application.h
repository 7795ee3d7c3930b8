#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/scene/World.h"

namespace engine {

class OffscreenDisplay;

// The platform shell: a window (or an offscreen surface when headless), the SDL event pump and
// the frame loop around the world.
class Application {
 public:
  explicit Application(Options options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False (with the reason) when SDL, the window or the renderer cannot be set up.
  bool Init(std::string& error);
  World& world() { return *world_; }
  const Options& options() const { return options_; }
  // Where saved data, analytics and screenshots go: --data-dir, or the user data folder.
  const std::string& dataDir() const { return dataDir_; }

  // Every SDL event of a frame reaches these before the world's frame runs.
  void AddEventListener(std::function<void(const SDL_Event&)> listener);
  // Stops the loop after the current frame.
  void Quit() { quit_ = true; }
  // Runs frames until --frames is reached or the window closes; 0 on success.
  int Run();
  bool SaveScreenshot(const std::string& path);

 private:
  // One frame: events, then the world; false once the loop should end.
  bool Step();
  void Finish();
  void PumpEvents();
  void InstallRenderHooks();

  Options options_;
  std::unique_ptr<World> world_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;             // the window's, or the offscreen display's
  std::unique_ptr<OffscreenDisplay> offscreen_;  // headless runs draw into it
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  bool quit_ = false;
  int frame_ = 0;
  Uint64 lastCounter_ = 0;
  double frequency_ = 1.0;
  bool sdlStarted_ = false;
  std::string pendingScreenshot_;
  std::string dataDir_;
};

}  // namespace engine

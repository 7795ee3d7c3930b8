#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppInfo.h"
#include "engine/app/Options.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/World.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class OffscreenDisplay;
class SessionRecorder;
class SessionReplay;

// The platform shell: a window (or an offscreen surface when headless), the event pump that
// feeds the world's input and the frame loop around the world.
class Application {
 public:
  Application(AppInfo info, Options options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False (with the reason) when SDL, the window or the renderer cannot be set up.
  bool Init(std::string& error);
  World& world() { return *world_; }
  const Options& options() const { return options_; }
  // Where saved data, analytics and screenshots go: --data-dir, or the user data folder.
  const std::string& dataDir() const { return dataDir_; }

  // Every input event of a frame reaches the gates, in the order added, before the world's
  // input; a gate that returns true keeps the event from the later gates and from the world.
  void AddInputGate(std::function<bool(const InputEvent&)> gate);
  // Stops the loop after the current frame.
  void Quit() { quit_ = true; }
  // --record: the run's frames and the events its gates and focus changes took go to the
  // recorder (not owned), which writes its file when the run ends.
  void Record(SessionRecorder* recorder) { recorder_ = recorder; }
  // A recording played back (not owned): its frame times instead of the measured ones, its
  // gated and focus events instead of the window's, and the run ends after its last frame; a
  // replay that diverges ends the run with exit code 1.
  void Replay(SessionReplay* replay) { replay_ = replay; }
  // Runs frames until --frames is reached or the window closes; 0 on success.
  int Run();
  // A PNG of the frame on the renderer, `superSize` times its size.
  bool SaveScreenshot(const std::string& path, int superSize = 1);

 private:
  // One frame: events, then the world; false once the loop should end.
  bool Step();
  void Finish();
  void PumpEvents();
  // An input event through the gates to the world's input; true when a gate took it.
  bool Deliver(const InputEvent& event);
  void ReplayAppEntries(int frame);
  void InstallRenderHooks();
  void InstallInput();

  AppInfo info_;
  Options options_;
  std::unique_ptr<World> world_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;             // the window's, or the offscreen display's
  std::unique_ptr<OffscreenDisplay> offscreen_;  // headless runs draw into it
  std::vector<std::function<bool(const InputEvent&)>> gates_;
  bool quit_ = false;
  int frame_ = 0;
  std::uint64_t lastCounter_ = 0;
  double frequency_ = 1.0;
  bool sdlStarted_ = false;
  std::string pendingScreenshot_;
  std::string dataDir_;
  SessionRecorder* recorder_ = nullptr;
  SessionReplay* replay_ = nullptr;
  int exitCode_ = 0;
};

}  // namespace engine

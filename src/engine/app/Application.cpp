/*
 * Sets SDL up, builds the world and drives it frame by frame, in a window or into an offscreen
 * surface. Init must succeed before Run, because it creates the world, the renderer and the hooks
 * that frames depend on. A Step pumps events, ends the run if it is over, and otherwise settles
 * the frame time and calls World::Frame, inside which the hooks clear, capture and present the
 * picture. Recording and replay share that path: gated input, focus changes and frame times are
 * copied out of it or fed into it. Finish then closes the run and settles the exit code.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/app/Display.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/OffscreenDisplay.h"
#include "engine/app/ScreenCapture.h"
#include "engine/app/SdlInput.h"
#include "engine/app/SessionRecorder.h"
#include "engine/app/SessionReplay.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLinks.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
constexpr float kHeadlessFrameTime = 1.f / 60.f;
}

Application::Application(AppInfo info, Options options)
    : info_(std::move(info)), options_(std::move(options)) {}

// The order matters: the offscreen display reaches into the world when it detaches, so it goes
// first, and SDL quits after everything made with it. renderer_ is destroyed here only beside a
// window; in a headless run it belongs to offscreen_, which has already destroyed it.
Application::~Application() {
  offscreen_.reset();
  world_.reset();
  if (window_ && renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool Application::Init(std::string& error) {
  // Headless runs leave out video and audio, so they start on machines without a screen or a sound
  // device.
  Uint32 systems = SDL_INIT_TIMER | SDL_INIT_EVENTS;
  if (!options_.headless) systems |= SDL_INIT_VIDEO | SDL_INIT_AUDIO;
  if (SDL_Init(systems) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  AppLinks::SetBackend(AppLinks::DefaultBackend(info_.applicationId));
  dataDir_ = options_.dataDir;
  // SDL_GetPrefPath may return null, which leaves dataDir_ empty for the check below to catch. The
  // string is the caller's to free, and SDL_free accepts null.
  if (dataDir_.empty()) {
    char* pref = SDL_GetPrefPath(info_.organization.c_str(), info_.name.c_str());
    if (pref) dataDir_ = pref;
    SDL_free(pref);
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (dataDir_.empty() || ec) {
    error = "cannot use the data folder '" + dataDir_ + "'" + (ec ? ": " + ec.message() : "");
    return false;
  }
  RestoreFolderFromBrowserStorage(dataDir_);
  world_ = std::make_unique<World>();
  world_->service<ScreenCapture>().folder = dataDir_;
  if (options_.headless) {
    offscreen_ = std::make_unique<OffscreenDisplay>(*world_, options_.width, options_.height);
    renderer_ = offscreen_->renderer();
  } else {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Our own rasterizer draws every frame, so the window needs no GPU renderer: without one the
    // frame is drawn straight into the window's surface, and no OpenGL driver is loaded (a
    // software one, as on machines without a GPU, costs over 100 MB). The environment's
    // SDL_RENDER_DRIVER still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#ifdef __EMSCRIPTEN__
    // SDL's canvas framebuffer is as many pixels as the page's CSS size, whatever the device
    // pixel ratio, so the window asks for no more.
    constexpr Uint32 kPixelDensity = 0;
#else
    constexpr Uint32 kPixelDensity = SDL_WINDOW_ALLOW_HIGHDPI;
    // Nor should SDL put the window's surface on OpenGL behind our back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
    window_ =
        SDL_CreateWindow(info_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | kPixelDensity);
    if (window_)
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A second try without the accelerated and vsync flags; if it fails too, the null renderer_
    // ends Init below.
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  // Headless runs skip this because OffscreenDisplay fills in Display when it attaches itself. The
  // size is read back in pixels, as it can exceed the size asked for: a 540x1080 window at a pixel
  // ratio of 2 has an output of 1080x2160.
  if (window_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Display& display = world_->service<Display>();
    display.renderer = renderer_;
    display.headless = false;
    SDL_GetRendererOutputSize(renderer_, &display.width, &display.height);
  }
  InstallEngineSystems(*world_);
  InstallRenderHooks();
  InstallInput();
  return true;
}

void Application::InstallRenderHooks() {
  if (offscreen_) {
    // Headless frames are drawn only when their pixels are wanted; without a display the render
    // hooks skip drawing and the world runs the same.
    world_->AddHook(World::Phase::Render, RenderOrder::kWorld - 200, [this] {
      // quit_ may have been set during this very frame, after Step decided about the screenshot.
      // Asking again as rendering starts still gets the last frame drawn and saved. This hook must
      // run ahead of the clearing one at -100, which acts only on an attached display.
      if (quit_ && !options_.screenshot.empty()) pendingScreenshot_ = options_.screenshot;
      if (pendingScreenshot_.empty() && !world_->service<ScreenCapture>().pending() &&
          !options_.drawEveryFrame)
        offscreen_->Detach();
      else
        offscreen_->Attach();
    });
    offscreen_->ClearBeforeEachFrame(0, 0, 0);
  } else {
    world_->AddHook(World::Phase::Render, RenderOrder::kWorld - 100, [this] {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    });
  }
  world_->AddHook(World::Phase::Render, RenderOrder::kPresent, [this] {
    // Both captures come before SDL_RenderPresent, since the back buffer's contents cannot be
    // relied on after it. Clearing the path keeps later frames from saving the same file again.
    if (!pendingScreenshot_.empty()) {
      SaveScreenshot(pendingScreenshot_);
      pendingScreenshot_.clear();
    }
    if (auto capture = world_->service<ScreenCapture>().Take())
      SaveScreenshot(capture->path, capture->superSize);
    if (window_) SDL_RenderPresent(renderer_);
  });
}

void Application::InstallInput() {
  Input& input = world_->service<Input>();
  // Screen size first: the input hook turns output pixels into screen points with it.
  world_->AddHook(World::Phase::Input, Input::kHookOrder - 1, [this, &input] {
    const Display& display = world_->service<Display>();
    input.SetScreenSize(display.width, display.height);
  });
}

void Application::AddInputGate(std::function<bool(const InputEvent&)> gate) {
  gates_.push_back(std::move(gate));
}

void Application::PumpEvents() {
  // Events pumped now belong to the next frame.
  const int frame = Time::frameCount + 1;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      Display& display = world_->service<Display>();
      SDL_GetRendererOutputSize(renderer_, &display.width, &display.height);
    }
    // A replay takes its focus changes and input from the recording alone.
    if (replay_) continue;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
      const bool focus = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      if (recorder_) recorder_->AddFocus(frame, focus);
      world_->SendApplicationFocus(focus);
    }
    // SDL gives pointer positions in window points, while Display holds output pixels: a window
    // 540 points wide with 1080 pixels of output gives a factor of 2. The factors stay 1 without a
    // window or while it has no size, which also avoids a division by zero.
    float pixelsPerPointX = 1, pixelsPerPointY = 1;
    if (window_) {
      int pointsWide = 0, pointsHigh = 0;
      SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
      const Display& display = world_->service<Display>();
      if (pointsWide > 0 && pointsHigh > 0) {
        pixelsPerPointX = static_cast<float>(display.width) / pointsWide;
        pixelsPerPointY = static_cast<float>(display.height) / pointsHigh;
      }
    }
    const std::optional<InputEvent> input = ToInputEvent(event, pixelsPerPointX, pixelsPerPointY);
    // Deliver stands before the recorder_ test so that input reaches the gates and the world
    // whether or not the run is recorded. Only an event that a gate kept is recorded here.
    if (input && Deliver(*input) && recorder_) recorder_->AddGated(frame, *input);
  }
  if (replay_) ReplayAppEntries(frame);
}

// any_of stops at the first gate that returns true, so later gates do not see a kept event. With
// no gates, the world's input gets everything.
bool Application::Deliver(const InputEvent& input) {
  const bool kept =
      std::any_of(gates_.begin(), gates_.end(), [&input](auto& gate) { return gate(input); });
  if (!kept) world_->service<Input>().HandleEvent(input);
  return kept;
}

// Gated events go to the gates alone, not to the world's input. Each was kept by a gate when it
// was recorded, so one that no gate keeps now shows that the run has diverged: the replay stops
// and the frame's remaining entries are skipped.
void Application::ReplayAppEntries(int frame) {
  for (const SessionRecording::Entry* entry : replay_->AppEntries(frame)) {
    if (replay_->stopped()) return;
    if (entry->kind == SessionRecording::Entry::Kind::Focus) {
      world_->SendApplicationFocus(entry->focus);
      continue;
    }
    const bool kept = std::any_of(gates_.begin(), gates_.end(),
                                  [entry](auto& gate) { return gate(entry->input); });
    if (!kept) replay_->Stop(SessionRecording::Describe(*entry) + " was taken by no gate");
  }
}

bool Application::Step() {
  PumpEvents();
  // Tested after PumpEvents, which can itself stop the replay. The frame comparison also keeps a
  // recording of zero frames from running one.
  if (replay_ && (replay_->stopped() || frame_ >= replay_->frames())) {
    if (replay_->stopped()) exitCode_ = 1;
    return false;
  }
  if (quit_) return false;
  float delta = kHeadlessFrameTime;
  if (!options_.headless) {
    Uint64 now = SDL_GetPerformanceCounter();
    delta = static_cast<float>((now - lastCounter_) / frequency_);
    lastCounter_ = now;
  }
  ++frame_;
  // The recorded time replaces the measured one, but lastCounter_ was still updated above, so the
  // frame rate cap in Run keeps working during a windowed replay.
  if (replay_) delta = replay_->FrameTime(frame_);
  if (recorder_) recorder_->AddFrame(delta);
  // With --frames 3 the third Step raises frame_ to 3, still runs the world and only then returns
  // false. The screenshot path has to be set before World::Frame, because the present hook inside
  // it does the saving.
  bool lastFrame = options_.frames > 0 && frame_ >= options_.frames;
  if (replay_ && frame_ >= replay_->frames()) lastFrame = true;
  if (lastFrame && !options_.screenshot.empty()) pendingScreenshot_ = options_.screenshot;
  world_->Frame(delta);
  return !lastFrame;
}

void Application::Finish() {
  if (quit_ && !options_.screenshot.empty() && !pendingScreenshot_.empty())
    SaveScreenshot(options_.screenshot);
  // Quit handlers run while the recorder is still open. The replay is checked last because it may
  // have stopped during the final frame, after Step made its own check.
  world_->SendApplicationQuit();
  if (recorder_ && !recorder_->Finish()) exitCode_ = 1;
  if (replay_ && replay_->stopped()) exitCode_ = 1;
}

int Application::Run() {
  lastCounter_ = SDL_GetPerformanceCounter();
  frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: it calls back once per display frame, and this call never returns
  // (the objects on the caller's stack stay alive).
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& app = *static_cast<Application*>(self);
        if (app.Step()) return;
        app.Finish();
        emscripten_cancel_main_loop();
      },
      this, 0, true);
#endif
  while (Step()) {
    if (!options_.headless && Time::targetFrameRate > 0) {
      // lastCounter_ was taken inside Step, so `spent` covers the world's frame. At a target of 60
      // the budget is 16.67 ms; a frame that took 5 ms waits 11 ms, the fraction being cut off.
      double budget = 1.0 / Time::targetFrameRate;
      double spent = (SDL_GetPerformanceCounter() - lastCounter_) / frequency_;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  Finish();
  return exitCode_;
}

// Reads the renderer's pixels back, makes them opaque, enlarges them if asked and writes the PNG.
// Enlarging stretches the finished picture and adds no detail: 540x1080 with a superSize of 2
// becomes 1080x2160.
bool Application::SaveScreenshot(const std::string& path, int superSize) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) == 0;
  if (ok) {
    // The frame is opaque; drop any alpha the drawing left behind.
    auto* pixels = static_cast<Uint8*>(shot->pixels);
    // Rows are stepped by pitch, which may be more than w * 4. RGBA32 names a byte order, so alpha
    // is byte 3 on any machine. This has to precede the scaling, which blends by default and would
    // darken pixels with leftover transparency.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[y * shot->pitch + x * 4 + 3] = 255;
    if (superSize > 1) {
      SDL_Surface* large = SDL_CreateRGBSurfaceWithFormat(0, w * superSize, h * superSize, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
      ok = large && SDL_BlitScaled(shot, nullptr, large, nullptr) == 0;
      // After the swap `shot` is the enlarged surface and `large` the original, so the two frees
      // release both surfaces on success and on failure alike.
      if (ok) std::swap(shot, large);
      if (large) SDL_FreeSurface(large);
    }
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) Log::Error("Could not write the screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine

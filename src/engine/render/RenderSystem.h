#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
struct Display;
class Light;
class Renderer;
class RenderBackend;
class ScreenOverlay;
class World;

// The world's renderer (a service): it knows the enabled cameras, renderers, lights and
// overlays, and draws them through the display's SDL renderer in three render hooks — cameras
// before the interface, cameras after it, then full-screen overlays — and a fourth that flushes
// the frame onto the renderer. Draw order within a camera: render queue, then sorting order,
// then back to front by view depth.
class RenderSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  void AddLight(Light* light);
  void RemoveLight(Light* light);
  void AddOverlay(ScreenOverlay* overlay);
  void RemoveOverlay(ScreenOverlay* overlay);

  // Enabled cameras by increasing depth.
  const std::vector<Camera*>& cameras();
  LightSetup light() const;
  // One camera's frame as a draw list (tools and tests); `width` x `height` pixels.
  void BuildDrawList(const Camera& camera, int width, int height, DrawList& out);
  // Lays a list over what the frame holds so far (the interface draws this way).
  void DrawOver(const DrawList& list);
  // Puts what the frame holds so far on the display's renderer; the flush hook does this at the
  // end of every frame.
  void Flush();

  struct Stats {
    int cameras = 0;
    int draws = 0;
    size_t triangles = 0;
  };
  // What the last frame drew.
  const Stats& stats() const { return stats_; }

 private:
  enum class Pass { World, AfterInterface, Overlay };
  void RenderPass(Pass pass);
  RenderBackend* Backend(const Display& display);

  struct Item {
    Renderer* renderer;
    int drawIndex;
    int queue;
    int sortingOrder;
    float depth;
  };

  World& world_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<ScreenOverlay*> overlays_;
  std::vector<Item> items_;
  std::vector<DrawList> lists_;
  DrawContext::Scratch scratch_;
  std::vector<const Camera*> drawnCameras_;
  std::unique_ptr<RenderBackend> backend_;
  SDL_Renderer* backendFor_ = nullptr;
  Stats stats_;
};

}  // namespace engine

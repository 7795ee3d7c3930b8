/*
 * Turns the registered cameras, renderers and overlays into draw lists and feeds them to a backend
 * through hooks in the world's render phase. Each drawing hook fills its lists first and opens a
 * backend pass only if something needs showing; the last hook flushes. Registered pointers are not
 * owned, so they must be removed before their objects die. Lists, sort items and scratch space are
 * members reused between passes, which is why they are cleared before being filled.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/app/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/raster/RasterWorkers.h"
#include "engine/render/raster/SoftwareBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Between the interface and the overlays: the UI camera's pieces fly over the panels.
constexpr int kAfterInterfaceOrder = RenderOrder::kInterface + 50;

// Removes every copy of the pointer and does nothing if there is none, so removing twice is
// harmless.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}
}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
  world.AddHook(World::Phase::Render, RenderOrder::kWorld, [this] { RenderPass(Pass::World); });
  world.AddHook(World::Phase::Render, kAfterInterfaceOrder,
                [this] { RenderPass(Pass::AfterInterface); });
  world.AddHook(World::Phase::Render, RenderOrder::kOverlay, [this] { RenderPass(Pass::Overlay); });
  world.AddHook(World::Phase::Render, RenderOrder::kFlush, [this] { Flush(); });
}

// Defined here because the header only forward-declares RenderBackend, and unique_ptr needs the
// complete type to delete it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) { Erase(cameras_, c); }
void RenderSystem::AddRenderer(Renderer* r) {
  if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end())
    renderers_.push_back(r);
}
void RenderSystem::RemoveRenderer(Renderer* r) { Erase(renderers_, r); }
void RenderSystem::AddLight(Light* l) { lights_.push_back(l); }
void RenderSystem::RemoveLight(Light* l) { Erase(lights_, l); }
void RenderSystem::AddOverlay(ScreenOverlay* o) { overlays_.push_back(o); }
void RenderSystem::RemoveOverlay(ScreenOverlay* o) { Erase(overlays_, o); }

const std::vector<Camera*>& RenderSystem::cameras() {
  // Depth can change at any time; the sort is stable so equal depths keep their order.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras_;
}

// The light registered earliest among those still present wins; the others have no effect.
LightSetup RenderSystem::light() const {
  return lights_.empty() ? LightSetup{} : lights_.front()->setup();
}

// Collects the visible draws of one camera, sorts them, then lets each renderer write its
// triangles into `out`. Cheap tests come first, so bounds are computed only for renderers that
// could be drawn.
void RenderSystem::BuildDrawList(const Camera& camera, int width, int height, DrawList& out) {
  out.Clear();
  DrawContext context(camera, width, height, light(), out, scratch_);
  const auto planes = camera.CalculateFrustumPlanes();
  items_.clear();
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || r->inInterface != camera.drawsInterface) continue;
    if (r->inInterface && (r->interfaceClip.w == 0 || r->interfaceClip.h == 0)) continue;
    // Layer 3 is bit 8, so a mask of 8 or 12 shows it and a mask of 4 does not. A mask of -1 has
    // every bit set and skips the lookup.
    if (camera.cullingMask != -1 && !(camera.cullingMask & (1 << r->gameObject()->layer())))
      continue;
    int draws = r->drawCount();
    if (draws == 0) continue;
    Bounds b = r->bounds();
    if (!Camera::TestPlanesAABB(planes, b)) continue;
    // One depth serves all draws of a renderer. They tie on it, so the stable sort keeps their
    // slot order when queue and sorting order match too.
    float depth = context.ViewDepth(b.center);
    for (int i = 0; i < draws; ++i) {
      const Material* m = r->drawMaterial(i);
      if (!m) continue;
      items_.push_back({r, i, m->renderQueue(), r->sortingOrder, depth});
    }
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Larger depth first, so nearer pieces are laid over farther ones.
    return a.depth > b.depth;
  });
  for (const Item& item : items_) {
    out.SetClip(item.renderer->interfaceClip);
    out.SetBackdrop(item.renderer->backdrop);
    item.renderer->Draw(context, item.drawIndex);
  }
  // Clip and backdrop stay set on the list until changed, so they are reset for whatever is added
  // next.
  out.SetClip(DrawList::kNoClip);
  out.SetBackdrop(false);
  stats_.draws += static_cast<int>(items_.size());
  stats_.triangles += out.triangleCount();
}

RenderBackend* RenderSystem::Backend(const Display& display) {
  SDL_Renderer* renderer = display.renderer;
  // The backend is tied to one SDL renderer and is rebuilt when the display has a different one. A
  // software renderer gets the CPU rasterizer with worker threads, any other the geometry backend.
  if (backend_ && backendFor_ == renderer) return backend_.get();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (info.flags & SDL_RENDERER_SOFTWARE)
    backend_ = std::make_unique<SoftwareBackend>(renderer, RasterWorkers::DefaultThreads(),
                                                 display.surface);
  else
    backend_ = std::make_unique<GeometryBackend>(renderer);
  backendFor_ = renderer;
  return backend_.get();
}

void RenderSystem::DrawOver(const DrawList& list) {
  Display* display = world_.findService<Display>();
  if (!display || !display->renderer || list.empty()) return;
  RenderBackend* backend = Backend(*display);
  backend->BeginPass(false);
  backend->Draw(list);
  backend->EndPass();
  stats_.triangles += list.triangleCount();
}

void RenderSystem::Flush() {
  Display* display = world_.findService<Display>();
  // Skipped if the display's renderer is no longer the one the backend was built for.
  if (backend_ && display && display->renderer == backendFor_) backend_->Flush();
}

void RenderSystem::RenderPass(Pass pass) {
  Display* display = world_.findService<Display>();
  if (!display || !display->renderer) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(display->renderer, &w, &h);
  // The counters restart with the world pass, and the later passes and DrawOver add to them.
  if (pass == Pass::World) stats_ = {};

  bool any = false;
  size_t used = 0;
  std::vector<const Camera*>& drawn = drawnCameras_;
  drawn.clear();
  if (pass == Pass::Overlay) {
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    // Overlays share a single list, so their sorting order alone decides what ends up on top.
    if (lists_.empty()) lists_.resize(1);
    lists_[0].Clear();
    for (ScreenOverlay* o : overlays_)
      if (o->isActiveAndEnabled()) o->Draw(lists_[0], w, h);
    any = !lists_[0].empty();
    used = 1;
  } else {
    for (Camera* c : cameras()) {
      if (!c->isActiveAndEnabled() || c->drawAfterInterface != (pass == Pass::AfterInterface))
        continue;
      // The lists only grow; `used` marks how many belong to this pass, and those beyond it may
      // hold old content.
      if (lists_.size() <= used) lists_.resize(used + 1);
      if (c->drawsInterface) c->FitToInterface(w, h);
      BuildDrawList(*c, w, h, lists_[used++]);
      drawn.push_back(c);
      // One active world camera is enough to open the world pass even with nothing to draw,
      // because that pass starts the frame from black. The later pass needs a clear colour or some
      // triangles.
      any = any || c->clearWithColor || !lists_[used - 1].empty() || pass == Pass::World;
      ++stats_.cameras;
    }
  }
  if (!any) return;
  RenderBackend* backend = Backend(*display);
  backend->BeginPass(pass == Pass::World);
  for (size_t i = 0; i < used; ++i) {
    // `drawn` runs parallel to the camera lists. It is empty in the overlay pass, so no clear
    // happens there.
    if (i < drawn.size() && drawn[i]->clearWithColor) backend->Clear(drawn[i]->backgroundColor);
    backend->Draw(lists_[i]);
  }
  backend->EndPass();
}

}  // namespace engine
